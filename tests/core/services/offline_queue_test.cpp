// Adding, removing and retrying issues, and which of them is downloaded when.

#include "core/services/favorites/favorite_service.h"
#include "core/services/publication_service.h"
#include "core/storage/offline_storage.h"
#include "core/webservices/configuration/configuration.h"
#include "core/webservices/url_session_manager.h"
#include "offline_fixture.h"
#include "support/log_capture.h"

namespace lumora {

using enum OfflineStatus;

class OfflineQueue : public OfflineTest {
protected:
    // Leaves the issue's download waiting for its articles.
    void startAndHold(const QString& issueId)
    {
        newsstand.addFault({.pattern = kArticles, .kind = Fault::Hold});
        add(issueId);
        ASSERT_TRUE(waitForRequests(kArticles));
    }
};

TEST_F(OfflineQueue, IssuesAddedInARowRunOneAtATimeAndEachOnlyOnce)
{
    const Recorder second(QELStatusService::offlineItemForIssueId(issueId(1), sample::daily)->status.signal());
    newsstand.addFault({.pattern = kArticles, .kind = Fault::Hold});
    for (const int index : {0, 1, 2})
        add(issueId(index));
    ASSERT_TRUE(waitForRequests(kArticles));

    add(issueId(0));
    service()->forceRetryDownloadIssueId(issueId(0), sample::daily);
    service()->continueDownloadAtStartUp();
    settle();
    EXPECT_EQ(statusOf(issueId(0)), Downloading);
    EXPECT_EQ(statusOf(issueId(1)), Queued);
    EXPECT_EQ(newsstand.requestCount(kIssues), 1);

    newsstand.clearFaults();
    for (const int index : {0, 1, 2})
        EXPECT_EQ(awaitDownload(issueId(index)), Downloaded);
    EXPECT_EQ(newsstand.requestCount(kIssues), 3);
    EXPECT_EQ(newsstand.requestCount(kArticles), 9);
    EXPECT_EQ(second.values(), (std::vector{NotOffline, Queued, Downloading, Downloaded}));
}

TEST_F(OfflineQueue, RemovingTheRunningIssueStartsTheNext)
{
    startAndHold(issueId(0));
    add(issueId(1));

    remove(issueId(0));
    newsstand.clearFaults();

    EXPECT_EQ(awaitDownload(issueId(1)), Downloaded);
    EXPECT_EQ(missingFiles(issueId(1)), QStringList());
    EXPECT_EQ(statusOf(issueId(0)), NotOffline);
    EXPECT_FALSE(offlineStore().isIssueFolderInStorage(sample::daily, issueId(0)));
    EXPECT_TRUE(tempStore().loadIssue(sample::daily, issueId(0)));
}

TEST_F(OfflineQueue, AFailedIssueThatIsAddedDuringAnotherRunJoinsTheQueue)
{
    newsstand.addFault({.pattern = kIssues, .kind = Fault::ServerError, .times = 3});
    ASSERT_EQ(download(issueId(0)), Failed);
    EXPECT_EQ(newsstand.requestCount(kIssues), 3);

    startAndHold(issueId(1));
    add(issueId(0));
    EXPECT_EQ(statusOf(issueId(0)), Queued);
    newsstand.clearFaults();
    EXPECT_EQ(awaitDownload(issueId(0)), Downloaded);
}

TEST_F(OfflineQueue, AddingAndRemovingNeverLoseTheOnlyCopy)
{
    ASSERT_TRUE(lastValue(QELIssueService::instance().localOrRemoteIssueId(issueId(1), sample::daily)));
    remove(issueId(1));
    EXPECT_TRUE(tempStore().loadIssue(sample::daily, issueId(1)));

    ASSERT_EQ(download(issueId(0)), Downloaded);
    ASSERT_TRUE(tempStore().saveIssue("{}", {}, sample::daily, issueId(0)));
    newsstand.addFault({.kind = Fault::ServerError});
    EXPECT_EQ(download(issueId(0)), Downloaded);
    EXPECT_EQ(missingFiles(issueId(0)), QStringList());
}

TEST_F(OfflineQueue, IdsThatCouldNameAnotherFolderAreRefused)
{
    ASSERT_EQ(download(issueId()), Downloaded);
    const LogCapture quiet;
    for (const QString id : {"", ".", "..", "../issues", "a/b"}) {
        add(id);
        EXPECT_EQ(statusOf(id), NotOffline) << id.toStdString();
        remove(id);
        service()->removeFromOfflineIssueId(issueId(), id);
    }
    EXPECT_EQ(missingFiles(issueId()), QStringList());
}

TEST_F(OfflineQueue, ALaunchSkipsWornOutItemsAndFinishesRemovals)
{
    ASSERT_EQ(download(issueId(2)), Downloaded);
    const auto database = QELStorageFactory::offlineStorage();
    database->updateOfflineItemStatus(MovingToTemp, issueId(2), sample::daily);
    for (const int index : {0, 1}) {
        const auto row = QELOfflineItem::offlineItemForPubId(sample::daily, issueId(index));
        row->numberOfAutomaticRetries = index == 0 ? 3 : 0;
        ASSERT_TRUE(database->insertOfflineItem(*row));
    }

    service()->continueDownloadAtStartUp();
    service()->continueMoveToTemp();

    EXPECT_EQ(awaitDownload(issueId(1)), Downloaded);
    EXPECT_EQ(statusOf(issueId(0)), Failed);
    EXPECT_EQ(statusOf(issueId(2)), NotOffline);
    EXPECT_TRUE(tempStore().loadIssue(sample::daily, issueId(2)));

    service()->forceRetryDownloadIssueId(issueId(0), sample::daily);
    EXPECT_EQ(awaitDownload(issueId(0)), Downloaded);
}

TEST_F(OfflineQueue, DeletingAllContentDropsTheRunAndTellsTheViews)
{
    ASSERT_EQ(download(issueId(1)), Downloaded);
    const OfflineItemPtr shown = QELStatusService::offlineItemForIssueId(issueId(1), sample::daily);
    newsstand.clearRequests();
    startAndHold(issueId(0));

    QELStorageFileHelper::deleteAllContent();
    newsstand.clearFaults();

    EXPECT_EQ(shown->status.get(), NotOffline);
    EXPECT_EQ(statusOf(issueId(0)), NotOffline);
    EXPECT_FALSE(QELTransferStorage::listCurrentIssueTransfer());
    EXPECT_EQ(download(issueId(2)), Downloaded);
    EXPECT_EQ(offlineStore().listIssues(sample::daily), QStringList{issueId(2)});
}

// As the push "reset-storage-factory" does it. The sessions still report to the service that they were given.
TEST_F(OfflineQueue, AResetOfTheStorageFactoryGivesANewServiceAndTheDownloadsGoOn)
{
    const std::weak_ptr<QELOfflineService> before = service();
    startAndHold(issueId(0));
    add(issueId(1));

    QELStorageFactory::resetInstance();
    const auto after = service();
    EXPECT_NE(after, before.lock());
    EXPECT_EQ(service(), after);
    newsstand.clearFaults();

    EXPECT_EQ(awaitDownload(issueId(0)), Downloaded);
    EXPECT_EQ(awaitDownload(issueId(1)), Downloaded);
    EXPECT_EQ(download(issueId(2)), Downloaded);
    EXPECT_EQ(missingFiles(issueId(2)), QStringList());
}

TEST_F(OfflineQueue, AHeldItemFollowsItsDownloadAcrossACacheReset)
{
    const OfflineItemPtr shown = QELStatusService::offlineItemForIssueId(issueId(), sample::daily);
    startAndHold(issueId());
    const qint64 total = shown->progressObject->totalUnitCount();

    QELStatusService::instance().resetItemCache();
    EXPECT_EQ(shown->progressObject->totalUnitCount(), total);
    const Recorder progress(shown->progressObject->fractionCompleted().signal());
    newsstand.clearFaults();

    ASSERT_EQ(awaitDownload(issueId()), Downloaded);
    EXPECT_EQ(shown->status.get(), Downloaded);
    EXPECT_GT(progress.values().size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(progress.values()));
    EXPECT_EQ(progress.values().back(), 1);
    EXPECT_EQ(QELStorageFactory::offlineStorage()->offlineItem(sample::daily, issueId())->progressValue, 1);
}

TEST_F(OfflineQueue, ASessionsCompletionHandlerIsCalledOnce)
{
    const auto calls = std::make_shared<std::atomic<int>>();
    QELURLSessionManager::instance().setSessionCompletionHandler(
        QELURLSessionManager::downloadSession()->identifier(), [calls] { ++*calls; });
    for (const int index : {0, 1})
        ASSERT_EQ(download(issueId(index)), Downloaded);
    settle();
    EXPECT_EQ(*calls, 1);
}

TEST_F(OfflineQueue, AutomaticDownloadKeepsTheNewestIssuesAndTheFavourites)
{
    const auto window
        = QELPublicationOfflineConfiguration::offlineConfigurationForPubId(sample::daily)->maxAutoDownloaded;
    const auto sync = [] { lastValue(QELPublicationService::instance().remotePublicationWithId(sample::daily)); };
    const QString first = issueId(0);
    const QString favorite = issueId(4);
    sync();
    QELFavoriteService::instance().addFavorite(sample::daily, favorite);
    EXPECT_EQ(statusOf(first), NotOffline);

    service()->setAutoDownload(true, sample::daily);
    EXPECT_EQ(awaitDownload(first), Downloaded);

    for (int published = 0; published < window.value(); ++published) {
        EXPECT_EQ(statusOf(first), Downloaded);
        const QString newest = newsstand.publishIssue();
        sync();
        EXPECT_EQ(awaitDownload(newest), Downloaded);
    }
    EXPECT_EQ(statusOf(first), NotOffline);

    // A publication that has not changed is processed all the same.
    add(first);
    sync();
    EXPECT_EQ(statusOf(first), NotOffline);

    service()->setAutoDownload(false, sample::daily);
    EXPECT_EQ(offlineStore().listIssues(sample::daily), QStringList{favorite});
}

} // namespace lumora
