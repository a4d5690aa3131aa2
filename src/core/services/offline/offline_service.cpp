#include "core/services/offline/offline_service.h"

#include "core/services/issue_service.h"
#include "core/services/offline/asset_step.h"
#include "core/services/offline/offline_run.h"
#include "core/services/offline/status_service.h"
#include "core/services/publication_service.h"
#include "core/storage/offline_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr int kMaximumAutomaticRetries = 3;

void onDownloadQueue(const Task& work) { QELURLSessionManager::delegateQueue().sync(work); }

bool areUsableIds(const QString& issueId, const QString& pubId)
{
    const bool areSafe = StoragePath::isSafeComponent(issueId) && StoragePath::isSafeComponent(pubId);
    if (!areSafe)
        LOG_WARNING("[OffServ] Refused the ids of issue: %@ pub: %@", issueId, pubId);
    return areSafe;
}

// The run that is under way. What is left of runs whose issue is no longer to be kept is dropped.
std::optional<OfflineRun> currentRun()
{
    while (const auto row = QELTransferStorage::listCurrentIssueTransfer()) {
        const OfflineRun run({row->issueId, row->pubId});
        if (QELStatusService::shouldBeOfflineIssueId(row->issueId, row->pubId))
            return run;
        run.abandon();
        if (run.exists())
            break; // The database cannot be written.
    }
    return std::nullopt;
}

void queueIssue(const QString& issueId, const QString& pubId)
{
    QELStatusService::setOfflineItemMoveToOfflineForIssueId(issueId, pubId);
    if (!QELStorageFactory::offlineStorage()->offlineItem(pubId, issueId))
        return; // The database cannot be written.
    // An issue that is available stays so while it waits to be checked again.
    const OfflineStatus status = QELStatusService::offlineItemForIssueId(issueId, pubId)->status.get();
    if (status != OfflineStatus::Queued && status != OfflineStatus::Downloaded)
        QELStatusService::updateOfflineItemToStatus(OfflineStatus::Queued, issueId, pubId);
    QELIssueService::copyToOfflineIssueId(issueId, pubId);
    QELTransferStorage::removeAllTransferData(issueId, pubId);
}

} // namespace

std::shared_ptr<QELOfflineService> QELOfflineService::instance()
{
    return QELStorageFactory::instance()->offlineService<QELOfflineService>(
        [] { return std::make_shared<QELOfflineService>(); });
}

bool QELOfflineService::autoDownloadForPublicationId(const QString& publicationId) const
{
    return QELStorageFactory::offlineStorage()->autoDownload(publicationId);
}

void QELOfflineService::setAutoDownload(bool isOn, const QString& publicationId)
{
    QELStorageFactory::offlineStorage()->setAutoDownload(isOn, publicationId);
    QELPublicationService::processPublicationWithId(publicationId);
}

void QELOfflineService::addToOfflineIssueId(const QString& issueId, const QString& pubId)
{
    LOG_INFO("[OffServ] Add issue to offline if not already in progress. Issue: %@ pub: %@", issueId, pubId);
    if (!areUsableIds(issueId, pubId))
        return;

    const OfflineRun run({issueId, pubId});
    onDownloadQueue([&] {
        if (currentRun() != run)
            queueIssue(issueId, pubId);
    });
    continueQueue(run);
}

void QELOfflineService::removeFromOfflineIssueId(const QString& issueId, const QString& pubId)
{
    if (!areUsableIds(issueId, pubId))
        return;

    const OfflineRun run({issueId, pubId});
    const bool wasRunning = QELURLSessionManager::delegateQueue().sync([&] {
        // The mark comes first, so that the next launch finishes a removal that is cut short.
        QELStatusService::updateOfflineItemToStatus(OfflineStatus::MovingToTemp, issueId, pubId);
        const bool isRunning = run.exists();
        run.abandon();
        QELIssueService::copyToTempIssueId(issueId, pubId);
        QELStatusService::setOfflineItemRemovedFromOfflineIssueId(issueId, pubId);
        return isRunning;
    });
    if (wasRunning)
        continueQueue(std::nullopt);
}

void QELOfflineService::forceRetryDownloadIssueId(const QString& issueId, const QString& pubId)
{
    if (!areUsableIds(issueId, pubId))
        return;

    onDownloadQueue([&] {
        if (!OfflineRun({issueId, pubId}).exists())
            QELStatusService::resetAutomaticRetryCounterAndQueueDownloadForIssueId(issueId, pubId);
    });
    addToOfflineIssueId(issueId, pubId);
}

void QELOfflineService::continueDownloadAtStartUp() { continueQueue(std::nullopt); }

void QELOfflineService::continueMoveToTemp()
{
    onDownloadQueue([this] {
        for (const OfflineItemPtr& item : QELStatusService::offlineItemsMovingToTemp())
            removeFromOfflineIssueId(item->issueId, item->pubId);
    });
}

void QELOfflineService::didDeleteAllContent()
{
    onDownloadQueue([] {
        AssetStep::forgetRequestedBatch();
        currentRun();
        QELStatusService::instance().resetItemCache();
    });
}

void QELOfflineService::didFinishDownloading(DownloadSession&, const DownloadTask& task, const QString& temporaryFile)
{
    const auto download = OfflineDownload::fromTask(task);
    if (download.isAnsweredOk())
        OfflineRun(download.issue).saveContent(download, temporaryFile, task);
}

void QELOfflineService::didComplete(DownloadSession&, const DownloadTask& task, const std::optional<Error>& error)
{
    if (error && isUrlError(*error, UrlError::Cancelled))
        return;
    const auto download = OfflineDownload::fromTask(task);
    const OfflineRun run(download.issue);
    run.didComplete(download, error);
    continueRun(run, download);
}

void QELOfflineService::didStoreAsset(const OfflineDownload& download, bool isStored)
{
    const OfflineRun run(download.issue);
    if (AssetStep(download.issue).didStore(download, isStored))
        continueRun(run, download);
}

void QELOfflineService::continueRun(const OfflineRun& run, const OfflineDownload& download)
{
    // A step or a batch cannot be over while one of its tasks or stores is left, and asking the database is not free.
    const auto isIdle = [] { return !QELURLSessionManager::hasUncompletedTasks() && !AssetStep::isStoring(); };
    if (!isIdle() || !run.exists())
        return;
    // A run whose rows take no writes, as on a full disk, would fetch the same files again and again, or wait for
    // ever. It ends here, and what the record holds of it is taken up at the next launch.
    if (!run.canRecord()) {
        LOG_ERROR("[OffService] The download of issue %@ could not record its files", download.issue.issueId);
        std::ignore = run.end();
        return;
    }
    // With nothing left to fetch, a run that still waits has rows whose tasks were lost: its step is tried again.
    RunState state = run.triggerNextStepIfCurrentStepIsCompleted();
    if (state == RunState::Running && isIdle()) {
        state = run.restartCurrentStep();
        if (state == RunState::Running && isIdle())
            state = run.end();
    }
    if (state == RunState::Ended)
        startTransferOfNextItemInQueue();
}

void QELOfflineService::didFinishEvents(DownloadSession& session)
{
    if (const Task handler = QELURLSessionManager::instance().takeSessionCompletionHandler(session.identifier())) {
        LOG_INFO("************** Will call completion handler - id: %@ **************", session.identifier());
        handler();
    }
}

// Sees to it that something is being downloaded, if anything is to be. Requests need the configuration's endpoints.
void QELOfflineService::continueQueue(std::optional<OfflineRun> firstChoice)
{
    // The decision may come after a reset of the storage factory has let go of this service.
    const auto decide = [self = shared_from_this(), firstChoice](bool hasTasks) {
        const bool hasPendingTasks = hasTasks || AssetStep::isStoring();
        const QString rule(126, '=');
        LOG_INFO(rule);
        auto state = RunState::Ended;
        if (const auto run = currentRun()) {
            LOG_INFO("Check if current download should be triggered, or whether it is already in progress.");
            LOG_INFO("Session has unfinished tasks: %@", hasPendingTasks ? "YES" : "NO");
            state = hasPendingTasks ? RunState::Running : run->restartCurrentStep();
        } else if (firstChoice && firstChoice->isWanted()) {
            state = firstChoice->start();
        }
        if (state == RunState::Ended)
            self->startTransferOfNextItemInQueue();
        LOG_INFO(rule);
    };
    QELConfigurationManager::instance()->configurationSignal() | take(1)
        | subscribeDetached([decide] { QELURLSessionManager::sessionsHaveUncompletedTasks(decide); });
}

void QELOfflineService::startTransferOfNextItemInQueue()
{
    for (const OfflineItemPtr& item : QELStorageFactory::offlineStorage()->listOfflineItemsThatShouldBeDownloaded()) {
        if (item->numberOfAutomaticRetries >= kMaximumAutomaticRetries)
            QELStatusService::updateOfflineItemToStatus(OfflineStatus::Failed, item->issueId, item->pubId);
        else if (OfflineRun({item->issueId, item->pubId}).start() == RunState::Running)
            return;
    }
}

} // namespace lumora
