// What pushes and opened addresses make the app do.
#include "journeys/harness/journey.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/status_service.h"
#include "core/storage/storage_factory.h"
#include "core/storage/storage_file_helper.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "platform/media/video_player.h"
#include "platform/ui/controls/alert.h"
#include "screens/contents/issue_toc_protocol.h"
#include "screens/reader/article_page_scroller.h"
#include "screens/webcontent/html_game_controller.h"
#include "ui/media/movie_player_view_controller.h"
#include "ui/media/window_view.h"

#include <QFile>

namespace lumora {
namespace {

class CommandJourney : public JourneyOnDevice {
protected:
    // Small issues keep the downloads short.
    CommandJourney()
        : JourneyOnDevice({.issueCount = 3, .articleCount = 3})
    {
    }

    // Returns what the app reported to the system.
    QString carryOut(const QString& command)
    {
        const QString finished = "Finished the push: ";
        const qsizetype before = log.text().count(finished);
        pushCommand(command);
        waitFor("the end of " + command, [&] { return log.text().count(finished) > before; });
        EXPECT_EQ(log.text().count(finished), before + 1) << qPrintable(command);
        return log.text().section(finished, -1).section('\n', 0, 0);
    }

    // Returns once the reader shows it.
    void waitForArticle(const QString& articleId)
    {
        bool isShown = false;
        Lifetime waiting;
        waitForScreen<QELArticlePageScroller>()->displayArticleWithId(articleId)
            | subscribe(waiting, nullptr, {}, [&] { isShown = true; });
        waitFor("the article " + articleId, [&] { return isShown; });
    }
};
LUMORA_RUN_ON_BOTH_DEVICES(CommandJourney);

TEST_P(CommandJourney, PushesSynchroniseDownloadAndRemoveContent)
{
    const QString issueId = newsstand.issueIds(sample::food).last();
    const auto isStored = [&](const char* folder) {
        return QELStorageFileHelper::pathForIssueJson(sample::food, issueId, StorageLocation::forFolder(folder))
            .exists();
    };

    // A push waits for the first configuration.
    newsstand.addFault({.pattern = "/configurations/", .kind = NewsstandFault::Kind::Hold});
    launch();
    pushCommand("add-issue:food|" + issueId);
    EXPECT_FALSE(log.contains("Finished the push"));
    newsstand.clearFaults();
    const OfflineItemPtr item = QELStatusService::offlineItemForIssueId(issueId, sample::food);
    waitFor("the download", [&] { return item->status.get() == OfflineStatus::Downloaded; });
    waitForFirstScreen();

    for (const QString& idle :
        QStringList{"", "CLEAR-ALL", "abort-downloading", "clear-data", "sync-pub", "sync-pub:..",
            "remove-issue:food:" + issueId, "remove-issue:food|../food/" + issueId, "add-issue:.|x", "clear-cache"}) {
        EXPECT_EQ(carryOut(idle), "no data") << qPrintable(idle);
        EXPECT_TRUE(isStored(kOfflineFolderName)) << qPrintable(idle);
    }
    EXPECT_FALSE(QELStatusService::shouldBeOfflineIssueId("x", "."));

    const auto factory = QELStorageFactory::instance();
    EXPECT_EQ(carryOut("reset-storage-factory"), "no data");
    EXPECT_NE(QELStorageFactory::instance(), factory);

    EXPECT_EQ(carryOut("remove-issue:food|" + issueId), "no data");
    waitFor(
        "the issue to move to the cache", [&] { return isStored(kTempFolderName) && !isStored(kOfflineFolderName); });
    EXPECT_EQ(carryOut("clear-cache"), "no data");
    EXPECT_FALSE(isStored(kTempFolderName));

    const QString newIssueId = newsstand.publishIssue(sample::travel);
    EXPECT_EQ(carryOut("sync-pub:travel"), "new data");
    QFile publication(QELStorageFileHelper::pathForPublicationJson(sample::travel, {}).toString());
    EXPECT_TRUE(publication.open(QFile::ReadOnly) && publication.readAll().contains(newIssueId.toUtf8()));
    newsstand.addFault({.pattern = "/publications/travel"});
    EXPECT_EQ(carryOut("sync-pub:travel"), "failed");
}

TEST_P(CommandJourney, TheAppGoesOnAfterAllContentIsDeletedEvenWithTheServerDownForAWhile)
{
    launchToFirstScreen();
    waitFor("the bundles",
        [] { return QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get(); });
    newsstand.stop();
    EXPECT_EQ(carryOut("clear-all"), "no data");
    EXPECT_FALSE(QELStorageFileHelper::pathForIntegrationIndexFile().exists());
    EXPECT_FALSE(QELFavoriteService::instance().favoritesAvailableOffline());
    waitFor("the reload to fail", [] { return QELConfigurationManager::instance()->loadError.get().has_value(); });
    chooseMenuItem("Utgavearkiv");

    ASSERT_TRUE(newsstand.start());
    waitFor("the bundles to return", [] { return QELStorageFileHelper::pathForIntegrationIndexFile().exists(); });
    const QString issueId = newsstand.latestIssueId();
    const QString articleId = newsstand.articles(issueId)[1].id;
    open("lumora://open/publication/daily/issue/" + issueId + "/article/" + articleId);
    waitForArticle(articleId);
    screenshot("article");
    EXPECT_EQ(root().pushStack().size(), 2u);
}

TEST_P(CommandJourney, AddressesOpenArticlesAndGamesButNothingUnsafe)
{
    const QString articleId = newsstand.articles(newsstand.latestIssueId()).first().id;
    // An address that comes during the splash waits for the first screen.
    launch();
    open("lumora://open/article/" + articleId);
    waitForArticle(articleId);
    open("app://open/article/" + articleId);
    EXPECT_EQ(root().activeModals().size(), 1u);
    // The tablet's reader hides its top bar until the page is tapped.
    if (isTablet())
        ui().tap({700, 130});
    tapLeftBarButton();
    waitFor("the article to close", [] { return root().activeModals().empty(); });

    for (const char* refused : {"open/site/url", "open/site/url?url=file%3A%2F%2F%2Fetc%2Fpasswd",
             "open/game/url?url=javascript%3Aalert(1)", "open/video/url?url=%2Fetc%2Fpasswd", "open/video/url",
             "open/article/..", "open/article/a%2Fb", "open/article/a%00b", "open/article/3/extra",
             "open/publication/%2E%2E/issue/1", "open/publication/daily/issue/1/article/."}) {
        open(QString("lumora://") + refused);
        EXPECT_EQ(root().topVisibleController(), root().rootController()) << refused;
        EXPECT_FALSE(ui().find<HXWindowView>()) << refused;
    }

    // A push takes the reader somewhere only when they are not using the app.
    const QJsonObject game{
        {"urlapi", "lumora://open/game/url?title=Ord%2520kjeden&url=" + percentEscaped(newsstand.gameUrl())}};
    push(game);
    EXPECT_TRUE(root().activeModals().empty());
    event(SystemEvent::Background);
    push(game);
    event(SystemEvent::Foreground);
    EXPECT_EQ(waitForScreen<QELHTMLGameController>()->title(), "Ord kjeden");
}

TEST_P(CommandJourney, AnArticleThatCouldNotBeFetchedComesOnReload)
{
    launchToFirstScreen();
    waitFor("the bundles",
        [] { return QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get(); });
    const QString articleId = newsstand.articles(newsstand.issueIds().last()).last().id;
    newsstand.stop();
    open("lumora://open/article/" + articleId);
    waitForText("Nettverksfeil");
    screenshot("failed");

    ASSERT_TRUE(newsstand.start());
    tapView("reload");
    waitForArticle(articleId);
}

TEST_P(CommandJourney, AFilmPlaysUntilItIsClosedOrEndsAndNeedsTheNetwork)
{
    launchToFirstScreen();
    const QString address = "lumora://open/video/url?url=" + percentEscaped(newsstand.videoUrl());
    const auto startFilm = [&](const QString& options, OrientationMask expected) {
        open(address + options);
        const auto windowView = waitFor("the player", [&] { return ui().find<HXWindowView>(); });
        EXPECT_EQ(windowView->supportedInterfaceOrientations(), expected);
        EXPECT_TRUE(Application::shared().isStatusBarHidden());
        const auto player = std::static_pointer_cast<HXMoviePlayerViewController>(windowView->controller());
        waitFor("the film to play", [&] { return player->player().position.get() > 0.5; });
        return player;
    };
    const auto waitUntilClosed = [&] {
        waitFor("the player to leave",
            [] { return !HXWindowView::firstActiveWindowViewPassingTest([](auto&) { return true; }); });
        EXPECT_FALSE(Application::shared().isStatusBarHidden());
    };

    startFilm({}, isTablet() ? kAllOrientations : InterfaceOrientation::LandscapeLeft)->player().pause();
    screenshot("film");
    tapText("Ferdig");
    waitUntilClosed();

    const auto second = startFilm("&orientation=16", InterfaceOrientation::LandscapeLeft);
    second->player().seek(second->player().duration.get() - 0.5);
    waitUntilClosed();

    event(SystemEvent::Offline);
    open(address);
    open(address);
    waitForText("Du må være online for å se video.");
    tapText("OK");
    waitFor("the one alert to close", [] { return !Alert::current(); });
    EXPECT_FALSE(ui().find<HXWindowView>());
}

} // namespace
} // namespace lumora
