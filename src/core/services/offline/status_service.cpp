/*
 * Keeps one shared item for each issue that has been asked for, filled from the issue's offline
 * row and the row of its running download. The static calls change that item together with its
 * row, and a subscription writes its progress back while it is in progress. m_mutex guards the map
 * and an item's first fill; later changes are made without it.
 */
#include "core/services/offline/status_service.h"

#include "core/storage/offline_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// The scale of a progress that is known only as a stored fraction.
constexpr int kStoredProgressUnits = 1000;

// The total goes first: from 0 of 0 to 40 of 80, observers then pass through 0 of 80 and not 40 of
// 0.
void setUnits(Progress& progress, qint64 completed, qint64 total)
{
    progress.setTotalUnitCount(total);
    progress.setCompletedUnitCount(completed);
}

void fillFromDatabase(QELOfflineItem& item)
{
    const OfflineItemPtr row = QELStorageFactory::offlineStorage()->offlineItem(item.pubId, item.issueId);
    item.progressValue = row ? row->progressValue.load() : 0;
    item.numberOfAutomaticRetries = row ? row->numberOfAutomaticRetries.load() : 0;
    item.status.setIfChanged(row ? row->status.get() : OfflineStatus::NotOffline);

    // A run has real file counts; without one, a stored fraction of 0.25 becomes 250 of 1000.
    if (const auto run = QELTransferStorage::issueTransfer(item.pubId, item.issueId))
        setUnits(*item.progressObject, run->completedCount, run->totalCount);
    else
        setUnits(*item.progressObject, qint64(item.progressValue * kStoredProgressUnits), kStoredProgressUnits);
}

} // namespace

QELStatusService& QELStatusService::instance() { return neverDestroyed<QELStatusService>(); }

OfflineItemPtr QELStatusService::offlineItemForIssueId(const QString& issueId, const QString& pubId)
{
    QELStatusService& service = instance();
    const std::lock_guard lock(service.m_mutex);
    // The lock is held until a new item is filled, so two threads asking at once get one object. A
    // thread cannot take std::mutex twice, so nothing called here may ask for an item.
    OfflineItemPtr& item = service.m_itemCache[{issueId, pubId}];
    if (!item) {
        item = QELOfflineItem::offlineItemForPubId(pubId, issueId);
        fillFromDatabase(*item);
        // A write for every file would cost as much as storing the file, and views show whole percents.
        item->progressObject->fractionCompleted().signal()
            | distinctUntilChanged([](double a, double b) { return int(a * 100) == int(b * 100); })
            | subscribe(service.m_lifetime, [&cached = *item](double fraction) {
                  // The reference stays valid because entries are never taken out of m_itemCache.
                  if (cached.isInProgress())
                      QELStorageFactory::offlineStorage()->updateProgress(fraction, cached.issueId, cached.pubId);
              });
    }
    return item;
}

bool QELStatusService::shouldBeOfflineIssueId(const QString& issueId, const QString& publicationId)
{
    return QELStorageFactory::instance()->shouldBeOffline(issueId, publicationId);
}

void QELStatusService::resetItemCache()
{
    // On the queue that changes the items, so that an older row cannot overwrite a newer status.
    QELURLSessionManager::delegateQueue().sync([this] {
        // Only the copying is locked. Filling changes statuses, and an observer that then asked
        // for an item would wait forever for a mutex its own thread holds.
        std::unique_lock lock(m_mutex);
        const auto items = m_itemCache;
        lock.unlock();
        for (const auto& [key, item] : items)
            fillFromDatabase(*item);
    });
}

void QELStatusService::setOfflineItemMoveToOfflineForIssueId(const QString& issueId, const QString& pubId)
{
    const auto database = QELStorageFactory::offlineStorage();
    if (database->offlineItem(pubId, issueId))
        return;

    // The row is queued from the start: one that a crash left in any other status would never be downloaded.
    const auto row = QELOfflineItem::offlineItemForPubId(pubId, issueId);
    row->status.set(OfflineStatus::Queued);
    // If the insert fails, the shared item is left alone, so views show no queued issue that was
    // not stored.
    if (const auto inserted = database->insertOfflineItem(*row); !inserted)
        LOG_ERROR("Could not queue issue %@ for offline reading: %@", issueId, inserted.error());
    else
        updateOfflineItemToStatus(OfflineStatus::Queued, issueId, pubId);
}

void QELStatusService::updateOfflineItemToStatus(OfflineStatus status, const QString& issueId, const QString& pubId)
{
    const OfflineItemPtr item = offlineItemForIssueId(issueId, pubId);
    // The subscription writes only when the whole percent changes, so at 45.7 percent the row
    // could still hold about 0.45 without this.
    QELStorageFactory::offlineStorage()->updateOfflineItemToStatus(
        status, item->progressObject->fractionCompleted().get(), issueId, pubId);
    item->status.set(status);
}

void QELStatusService::resetOfflineProgressForIssueId(const QString& issueId, const QString& pubId)
{
    setUnits(*offlineItemForIssueId(issueId, pubId)->progressObject, 0, 0);
}

void QELStatusService::setOfflineItemRemovedFromOfflineIssueId(const QString& issueId, const QString& pubId)
{
    const OfflineItemPtr item = offlineItemForIssueId(issueId, pubId);
    std::ignore = QELStorageFactory::offlineStorage()->removeOfflineItem(pubId, issueId);
    setUnits(*item->progressObject, 0, 0);
    item->progressValue = 0;
    item->numberOfAutomaticRetries = 0;
    // Comes last, so that whoever reacts to it finds the counts and retries at zero.
    item->status.set(OfflineStatus::NotOffline);
}

void QELStatusService::resetAutomaticRetryCounterAndQueueDownloadForIssueId(
    const QString& issueId, const QString& pubId)
{
    // The old row must go first, because queueing returns early when it finds one, whatever its
    // status.
    setOfflineItemRemovedFromOfflineIssueId(issueId, pubId);
    setOfflineItemMoveToOfflineForIssueId(issueId, pubId);
    LOG_VERBOSE("Number of retries: %u", offlineItemForIssueId(issueId, pubId)->numberOfAutomaticRetries.load());
}

std::vector<OfflineItemPtr> QELStatusService::offlineItemsMovingToTemp()
{
    return QELStorageFactory::offlineStorage()->listOfflineItemsWithStatus(OfflineStatus::MovingToTemp);
}

} // namespace lumora
