// Reads editions in the showcase's PDF exhibits, in a real window and with the mouse.

#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rotation.h"
#include "screens/pdf/document/pdf_manager.h"
#include "screens/pdf/edition_controller.h"
#include "screens/pdf/grid/pdf_cell.h"
#include "showcase/stage.h"
#include "support/desktop/desktop_driver.h"
#include "support/recorder.h"
#include "ui/navigation/main_controller.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace lumora {

namespace {

// The grid's first three covers.
enum Cover { Plain, Turned, Locked };

// The parameter is the orientation.
class PdfJourneys : public testing::TestWithParam<const char*> {
protected:
    // Exhibits are named with their orientation, as in "pdf-grid-landscape". The screen size is
    // read once here, so a test that rotates must read it again.
    void open(const QString& exhibit)
    {
        stage = std::make_unique<Stage>(exhibit + '-' + GetParam());
        size = Device::screenSize();
        const QWindow& window = ui.host().window();
        ASSERT_TRUE(ui.waitFor([&] { return (window.width() > window.height()) == isSpread(); }));
    }
    bool isSpread() const { return size.width > size.height; }

    // Covers are told apart by their page counts: 12 for Plain, 16 for Turned and 20 for Locked.
    std::shared_ptr<QELIssueGroupViewPDFCell> cover(Cover which)
    {
        return ui.find<QELIssueGroupViewPDFCell>([&](QELIssueGroupViewPDFCell& cell) {
            return cell.infoLabel()->text() == QString::number(12 + 4 * which) + " sider";
        });
    }
    void tapCover(Cover which)
    {
        ASSERT_TRUE(ui.waitFor([&] { return cover(which); }));
        ui.tap(*cover(which));
    }

    // The reader is either the top screen itself or that screen's first child. The result is null
    // when nothing is pushed or something else is on top, which is how the tests notice that the
    // reader has closed.
    PDFPaging* reading()
    {
        if (main.pushStack().empty())
            return nullptr;
        ViewController* screen = main.pushStack().back().get();
        return dynamic_cast<PDFPaging*>(screen->children().empty() ? screen : screen->children().front().get());
    }
    // This and the two helpers below follow reading() without a check, so a reader must be open
    // and have its slots.
    int page() { return reading()->document()->currentPage(); }
    TolvoContentView& slot() { return *reading()->contentViews().at(page()); }
    // In a spread the first page stands alone on the right, so its picture is on that side. Later
    // spreads are known by their left page, whose picture is used.
    Image picture() { return slot().pageImage(isSpread() && page() == 1 ? PageSide::Right : PageSide::LeftOrOnly); }

    // Also checks that the window shows the page, by the paper's white margin.
    void expectPage(int expected)
    {
        ASSERT_TRUE(ui.waitFor([&] { return reading() && !reading()->contentViews().empty(); }));
        // A page turn may still be moving, and the record's page changes halfway through it, so it
        // is read only after this pause.
        ui.wait(1.2);
        ASSERT_EQ(page(), expected);
        ASSERT_TRUE(ui.waitFor([&] { return picture(); }));
        ui.wait(0.4);
        EXPECT_EQ(frameOnScreen(slot()), Rect::ofSize(size));
        // The paper's place is worked out from the picture's size, and the colour is taken 4
        // points inside its left edge. Page 1 is left out of this colour check.
        const Rect paper = TolvoPDFModel::getPdfRectsWithSize(picture().size(), reading()->layout());
        if (expected > 1)
            EXPECT_GT(ui.colorAt({paper.x + 4, paper.midY()}).lightness(), 230);
    }

    Point at(float x, float y) const { return {size.width * x, size.height * y}; }

    // Starts at page 1 and ends at page 2. A spread moves by two pages, so the tap at the right
    // edge leads from 2 to 4, while a single page leads to 3. The tap at the left edge goes back
    // to 2 in both.
    void turnPages()
    {
        expectPage(1);
        ui.fling(at(0.8f, 0.4f), at(0.4f, 0.4f));
        expectPage(2);
        ui.tap({size.width - 30, 300});
        expectPage(isSpread() ? 4 : 3);
        ui.tap({30, 300});
        expectPage(2);
    }

    // Expects hidden bars, as the first tap is there to bring them up. In a spread the number must
    // be 1 or even, because an odd page is reported as its left neighbour; 4 works in both
    // orientations.
    void openThumbnail(int number)
    {
        ui.tap(at(0.5f, 0.4f));
        ui.wait(1.5);
        const auto bar = reading()->mainPagebar();
        ASSERT_NEAR(frameOnScreen(*bar).maxY(), size.height, 0.5);
        // The thumbnails are drawn in the background, so the tap waits for them.
        ASSERT_TRUE(ui.waitFor([&] { return bar->allPagesOnScreenRendered(); }));
        ui.tap(bar->trackControl().convertPointTo(bar->trackControl().thumbnailFrame(number).center(), nullptr));
        expectPage(number);
    }

    // The finer picture arrives some time after the zoom itself. The old scale must therefore be
    // taken before zoomIn runs, and the new picture waited for.
    void expectSharperWhenZoomed(const Task& zoomIn)
    {
        const float before = picture().scale();
        zoomIn();
        ASSERT_TRUE(ui.waitFor([&] { return picture().scale() > 1.9f * before; }));
        ui.wait(1);
        EXPECT_EQ(slot().zoomingScrollView().zoomScale(), 3);
    }

    // Each step starts where the one before ended: page 2 at normal zoom, page 4, the last page,
    // page 1, closed. In a spread pageCount must be even, since the last page of 13 would be
    // reported as 12.
    void readAndClose(int pageCount)
    {
        turnPages();
        expectSharperWhenZoomed([&] { ui.doubleTap(at(0.4f, 0.4f)); });
        ui.doubleTap(at(0.4f, 0.4f));
        ui.wait(1);
        EXPECT_EQ(slot().zoomingScrollView().zoomScale(), 1);
        EXPECT_TRUE(reading()->barsAreHidden());

        openThumbnail(4);
        // Choosing a thumbnail leaves the bars up here, whereas the reader controller in the last
        // test hides them.
        EXPECT_FALSE(reading()->barsAreHidden());
        ui.tap(at(0.5f, 0.4f));
        ui.wait(1.5);

        const auto slider = ui.find<Slider>();
        ASSERT_TRUE(slider);
        const auto slideTo = [&](float x) {
            ui.drag(slider->convertPointTo(slider->thumbRect().center(), nullptr), {x, size.height - 15}, 0.15);
        };
        slideTo(size.width - 1);
        expectPage(pageCount);
        slideTo(1);
        expectPage(1);

        // The short pull covers 0.15 of the width, about 115 points of 768, and springs back to
        // page 1. The long one covers 0.8 and closes the reader.
        ui.drag(at(0.15f, 0.4f), at(0.3f, 0.4f));
        expectPage(1);
        ui.drag(at(0.1f, 0.4f), at(0.9f, 0.4f));
        EXPECT_FALSE(reading());
        ui.wait(1);
    }

    // The clock must be declared before the driver that is built on it. Members are destroyed in
    // reverse order, so the stage goes before both.
    ManualClock clock;
    DesktopDriver ui{clock};
    std::unique_ptr<Stage> stage;
    QELMainController& main = QELMainController::getInstance();
    Size size;
};

} // namespace

TEST_P(PdfJourneys, APlainEditionIsDownloadedOnceAndRead)
{
    open("pdf-grid");
    tapCover(Plain);
    // An ASSERT inside a helper leaves only that helper, so this wrapper is needed to end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(readAndClose(12));
    EXPECT_EQ(cover(Plain)->progress(), 1);
    EXPECT_EQ(cover(Turned)->progress(), 0);

    tapCover(Plain);
    expectPage(1);
    // The count covers the whole test, so opening the edition a second time made no new request.
    EXPECT_EQ(stage->newsstand().requestCount("/pdf/"), 1);
}

TEST_P(PdfJourneys, ATurnedEditionIsRead)
{
    open("pdf-grid");
    tapCover(Turned);
    ASSERT_NO_FATAL_FAILURE(expectPage(1));
    // The pages are turned on their side, so the rendered picture must be wider than it is high.
    EXPECT_GT(picture().size().width, picture().size().height);
    readAndClose(16);
}

TEST_P(PdfJourneys, AnEncryptedEditionIsReadOnlyWithItsPassword)
{
    open("pdf-grid");
    tapCover(Locked);
    ASSERT_TRUE(ui.waitFor([] { return Alert::current(); }));
    EXPECT_EQ(Alert::current()->message(), "Utgaven er beskyttet med passord.");
    EXPECT_TRUE(main.pushStack().empty());
    Alert::dismissAll();

    // The password is handed over in a record here, and the controller is pushed directly instead
    // of through a cover.
    const QString url = stage->newsstand().pdfUrl({.password = "secret"});
    const Recorder<QString> path(QELPDFManager::sharedInstance().localFilePathForRemoteResource(url).requestSignal);
    ASSERT_TRUE(path.waitForValues(1));
    const auto record = TolvoDocument::withFilePath(path.values().front(), "secret");
    main.addViewController(QELPDFController::withTolvoDocument(record), false);
    readAndClose(12);
}

TEST_P(PdfJourneys, TheReaderControllerPagesZoomsRotatesAndCloses)
{
    open("pdf-reader");
    ASSERT_NO_FATAL_FAILURE(turnPages());
    ASSERT_NO_FATAL_FAILURE(openThumbnail(4));
    EXPECT_TRUE(reading()->barsAreHidden());
    expectSharperWhenZoomed([&] { ui.pinch(at(0.5f, 0.4f), 80, 400); });

    rotateInterface(isSpread() ? InterfaceOrientation::Portrait : InterfaceOrientation::LandscapeLeft);
    // at() and isSpread() work from this size, so it must be renewed before the page is checked.
    // Page 4 stays current both ways, as it is the left page of its spread.
    size = Device::screenSize();
    ASSERT_NO_FATAL_FAILURE(expectPage(4));

    // Brings back the bars, which choosing the thumbnail had hidden, before the close button is
    // used.
    ui.tap(at(0.5f, 0.4f));
    ui.wait(1);
    ui.tap(*ui.find("close reader"));
    EXPECT_FALSE(reading());
    ui.wait(1);
}

// The values double as endings of the exhibits' names and of the tests' names.
INSTANTIATE_TEST_SUITE_P(Showcase, PdfJourneys, testing::Values("landscape", "portrait"),
    [](const auto& info) { return std::string(info.param); });

} // namespace lumora
