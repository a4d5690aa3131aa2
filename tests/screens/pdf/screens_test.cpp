/*
 * Checks the two PDF screens, the edition controller and the reader controller, along with the
 * data source that downloads an edition for the grid. Screens are either pushed on the shared main
 * controller or shown alone in a window, then driven by calls, scroll offsets or touches. Pages,
 * slots and bars are compared afterwards. Moves and bar changes take time, so most checks follow a
 * wait on the manual clock.
 */
#include "pdf_fixture.h"
#include "platform/base/files.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rotation.h"
#include "screens/pdf/edition_controller.h"
#include "screens/pdf/grid/pdf_data_source.h"
#include "screens/pdf/reader_controller.h"
#include "ui/components/indicators/arrows.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

class PdfScreensTest : public PdfTest {
protected:
    ~PdfScreensTest() override
    {
        // The main controller is shared by the tests, so running animations get time to end before
        // its root is removed.
        ui.wait(2);
        main.setRootController(nullptr);
    }

    void showMain()
    {
        window = showInWindow(strong(&main));
        main.setRootController(make<QELViewController>());
    }

    std::shared_ptr<QELPDFController> push(const std::shared_ptr<QELPDFController>& screen)
    {
        showMain();
        main.addViewController(screen, false);
        ui.wait(0.1);
        return screen;
    }

    std::shared_ptr<TolvoViewController> showReader(const TolvoDocumentPtr& record)
    {
        const auto reader = TolvoViewController::withTolvoDocument(record);
        window = showInWindow(reader);
        ui.wait(0.1);
        return reader;
    }

    // Each slot's key and place, then the offset, the content's width and the record's page. Lengths are in screens.
    static QString stateOf(const PDFPaging& screen)
    {
        const ScrollView& pages = *screen.scrollView();
        const float width = pages.bounds().width;
        QString text;
        for (const auto& [key, slot] : screen.contentViews())
            text += QString("%1@%2 ").arg(key).arg(slot->frame().x / width);
        return text
            + QString("| %1 of %2, page %3")
                  .arg(pages.contentOffset().x / width)
                  .arg(pages.contentSize().width / width)
                  .arg(screen.document()->currentPage());
    }

    void tapAndWait(Point point)
    {
        ui.tap(point);
        ui.wait(1.5);
    }

    QELMainController& main = QELMainController::getInstance();
    WindowPtr window;
};

} // namespace

TEST_F(PdfScreensTest, SlotsFollowThePageAndTheOrientation)
{
    const auto screen = push(QELPDFController::withTolvoDocument(edition({.pageCount = 10})));
    // Ten pages make six spreads: 1, 2-3, 4-5, 6-7, 8-9 and 10. A slot's key is its left page, or
    // 1 for the first, and its place is half the key, rounded down.
    EXPECT_EQ(stateOf(*screen), "1@0 2@1 | 0 of 6, page 1");
    screen->openPage(5);
    // Page 5 is the right half of spread 4, so 4 becomes the current page. Slots exist for the
    // current spread and its neighbours.
    EXPECT_EQ(stateOf(*screen), "2@1 4@2 6@3 | 2 of 6, page 4");
    // A page past the end must not disturb the opening of page 10 that follows.
    screen->openPage(11);
    screen->openPage(10);
    // The slot with key 12 lies just beyond the content, which is six screens wide.
    EXPECT_EQ(stateOf(*screen), "8@4 10@5 12@6 | 5 of 6, page 10");

    rotateInterface(InterfaceOrientation::Portrait);
    EXPECT_EQ(stateOf(*screen), "9@8 10@9 11@10 | 9 of 10, page 10");
    EXPECT_EQ(screen->slider()->frame(), (Rect{0, 994, 768, 30}));
    // The hidden page bar waits directly below the 1024-point screen, while the slider keeps the
    // bottom 30 points.
    EXPECT_EQ(screen->mainPagebar()->frame(), (Rect{0, 1024, 768, 300}));
    screen->openPage(-3);
    EXPECT_EQ(stateOf(*screen), "1@0 2@1 | 0 of 10, page 1");
    // The page changes at half a screen: 2.49 screens still count as page 3, and 2.5 as page 4,
    // whose neighbours then get the slots.
    screen->scrollView()->setContentOffset({768 * 2.49f, 0});
    EXPECT_EQ(screen->document()->currentPage(), 3);
    screen->scrollView()->setContentOffset({768 * 2.5f, 0});
    EXPECT_EQ(stateOf(*screen), "3@2 4@3 5@4 | 2.5 of 10, page 4");

    // Page 9 has no spread of its own, so the rotation ends on 8.
    screen->openPage(9);
    rotateInterface(InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(stateOf(*screen), "6@3 8@4 10@5 | 4 of 6, page 8");
    Application::shared().launch();
    // Entering the background saves the record, so the archive read below already has page 8.
    Application::shared().enterBackground();
    EXPECT_EQ(TolvoDocument::unarchiveFromFileName(screen->document()->fileName())->currentPage(), 8);
}

TEST_F(PdfScreensTest, ASecondAppearanceBuildsNothingAnew)
{
    const auto screen = push(QELPDFController::withTolvoDocument(edition()));
    screen->openPage(6);
    // Kept from the first appearance, to show that the second one uses the same renderer and
    // subviews and stays on page 6.
    const auto renderer = screen->pdfController();
    const auto subviews = screen->view()->subviews();
    screen->backButtonPressed();
    ui.wait(1);
    main.addViewController(screen, false);
    ui.wait(1);
    EXPECT_EQ(screen->pdfController(), renderer);
    EXPECT_EQ(screen->view()->subviews(), subviews);
    EXPECT_EQ(stateOf(*screen), "4@2 6@3 8@4 | 3 of 7, page 6");
    EXPECT_GT(screen->backgroundView()->alpha(), 0);
    screen->backButtonPressed();
    EXPECT_TRUE(main.pushStack().empty());
}

TEST_F(PdfScreensTest, TheArrowAndTheGivenTopBarFollowAPull)
{
    const auto screen = QELPDFController::withTolvoDocument(edition());
    // Given before the push; it is stretched from 10 to the full 1024 points and keeps its height
    // of 60.
    screen->topbarView = make<View>(Rect{0, 0, 10, 60});
    push(screen);
    screen->showBars();
    ui.wait(1);
    EXPECT_EQ(screen->topbarView->frame(), (Rect{0, 0, 1024, 60}));
    EXPECT_FALSE(Application::shared().isStatusBarHidden());

    // The limit for closing is 160, and the arrow leaps from 0.369 at 150 to 0.92 at 170. Between
    // 100 and 170 the veil loses 0.002 a point, as in 0.7, 0.6 and 0.56, and at 300 it is 0.5. The
    // last round returns to 0 to show that arrow and veil recover while the bars stay hidden.
    for (const auto& [pull, progress, veil] : {std::tuple{100.f, 0.283f, 0.7f}, {150.f, 0.369f, 0.6f},
             {170.f, 0.92f, 0.56f}, {300.f, 1.f, 0.5f}, {0.f, 0.f, 1.f}}) {
        // A negative offset is what pulling the first page to the right produces.
        screen->scrollView()->setContentOffset({-pull, 0});
        EXPECT_NEAR(screen->dragToCloseArrow()->progress(), progress, 0.01) << pull;
        EXPECT_NEAR(screen->backgroundView()->backgroundColor().alpha, veil, 0.001) << pull;
        EXPECT_EQ(screen->shouldCloseBasedOnOverScroll(), pull > 160);
        EXPECT_EQ(screen->topbarView->frame().x, pull);
        EXPECT_TRUE(screen->barsAreHidden());
    }
}

TEST_F(PdfScreensTest, AFileThatWillNotOpenSaysWhyAndHasAWayBack)
{
    // A locked file still gets a controller, which shows the message and the way back. A file that
    // is no PDF gets none, as the last line shows.
    push(QELPDFController::withPDFPath(download(newsstand.pdfUrl({.password = "secret"}))));
    EXPECT_TRUE(ui.findText("Utgaven er beskyttet med passord."));
    tapAndWait(centerOnScreen(*ui.findText("Gå tilbake")));
    EXPECT_TRUE(main.pushStack().empty());
    EXPECT_FALSE(QELPDFController::withPDFPath(download(newsstand.serve("/page.pdf", "<html>"))));
}

TEST_F(PdfScreensTest, TheReaderTracksTheCoverAndSavesAsItCloses)
{
    struct Delegate : TolvoViewControllerDelegate {
        int dismissals = 0;
        void dismissTolvoViewController(TolvoViewController&) override { ++dismissals; }
    };
    const auto delegate = std::make_shared<Delegate>();
    const auto reader = showReader(edition());
    reader->setDelegate(delegate);
    // A fling to the left turns forward and one to the right turns back, so the reader ends on
    // page 2, the page expected in the archive after closing.
    for (const auto& [fromX, toX, page] : {std::tuple{800.f, 400.f, 2}, {400.f, 800.f, 1}, {800.f, 400.f, 2}}) {
        ui.fling({fromX, 300}, {toX, 300});
        ui.wait(1.5);
        EXPECT_EQ(reader->document()->currentPage(), page);
    }

    // A quick change of mind must not leave the toolbar out of step.
    reader->showBars();
    reader->hideBars();
    reader->showBars();
    ui.wait(1);
    // The title is the file name without the four characters of ".pdf".
    EXPECT_TRUE(ui.findText(reader->document()->fileName().chopped(4)));
    ui.tap(*ui.find("close reader"));
    EXPECT_EQ(delegate->dismissals, 1);
    EXPECT_EQ(TolvoDocument::unarchiveFromFileName(reader->document()->fileName())->currentPage(), 2);
}

TEST_F(PdfScreensTest, TheReadersTapZonesLieAtTheEdgesOfAPhone)
{
    Device::setKind(DeviceKind::Phone);
    const auto reader = showReader(edition({.pageCount = 2}));
    // The phone is 320 points wide, so 30 lies in the zone for going back and 260 in the one for
    // going on. The first tap finds no page before 1, and the third none after 2.
    for (const auto& [x, page] : {std::pair{30.f, 1}, {260.f, 2}, {260.f, 2}, {30.f, 1}}) {
        tapAndWait({x, 200});
        EXPECT_EQ(reader->document()->currentPage(), page);
        EXPECT_EQ(reader->scrollView()->contentOffset().x, 320 * (page - 1));
    }
    rotateInterface(InterfaceOrientation::LandscapeLeft);
    // This point lies beyond the upright width of 320, so the tap works only if the zones follow
    // the rotation.
    tapAndWait({510, 100});
    EXPECT_EQ(reader->document()->currentPage(), 2);
}

TEST_F(PdfScreensTest, ABadDownloadFailsTheReadySignalAndIsForgotten)
{
    const QByteArray whole = *readFile(download(newsstand.pdfUrl({.pageCount = 2})));
    const auto summary = std::make_shared<QELIssueSummary>();
    // Two recorders listen to one ready signal, and both must reach its end. The controller gets
    // its child only on success, so the number of children must equal completed() taken as 0 or 1.
    const auto opens = [&](const QELControllerPushInfo& info) {
        const Recorder<float> first(info.readySignal), second(info.readySignal);
        EXPECT_TRUE(first.waitForEnd() && second.waitForEnd());
        EXPECT_EQ(info.controller->children().size(), size_t(first.completed()));
        return first.completed() && second.completed();
    };
    // The address stays the same, so the later contents are fetched only because the earlier bad
    // files were forgotten, which makes three requests. The half file begins like a PDF but has no
    // countable pages, and it is refused as well.
    for (const QByteArray& content : QByteArrayList{"<html>", whole.left(whole.size() / 2), whole}) {
        summary->url = newsstand.serve("/e.pdf", content);
        EXPECT_EQ(opens(QELIssueGroupViewPDFDataSource::pushInfoForPDFWithIssueSummary(summary)), content == whole);
        EXPECT_EQ(manager.hasDownloadedPDFWithRemoteURL(summary->url), content == whole);
    }
    EXPECT_EQ(newsstand.requestCount("/e.pdf"), 3);
    // Without parameters there is nothing to fetch, and the signal must fail instead of staying
    // open.
    EXPECT_FALSE(opens(QELIssueGroupViewPDFDataSource::pushInfoForParameters({})));
}

} // namespace lumora
