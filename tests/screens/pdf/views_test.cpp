/*
 * Drives the PDF views without a real document behind most of them: a page slot, the strip of
 * thumbnails and the bar that fills the strip. Slots are put into a window and read back through
 * labels and pixels, while the strip is asked directly for its frames. The bar tests go further
 * along the chain: moving the strip's offset or the record's current page changes the range of
 * pages that the bar keeps thumbnails for.
 */
#include "pdf_fixture.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/spinner.h"
#include "screens/pdf/views/content_view.h"
#include "screens/pdf/views/pagebar.h"

namespace lumora {

using PdfViewsTest = PdfTest;

// The views of one kind in the strip; ImageView finds its placeholders, pictures and marker.
template<typename Kind = ImageView>
std::vector<std::shared_ptr<Kind>> viewsIn(const View& strip)
{
    std::vector<std::shared_ptr<Kind>> found;
    // Direct children are searched, in their order in the strip, and deeper views are not. The
    // cast also accepts classes derived from Kind.
    for (const ViewPtr& view : strip.subviews()) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(view))
            found.push_back(std::move(kind));
    }
    return found;
}

TEST_F(PdfViewsTest, ASlotShowsTheNumbersOfThePagesThatItHolds)
{
    TolvoPDFModel::instance().numberOfPages = 6;
    // A landscape slot halves its 1024 points, so middles fall at 256 and 768. The page given is
    // the left one: 0 leaves the left half without a number, and 6, the last, leaves the right
    // half without one.
    const struct {
        int page;
        PageLayout layout;
        const char* numbersAndTheirMiddles;
    } cases[] = {{5, PageLayout::Portrait, "5@512"}, {0, PageLayout::Landscape, "1@768"},
        {4, PageLayout::Landscape, "4@256 5@768"}, {6, PageLayout::Landscape, "6@256"}};
    for (const auto& [page, layout, expected] : cases) {
        const auto window = showInWindow(make<TolvoContentView>(Rect{0, 0, 1024, 768}, page, layout));
        QStringList shown;
        for (const auto& label : ui.findAll<Label>())
            shown << label->text() + '@' + QString::number(centerOnScreen(*label).x);
        EXPECT_EQ(shown.join(' '), expected);
    }
}

TEST_F(PdfViewsTest, APictureTakesTheNumbersPlaceAndAZoomedOneStays)
{
    const auto slot = make<TolvoContentView>(Rect{0, 0, 1024, 768}, 0, PageLayout::Landscape);
    const auto window = showInWindow(slot);
    for (const auto& [color, detail, expected] : {std::tuple{Qt::red, PageDetail::Normal, Qt::red},
             {Qt::green, PageDetail::Zoomed, Qt::green}, {Qt::blue, PageDetail::Normal, Qt::green}}) {
        QImage pixels(40, 80, QImage::Format_RGB32);
        pixels.fill(color);
        slot->pageContentLoadingComplete(Image(pixels), PageSide::Right, detail);
        ui.wait(0.4);
        // Fitted to the full height of 768, the 40 by 80 picture is 384 wide in a half of 512.
        // Centred there it would start at 576, so colour at 513 proves that it reaches the middle
        // line.
        EXPECT_EQ(ui.colorAt({513, 300}), expected);
        EXPECT_NE(ui.colorAt({511, 300}), expected);
    }
    EXPECT_FALSE(ui.findText("1"));
    EXPECT_FALSE(ui.find<Spinner>());
}

TEST_F(PdfViewsTest, TheStripLaysPagesOutInSpreads)
{
    const float width = 215.f * 612 / 792;
    const auto strip = make<TolvoTrackControl>(Rect{0, 0, 300, 300}, width, 6);
    // A page is about 166.14 wide. Pages 2 and 3 form a spread and touch (192.14 + 166.14 =
    // 358.27, rounded), while 13 points separate spreads and pad both ends.
    for (const auto& [page, x] : {std::pair{1, 13.f}, {2, 192.14f}, {3, 358.27f}, {4, 537.41f}, {5, 703.55f}})
        EXPECT_TRUE(isNear(strip->thumbnailFrame(page), {x, 4, width, 215}));
    EXPECT_NEAR(make<TolvoTrackControl>(Rect(), width, 4)->contentSize().width, 716.55, 0.01);
    EXPECT_NEAR(make<TolvoTrackControl>(Rect(), width, 5)->contentSize().width, 882.68, 0.01);

    // Page 1 ends at 179.14 and page 2 starts at 192.14. The gap counts towards the page after it,
    // so 185 gives 2, and positions past the end give the last page.
    for (const auto& [x, page] : {std::pair{5.f, 1}, {179.f, 1}, {185.f, 2}, {359.f, 3}, {5000.f, 6}})
        EXPECT_EQ(strip->pageAt(x), page) << x;

    // The marker surrounds a whole spread, 6 points wider on either side. Page 0 is treated as
    // page 1, and page 6 of six has no partner.
    for (const auto& [page, first, count] : {std::tuple{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 2, 2}, {6, 6, 1}}) {
        strip->setStrokePage(page);
        EXPECT_TRUE(isNear(strip->markerFrame(), {strip->thumbnailFrame(first).x - 6, 0, count * width + 12, 223}));
    }
}

TEST_F(PdfViewsTest, OnlyAWindowOfPagesHasThumbnails)
{
    const auto record = edition({.pageCount = 200});
    const auto bar = make<TolvoMainPagebar>(Rect{0, 468, 768, 300}, record, make<TolvoPDFController>(*record));
    TolvoTrackControl& strip = bar->trackControl();
    EXPECT_EQ(std::pair(bar->beginPage(), bar->endPage()), std::pair(1, 12));
    ASSERT_TRUE(ui.waitFor([&] { return bar->allPagesOnScreenRendered(); }));

    strip.setContentOffset({200, 0});
    EXPECT_EQ(bar->endPage(), 12);
    strip.setContentOffset({201, 0});
    EXPECT_EQ(bar->endPage(), 13);

    record->setCurrentPage(100);
    bar->showPagebar();
    // A second call must not shift a bar that is already showing, hence the check that its top is
    // still at 468.
    bar->showPagebar();
    ui.wait(2);
    EXPECT_NEAR(bar->frame().y, 468, 0.01);
    // Page 100 is the left one of its spread, so the offset leaves room for the marker's 6 points.
    EXPECT_EQ(strip.contentOffset().x, strip.thumbnailFrame(100).x - 6);
    EXPECT_TRUE(bar->flagsOf(100).onPageBar);
    EXPECT_EQ(bar->flagsOf(1).description(), "onPageBar = 0, isRendered = 0");
    EXPECT_LT(viewsIn(strip).size(), 22u);

    bar->reset();
    // A picture that arrives after the reset must neither add a view nor count as loaded, or page
    // 100 would not be requested again after the start.
    bar->pagebarImageLoadingComplete(Image::named("back_button"), 100);
    EXPECT_EQ(viewsIn(strip).size(), 1u);
    bar->start();
    EXPECT_TRUE(bar->isNeedLoad(100));
}

TEST_F(PdfViewsTest, EveryPageHasItsNumberFarBeyondTheThumbnails)
{
    const auto record = edition({.pageCount = 40});
    const auto bar = make<TolvoMainPagebar>(Rect{0, 468, 768, 300}, record, make<TolvoPDFController>(*record));
    const TolvoTrackControl& strip = bar->trackControl();
    ASSERT_EQ(bar->endPage(), 12);

    QStringList numbers;
    for (const auto& label : viewsIn<Label>(strip)) {
        EXPECT_TRUE(isNear(label->frame(), strip.captionFrame(label->text().toInt()))) << qPrintable(label->text());
        numbers << label->text();
    }
    QStringList everyPage;
    for (int page = 1; page <= 40; ++page)
        everyPage << QString::number(page);
    // Compares the order too: the captions must stand in the strip by ascending page number.
    EXPECT_EQ(numbers, everyPage);
}

} // namespace lumora
