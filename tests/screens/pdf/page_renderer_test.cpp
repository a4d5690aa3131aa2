/*
 * Checks the renderer that turns PDF pages into pictures for the reader's slots and page bar, and
 * the arithmetic that places a page on the screen. One receiver acts as both delegates and writes
 * down each picture as it arrives. A test queues its requests first; delivered() then lets the
 * work run and returns the notes in order, so an expected string such as "5 5z 4" states both what
 * was drawn and when.
 */
#include "pdf_fixture.h"
#include "platform/base/device.h"
#include "screens/pdf/document/page_renderer.h"

#include <QPainter>

namespace lumora {

namespace {

// Notes each picture as its page, with "r" for the right side, "z" for a zoomed page and "t" for a thumbnail.
struct Receiver : PDFControllerDelegateToView, PDFControllerDelegateToPagebar {
    QStringList received;
    QList<Image> images;

    void pageContentLoadingComplete(int page, const Image& image, PageSide side, PageDetail detail) override
    {
        received << QString::number(page) + (side == PageSide::Right ? "r" : "")
                + (detail == PageDetail::Zoomed ? "z" : "");
        images << image;
    }
    void pagebarImageLoadingComplete(const Image& image, int page) override
    {
        received << QString::number(page) + "t";
        images << image;
    }
    // Refusing page 2 lets a test see that an unwanted thumbnail is left out.
    bool isNeedLoad(int page) const override { return page != 2; }
};

class PageRendererTest : public PdfTest {
protected:
    // The receiver outlives each renderer, so a second open() in one test goes on filling the same
    // lists.
    void open(const NewsstandPdf& pdf = {})
    {
        renderer = make<TolvoPDFController>(*edition(pdf));
        renderer->setViewDelegate(receiver);
        renderer->setPagebarDelegate(receiver);
    }
    void ask(int current, int first, int last, PageLayout layout = PageLayout::Portrait)
    {
        // The current page must be set before the range is asked for, as it decides what is drawn
        // first.
        renderer->setCurrentPage(current);
        renderer->getPagesContentFromPage(first, last, layout);
    }
    QString delivered()
    {
        settle();
        // Taking the notes also empties them, so each call returns only what came since the last
        // one. The images are kept.
        return std::exchange(receiver->received, {}).join(' ');
    }

    const std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::shared_ptr<TolvoPDFController> renderer;
};

} // namespace

TEST_F(PageRendererTest, RendersWhatIsOnShowFirstAndNothingTwice)
{
    open();
    for (const int page : {1, 2, 1})
        renderer->addGettingPageBarImageToQueue(page);
    ask(5, 4, 6);
    renderer->getZoomedPageContent(5, PageLayout::Portrait);
    renderer->getZoomedPageContent(7, PageLayout::Portrait);
    // The current page comes first, then its zoomed picture, its neighbours and the thumbnails.
    // Zoomed page 7 is dropped as it isn't current, thumbnail 2 is refused by the receiver, and
    // the repeated thumbnail 1 is drawn once.
    EXPECT_EQ(delivered(), "5 5z 4 6 1t");
    ask(6, 5, 7);
    // Pages 5 and 6 were delivered before, so only 7 is new.
    EXPECT_EQ(delivered(), "7");

    // Page 10 is under way as the reader leaves; its neighbours have not been begun.
    ask(10, 9, 11);
    ask(12, 11, 13);
    // Page 9 was still waiting and is dropped. Page 13 lies past the end of the 12 pages.
    EXPECT_EQ(delivered(), "10 12 11");
}

TEST_F(PageRendererTest, StartsOverInSpreadsAfterARotation)
{
    open();
    ask(3, 2, 4);
    renderer->setDidRotate(true);
    ask(4, 2, 6, PageLayout::Landscape);
    // The upright requests are gone. Each spread gives its left page and then the right one, with
    // the current spread 4 and 5 ahead of its neighbours.
    EXPECT_EQ(delivered(), "4 5r 2 3r 6 7r");
    ask(1, 0, 2, PageLayout::Landscape);
    // The spread at 0 has only a right side, page 1; pages 2 and 3 were already delivered.
    EXPECT_EQ(delivered(), "1r");
}

TEST_F(PageRendererTest, DeliversNothingOnceStoppedOrGone)
{
    open();
    ask(1, 1, 2);
    renderer->stopMashina();
    ask(5, 4, 6);
    // Stopping drops what was queued and also refuses later requests.
    EXPECT_EQ(delivered(), "");
    EXPECT_EQ(renderer->getFirstPdfPageRect(), Rect());

    open();
    ask(1, 1, 2);
    // Destroys the renderer while its work is still queued.
    renderer = nullptr;
    EXPECT_EQ(delivered(), "");
}

TEST_F(PageRendererTest, ReopensTheFileWithItsPasswordAfterAReset)
{
    const NewsstandPdf locked{.pageCount = 5, .password = "secret"};
    open(locked);
    renderer->setResetPdfDoc(true);
    ask(1, 1, 1);
    EXPECT_EQ(delivered(), "1");

    // With the file gone, page 3 still comes from the document that is already open. The reset
    // then forces a reopening, which fails, so page 5 never arrives.
    manager.removePDFWithRemoteURL(newsstand.pdfUrl(locked));
    ask(3, 3, 3);
    EXPECT_EQ(delivered(), "3");
    renderer->setResetPdfDoc(true);
    ask(5, 5, 5);
    EXPECT_EQ(delivered(), "");
}

TEST_F(PageRendererTest, TurnedPagesGetTheSameResolutionsOnTheFinestScreen)
{
    Device::setPixelDensity(3);
    open({.pageCount = 1});
    const Size upright = renderer->getFirstPdfPageRect().size();
    for (const int rotation : {0, 90, 180, 270}) {
        open({.pageCount = 1, .rotation = rotation});
        // delivered() empties only the notes, so the images of the previous rotation must go for
        // the indices below to match "1 1z 1t".
        receiver->images.clear();
        ask(1, 1, 1);
        renderer->getZoomedPageContent(1, PageLayout::Portrait);
        renderer->addGettingPageBarImageToQueue(1);
        ASSERT_EQ(delivered(), "1 1z 1t");
        // A quarter turn swaps the sides, so the upright height becomes the width.
        const float width = rotation % 180 ? upright.height : upright.width;
        // A point is 1/72 inch, so a page 384 points wide gives 960 pixels at 180 per inch and
        // 1600 at 300. The size in points stays the same at each resolution.
        for (const auto& [index, resolution] : {std::pair{0, 180}, {1, 300}, {2, 20}}) {
            EXPECT_NEAR(receiver->images[index].pixels().width(), width * resolution / 72, 1) << rotation;
            EXPECT_NEAR(receiver->images[index].size().width, width, 0.01);
        }
    }
}

TEST_F(PageRendererTest, DrawsOverWhiteAndCentredInARectangle)
{
    const QString path = download(newsstand.serve("/blank.pdf",
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 500 500]/CropBox[50 50 150 250]>>endobj\n"
        "4 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 90000 90000]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF"));
    const PdfDocumentPtr document = PdfDocument::open(path).value();
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    PDFPageRenderer::renderPageInRectangle({*document, 1}, painter, {0, 0, 100, 100});
    // The crop box is 100 by 200, so it is halved to 50 by 100 and centred from x = 25 up to 75.
    // Pixels 25 and 74 are the outermost white ones.
    for (const int x : {24, 25, 74, 75})
        EXPECT_EQ(canvas.pixelColor(x, 99), x == 25 || x == 74 ? Qt::white : Qt::red) << x;

    // At 300 per inch this page would need 375,000 pixels a side. The pixels are limited, while
    // the size in points is kept.
    const Image enormous = PDFPageConverter::convertPDFPageToImage({*document, 2}, 300);
    EXPECT_NEAR(enormous.size().width, 90000, 1);
    EXPECT_LT(enormous.pixels().width(), 6000);
}

TEST(PagePlacement, FitsTheScreenOrMeetsTheMiddleOfASpread)
{
    // Upright, 612 by 792 is scaled by 768 / 612 to a height of 993.88, leaving 15.06 above and
    // below on a screen 1024 high. In a spread a page gets half the width, 512. One 384 wide then
    // starts at 128, so that its right edge meets the middle.
    const auto place = TolvoPDFModel::getPdfRectsWithSize;
    EXPECT_TRUE(isNear(place({612, 792}, PageLayout::Portrait), {0, 15.06f, 768, 993.88f}));
    EXPECT_TRUE(isNear(place({400, 800}, PageLayout::Portrait), {128, 0, 512, 1024}));
    EXPECT_TRUE(isNear(place({612, 792}, PageLayout::Landscape), {0, 52.71f, 512, 662.59f}));
    EXPECT_TRUE(isNear(place({400, 800}, PageLayout::Landscape), {128, 0, 384, 768}));
}

} // namespace lumora
