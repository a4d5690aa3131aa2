// The start page as the root screen, on a manual clock. Nothing here opens an article; the journeys do that.
#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/status_service.h"
#include "core/services/set_up_services.h"
#include "core/statistics/statistics_service.h"
#include "core/webservices/url_session_manager.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/device.h"
#include "platform/net/reachability.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/contents/issue_toc_protocol.h"
#include "screens/home/description/home_screen_service.h"
#include "screens/home/home_screen_controller.h"
#include "screens/home/views/article_view.h"
#include "screens/home/views/cover_flow_view.h"
#include "screens/home/views/issue_view.h"
#include "screens/home/views/placeholder_views.h"
#include "support/ui/ui_driver.h"
#include "ui/cards/card_view.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/remote_image_view.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/components/tutorial/tutorial_helper.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;

namespace {

constexpr const char* kDescriptionPath = "/api/v1/homescreens";

// Tests write a description to the newsstand with describe and load it with open, which makes a
// new screen each time. The description from an earlier open stays stored, so a changed one may
// reach a screen that already shows the old.
class HomeScreen : public testing::Test, public NewsstandFixture {
protected:
    using Fault = NewsstandFault::Kind;

    HomeScreen()
        : NewsstandFixture({.issueCount = 3})
    {
        // A constructor cannot use ASSERT, so a missing stylesheet is reported and the set-up goes
        // on. Styles, services and configuration are in place before any screen is made.
        EXPECT_TRUE(applyAppStylesheet());
        setUpServices();
        loadConfiguration();
    }

    ~HomeScreen() override
    {
        // The main controller is a singleton and outlives the test, so the screen is taken out of
        // it here. Before that the network goes down, held requests are let go and two seconds
        // pass, all while the clock and the driver still exist.
        Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
        newsstand.clearFaults();
        ui.wait(2);
        main().setRootController(nullptr);
    }

    static QELMainController& main() { return QELMainController::getInstance(); }

    // About the newest daily.
    QJsonObject entry(const char* type, double tabletWidth = 1) const
    {
        return {{"viewType", type},
            {"viewLayout",
                QJsonObject{{"tablet", QJsonObject{{"width", tabletWidth}}}, {"mobile", QJsonObject{{"width", 1}}}}},
            {"viewParams",
                QJsonObject{{"headerText", "Tittel"}, {"moreButtonText", "Mer"}, {"pubId", sample::daily},
                    {"issueId", newsstand.latestIssueId()}}}};
    }

    void describe(const QJsonArray& views)
    {
        const QJsonObject screens{{"main", QJsonObject{{"views", views}}}};
        // This changes only what the server will answer next. screens is captured by value, since
        // the edit may run after describe has returned.
        newsstand.editDocument(kDescriptionPath, [screens](QJsonObject& json) { json["homeScreens"] = screens; });
    }

    void open()
    {
        if (!window)
            window = showInWindow(strong(&main()));
        screen = make<QELHomeScreenController>();
        main().setRootController(screen);
        await([&] { return screen->loadFailAndContentView()->contentState() != ContentState::Loading; });
    }

    template<typename Kind>
    Kind& openWith(const char* type)
    {
        describe({entry(type)});
        open();
        // Throws if no view was made or if it is of another kind, which fails the test.
        return dynamic_cast<Kind&>(*screen->views().at(0));
    }

    // The clock stands still while the network is awaited, so that no request times out on a busy machine.
    template<typename Condition>
    void await(Condition condition)
    {
        ASSERT_TRUE(waitUntil(condition));
        // Half a second on the manual clock lets what the answer set off, such as a fade, move on.
        ui.wait(0.5);
    }

    std::vector<Rect> frames(const char* identifier) const
    {
        std::vector<Rect> found;
        for (const ViewPtr& view : screen->scrollView()->subviews()) {
            if (view->identifier() == identifier)
                found.push_back(view->frame());
        }
        return found;
    }
    std::vector<Rect> boxes() const { return frames(""); }
    std::vector<Rect> lines() const { return frames("separator"); }

    template<typename Screen>
    bool tapPushes(const View& view)
    {
        ui.tap(view);
        ui.wait(1);
        // Exactly one controller of the wanted kind must have come. What did come is popped again,
        // so that the next tap starts from an empty stack.
        const bool isPushed = main().pushStack().size() == 1 && dynamic_cast<Screen*>(main().pushStack()[0].get());
        if (!main().pushStack().empty())
            main().popTopMostControllerAnimated(false, false);
        ui.wait(1);
        return isPushed;
    }

    ManualClock clock;
    UiDriver ui{clock};
    WindowPtr window;
    std::shared_ptr<QELHomeScreenController> screen;
};

} // namespace

TEST_F(HomeScreen, ViewsFillRowsFromTheLeftAndTheTallestOfTheLastRowEndsThePage)
{
    // PDFView differs in its capitals and gets no view. The second row holds 0.75, and 0.5 more
    // would pass 1, so the next entry opens a third row at 489 + 425 = 914. There 0.5 and 0.25
    // make 512 and 256 points side by side.
    describe({entry("pdfview"), entry("PDFView"), entry("editionview", 0.75), entry("pdfview", 0.5),
        entry("articlecoverflow", 0.25)});
    open();
    EXPECT_THAT(boxes(),
        ElementsAre(Rect{0, 64, 1024, 425}, Rect{0, 489, 768, 425}, Rect{0, 914, 512, 425}, Rect{512, 914, 256, 278}));
    // Upright lines begin half a point below the line across, hence 914 - 489.5 = 424.5. In the
    // last row they are 768 long, past the end of the views.
    EXPECT_THAT(lines(),
        ElementsAre(Rect{0, 489, 1024, 1}, Rect{768, 489.5f, 1, 424.5f}, Rect{0, 914, 1024, 1},
            Rect{512, 914.5f, 1, 768}, Rect{768, 914.5f, 1, 768}));
    EXPECT_EQ(screen->scrollView()->contentSize().height, 914 + 425);

    // The skipped entry takes no place, so index 2 is the pdfview of half width. Its margins are
    // 30 on both sides: 512 - 30 = 482.
    const QELHomeScreenView& half = *screen->views()[2];
    EXPECT_EQ(half.titleButton()->frame().origin(), (Point{30, 17}));
    EXPECT_EQ(half.showMoreButton()->frame().y, 16);
    EXPECT_EQ(half.showMoreButton()->frame().maxX(), 482);
}

TEST_F(HomeScreen, ThePhoneStacksItsViewsAndStartsTheCarouselAtTheFirstArticle)
{
    Device::setKind(DeviceKind::Phone);
    describe({entry("articlecoverflow", 0.5), entry("issueview", 0.5)});
    open();
    // One line means two rows: on the phone the tablet widths of 0.5 do not put the views side by
    // side.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(boxes()[0], (Rect{0, 64, 320, 260}));
    EXPECT_NEAR(boxes()[1].height, 278.6, 0.001);
    EXPECT_EQ(
        dynamic_cast<QELHomeScreenViewIssue&>(*screen->views()[1]).frameForImageView(), (Rect{15, 45, 290, 217.5f}));

    const auto carousel = ui.find<Carousel>();
    // Waiting for items matters, as an empty carousel could also report 0.
    await([&] { return carousel->numberOfItems() > 2; });
    EXPECT_EQ(carousel->frame(), (Rect{0, 35, 320, 220}));
    EXPECT_EQ(carousel->currentItemIndex(), 0);
}

TEST_F(HomeScreen, AFailureShowsOnlyWithoutAStoredDescriptionAndANewOneWaitsForTheNextScreen)
{
    describe({});
    newsstand.addFault({.pattern = kDescriptionPath, .kind = Fault::ServerError, .times = 1});
    open();
    EXPECT_EQ(screen->loadFailAndContentView()->contentState(), ContentState::Failed);
    EXPECT_TRUE(ui.findText("Prøv igjen senere"));

    open();
    // The fault was good for one request, so this open succeeds. A description without views still
    // gives the page a height of its own, one point over 768.
    EXPECT_EQ(screen->scrollView()->contentSize().height, 769);

    describe({entry("pdfview")});
    // The new instance asks the server although the stored description is fresh. The stored one is
    // shown first, and the screen keeps its views when the new one arrives; only the next screen
    // is built from it.
    QELHomeScreenService::resetInstance();
    open();
    await([&] { return !screen->homeScreens()->homeScreens[0]->views.empty(); });
    EXPECT_TRUE(screen->views().empty());
    open();
    EXPECT_EQ(screen->views().size(), 1u);
}

TEST_F(HomeScreen, TheTutorialComesOnceThoughTwoDescriptionsArrive)
{
    openWith<QELHomeScreenViewIssue>("issueview");
    QELTutorialHelper::applicationDidFinishLaunch();
    QELTutorialHelper::applicationDidFinishLaunch();
    describe({entry("issueview", 0.5)});
    QELHomeScreenService::resetInstance();
    // The held request keeps the second description away until the tutorial has come and been
    // closed.
    newsstand.addFault({.pattern = kDescriptionPath, .kind = Fault::Hold});
    open();
    EXPECT_FALSE(screen->tutorialView());
    // open has already moved the clock by 0.5 seconds, and the tutorial was not there yet; it has
    // to appear within 1.6 in all.
    ui.wait(1.1);
    EXPECT_TRUE(screen->tutorialView());

    screen->closeTutorial();
    const HomeScreensPtr stored = screen->homeScreens();
    newsstand.clearFaults();
    await([&] { return screen->homeScreens() != stored; });
    ui.wait(2);
    EXPECT_FALSE(screen->tutorialView());
    EXPECT_TRUE(screen->isTopBarVisible());
}

TEST_F(HomeScreen, TitlesAndShowMoreOpenWhatTheirKindLeadsToAndTheVisitsAreCounted)
{
    struct Visits final : QELStatisticsPlugin {
        QString pluginId() const override { return "visits"; }
        void didEnterHomeScreenNamed(const QString& name, const QELStatUser&) override { entered += name == "main"; }
        void didExitHomeScreenNamed(const QString& name, const QELStatUser&) override { left += name == "main"; }
        // Atomic, so that the counts hold even if the calls come from another thread.
        std::atomic<int> entered = 0;
        std::atomic<int> left = 0;
    };
    const auto visits = std::make_shared<Visits>();
    QELStatisticsService::instance().setUpWithStatisticsPlugins({visits});

    QJsonObject withoutIds = entry("articleview", 0.5);
    withoutIds["viewParams"] = QJsonObject{{"headerText", "Tittel"}, {"moreButtonText", "Mer"}};
    describe({entry("issueview", 0.5), entry("articleview", 0.5), withoutIds, entry("pdfview", 0.5)});
    open();
    const auto& views = screen->views();
    await([&] { return dynamic_cast<QELHomeScreenViewIssue&>(*views[0]).publication(); });

    EXPECT_TRUE(tapPushes<QELIssueTOCProtocol>(*views[0]->titleButton()));
    EXPECT_TRUE(tapPushes<QELIssueGroupViewController>(*views[0]->showMoreButton()));
    EXPECT_TRUE(tapPushes<QELIssueTOCProtocol>(*views[1]->titleButton()));
    EXPECT_TRUE(tapPushes<QELIssueTOCProtocol>(*views[1]->showMoreButton()));
    const std::vector<ViewPtr> deadEnds{views[2]->titleButton(), views[2]->showMoreButton(), views[3]->showMoreButton(),
        dynamic_cast<QELHomeScreenViewPDF&>(*views[3]).leftImageView()};
    for (const ViewPtr& view : deadEnds)
        EXPECT_FALSE(tapPushes<QELViewController>(*view));

    settle();
    // The screen is entered once by open and once more after each of the four pushed screens; it
    // is left four times. The dead ends add nothing.
    EXPECT_EQ(visits->entered, 5);
    EXPECT_EQ(visits->left, 4);
}

TEST_F(HomeScreen, TheCarouselStartsInTheMiddleOfTheFirstSectionAndReportsItsArticles)
{
    auto& view = openWith<QELHomeScreenViewCoverFlow>("articlecoverflow");
    await([&] { return view.issue(); });
    Carousel& carousel = *view.carousel();
    // Integer division, so a section of 5 articles starts at index 2.
    const int middle = int(view.issue()->sections()[0]->items.size()) / 2;
    EXPECT_EQ(carousel.currentItemIndex(), middle);

    QELHomeScreenView::OptionalAction chosen;
    view.onSelectIndex = [&](const auto& action) { chosen = action; };
    ui.tap(*carousel.itemViewAtIndex(middle + 1));
    const QString issueId = newsstand.latestIssueId();
    // The carousel and the issue number these articles alike, as those of the first section come
    // first.
    EXPECT_EQ(chosen, (QELHomeScreenViewActionDO{sample::daily, issueId, newsstand.articles(issueId)[middle + 1].id}));

    ui.wait(2);
    // Setting even the same issue takes the carousel from the tapped article back to the middle.
    view.setIssue(view.issue());
    EXPECT_EQ(carousel.currentItemIndex(), middle);
}

TEST_F(HomeScreen, ACardWhoseArticleIsGoneStaysHiddenEvenIfItWasStillDrawing)
{
    auto& view = openWith<QELHomeScreenViewArticle>("articleview");
    await([&] { return view.cards().size() == 3 && view.cards()[2]->alpha() == 1; });
    EXPECT_EQ(view.cards()[2]->frame(), (Rect{287, 296, 450, 99}));

    // The first call sets the cards drawing again, and the second leaves only one article before
    // they are done. A drawing that ends late must not bring the other two back.
    view.setIssue(view.issue());
    view.setIssue(QELIssue::issueForArticleSummary(view.summaries()[1]));
    settle();
    ui.wait(1);
    EXPECT_THAT(ui.findAll<QELArticleCPView>(), ElementsAre(view.cards()[0]));
}

TEST_F(HomeScreen, PhotographsAndCoversHaveTheScreensDensity)
{
    Device::setPixelDensity(2);
    describe({entry("issueview", 0.5), entry("articleview", 0.5)});
    open();
    const auto& cover = *dynamic_cast<QELHomeScreenViewIssue&>(*screen->views()[0]).coverImageView();
    await([&] { return cover.downloadedImage.get(); });
    EXPECT_EQ(cover.downloadedImage.get().pixels().width(), 900);

    const auto& articles = dynamic_cast<QELHomeScreenViewArticle&>(*screen->views()[1]);
    const auto& cards = articles.cards();
    await([&] { return !cards.empty() && cards[0]->imageView()->alpha() == 1; });
    const ImageView& photograph = *cards[0]->imageView();
    // The size of the photograph is in points, so it equals the frame although an image of twice
    // that width was requested. The cover above is measured in pixels.
    EXPECT_NEAR(photograph.image().size().width, photograph.frame().width, 1);
    const auto images = articles.summaries()[0]->anyFormat()->cardImages();
    EXPECT_EQ(newsstand.requestCount(QUrl(images->urlTextWithImageWidth(2 * photograph.frame().width)).path()), 1);
}

namespace {

class LatestIssue : public HomeScreen {
protected:
    using enum OfflineStatus;

    static constexpr Color kBlue = Color::hex(0x3498ff);
    static constexpr Color kOrange = Color::hex(0xf5a623);
    static constexpr Color kRed = Color::hex(0xd0071b);

    LatestIssue()
    {
        // view is initialised before this body runs, so the page is already open; only the
        // publication is still to come.
        await([&] { return view.publication(); });
    }

    OfflineItemPtr item() const
    {
        return QELStatusService::offlineItemForIssueId(newsstand.latestIssueId(), sample::daily);
    }
    void report(OfflineStatus status, double seconds = 3)
    {
        // Sets the status directly, without any real download. The default of 3 seconds lets the
        // overlay finish its movement.
        item()->status.set(status);
        ui.wait(seconds);
    }
    void setPaused(bool isPaused, double seconds = 3)
    {
        QELURLSessionManager::instance().isStoppedDueToNetworkConditions.set(isPaused);
        ui.wait(seconds);
    }

    bool isDimmed() const
    {
        // An overlay that is opening is still visible but has a radius above 0, so only a fully
        // closed one counts as dimmed.
        return !view.progressOverlayView()->isHidden() && view.progressOverlayView()->currentRadius() == 0;
    }
    bool hasStar() const { return isShownOnScreen(*view.favoriteIndicatorView()->starImageView()); }
    Color barColor() const { return view.progressView()->progressColor(); }

    // False when the menu has no such item.
    bool chooseInMenu(const QString& name)
    {
        // A long press opens the menu, and the finger slides to the item before it lifts. If the
        // item is missing, it lifts over the cover.
        ui.touchDown(centerOnScreen(*view.coverImageView()));
        ui.wait(1.5);
        const ViewPtr choice = ui.find(name);
        if (choice)
            ui.touchMove(centerOnScreen(*choice));
        ui.touchUp();
        ui.wait(2);
        return choice != nullptr;
    }

    // Refers to a view of the screen opened here, so a test of this fixture must not call open
    // again.
    QELHomeScreenViewIssue& view = openWith<QELHomeScreenViewIssue>("issueview");
};

} // namespace

TEST_F(LatestIssue, TheOverlayAndTheBarFollowTheStatusAndTheNetwork)
{
    // Each step starts from the state the one before it left. Only Queued and Downloading dim the
    // cover, and a pause lifts that and turns the bar orange. A failure is red even when paused.
    const struct {
        OfflineStatus status;
        bool isPaused;
        bool isDimmed;
        Color bar;
    } steps[] = {{Queued, false, true, kBlue}, {Downloading, false, true, kBlue}, {Downloading, true, false, kOrange},
        {Downloading, false, true, kBlue}, {Failed, false, false, kRed}, {Failed, true, false, kRed},
        {Queued, true, false, kOrange}, {Downloading, false, true, kBlue}, {Downloaded, false, false, kBlue},
        {NotOffline, false, false, kBlue}, {Queued, false, true, kBlue}, {NotOffline, false, false, kBlue}};
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        setPaused(step.isPaused, 0);
        report(step.status);
        EXPECT_EQ(isDimmed(), step.isDimmed);
        EXPECT_EQ(barColor(), step.bar);
        EXPECT_EQ(view.favoriteIndicatorView()->starState() == QELFavoriteIndicatorView::State::Failed,
            step.status == Failed);
    }
}

TEST_F(LatestIssue, ADownloadThatResumesWhileTheOverlayOpensIsStillShown)
{
    report(Downloading);
    // After 0.3 seconds the overlay is still opening. The end of that movement must not hide it
    // once the download has resumed.
    report(Failed, 0.3);
    report(Downloading, 4);
    EXPECT_TRUE(isDimmed());

    setPaused(true, 0.3);
    setPaused(false, 4);
    EXPECT_TRUE(isDimmed());
}

TEST_F(LatestIssue, AnEarlierIssuesDownloadLeavesTheNewCoverAlone)
{
    // Kept here because item() looks up the newest issue and will find another after publishIssue.
    const OfflineItemPtr earlier = item();
    report(Downloading);
    newsstand.publishIssue();
    view.model()->publication.set(JsonMapper::build<QELPublication>(newsstand.publication(sample::daily)));
    ui.wait(3);
    EXPECT_EQ(view.context().issueId, newsstand.latestIssueId());

    // A view that still listened to the earlier issue would be dimmed now and show 1 of 2 as half.
    earlier->status.set(Queued);
    earlier->progressObject->setTotalUnitCount(2);
    earlier->progressObject->setCompletedUnitCount(1);
    ui.wait(3);
    EXPECT_FALSE(isDimmed());
    EXPECT_EQ(view.progressView()->progress(), 0);
}

TEST_F(LatestIssue, TheMenuFavouritesTheIssueAndRetriesItsFailedDownload)
{
    // Making the issue a favourite starts its download, which this fault turns into Failed.
    newsstand.addFault({.pattern = "^/api/v1/issues/", .kind = Fault::NotFound});
    ASSERT_TRUE(chooseInMenu("Favorite"));
    EXPECT_TRUE(hasStar());
    EXPECT_TRUE(main().pushStack().empty());
    await([&] { return item()->status.get() == Failed; });

    newsstand.clearFaults();
    newsstand.addFault({.pattern = "^/api/v1/issues/", .kind = Fault::Hold});
    ASSERT_TRUE(chooseInMenu("Refresh"));
    await([&] { return item()->isInProgress(); });

    // The favourite is removed while another screen lies on top, and the star must be gone as soon
    // as this one returns.
    main().addViewController(make<QELViewController>(), false);
    QELFavoriteService::instance().removeFavorite(sample::daily, newsstand.latestIssueId());
    main().popTopMostControllerAnimated(false, false);
    EXPECT_FALSE(hasStar());
}

TEST_F(LatestIssue, APublicationWithoutIssuesOpensNothingAndHasNoMenu)
{
    // A publication of nothing but an id leaves the view without an issue, so neither a long press
    // nor a tap leads anywhere.
    view.model()->publication.set(JsonMapper::build<QELPublication>({{"id", sample::daily}}));
    EXPECT_FALSE(chooseInMenu("Favorite"));
    EXPECT_FALSE(tapPushes<QELViewController>(*view.coverImageView()));
    EXPECT_FALSE(tapPushes<QELViewController>(*view.titleButton()));
}

} // namespace lumora
