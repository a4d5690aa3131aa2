/*
 * Measures the stored trees and keeps the cache within bounds. startMonitoringDiskUsage() puts a
 * timer and a delayed reaction to app activation on one serial queue; both run checkDiskUsage(),
 * which compares the sizes with fixed limits. Too large a cache is purged in numbered passes until
 * it is down to a lower mark or the passes have reached the present. Too large an offline tree is
 * only logged.
 */
#include "core/storage/system_manager.h"

#include "core/foundation/diagnostics.h"
#include "core/storage/cache_purge_service.h"
#include "core/storage/file_operations.h"
#include "core/storage/storage_file_helper.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

#include <QStorageInfo>

namespace lumora {

namespace {

constexpr quint64 kMebibyte = 1024 * 1024;
constexpr double kCacheLimit = 200 * kMebibyte;
constexpr quint64 kDocumentsLimit = 500 * kMebibyte;
// Purging well below the limit keeps a cache that hovers near it from being purged at every check.
constexpr double kPurgeMarginPercent = 25;
constexpr double kActivationDelaySeconds = 60;

// Asking for the base also creates it, so the volume queries below get a folder that exists.
StoragePath documentsBase() { return QELStorageFileHelper::pathForBaseDirectory(StorageBase::Permanent); }

Signal<quint64> measuredOnSubscription(quint64 (*measure)())
{
    // Without defer() the tree would be walked as soon as the signal is made, on the thread that
    // makes it, and later subscribers would get an old size.
    return Signal<quint64>::defer([measure] { return Signal<quint64>::just(measure()); });
}

// Offline issues are the reader's own choice, so their size leads to no action.
void checkDiskUsage()
{
    if (QELSystemManager::cacheFolderIsBeyondThreshold())
        QELSystemManager::deleteIssuesUntilCacheFolderSizeIsBelowThreshold();
    if (QELSystemManager::offlineFolderIsBeyondThreshold())
        LOG_VERBOSE("The offline content takes more than %i MiB", kDocumentsLimit / kMebibyte);
}

} // namespace

double QELSystemHelper::freeSpaceOnDevice()
{
    return double(QStorageInfo(documentsBase().toString()).bytesAvailable());
}

double QELSystemHelper::totalSpaceOnDevice() { return double(QStorageInfo(documentsBase().toString()).bytesTotal()); }

quint64 QELSystemHelper::cacheFolderSize()
{
    return files::folderSize(QELStorageFileHelper::pathForBaseDirectory(StorageBase::Temporary) / kTempFolderName);
}

quint64 QELSystemHelper::qelDocumentsFolderSize() { return files::folderSize(documentsBase()); }

// The favourites lie in neither tree, so they are not counted.
quint64 QELSystemHelper::totalQELSize() { return cacheFolderSize() + qelDocumentsFolderSize(); }

quint64 QELSystemHelper::folderSize(const QString& path) { return files::folderSize(StoragePath(path)); }

Signal<quint64> QELSystemHelper::cacheFolderSizeAsync() { return measuredOnSubscription(cacheFolderSize); }

Signal<quint64> QELSystemHelper::qelDocumentsFolderSizeAsync()
{
    return measuredOnSubscription(qelDocumentsFolderSize);
}

Signal<quint64> QELSystemHelper::totalQELDataUsage() { return measuredOnSubscription(totalQELSize); }

QELSystemManager& QELSystemManager::sharedInstance() { return neverDestroyed<QELSystemManager>(); }

void QELSystemManager::startMonitoringDiskUsage()
{
    // The delay ends on m_checkQueue, which keeps the tree walk off the main thread. As that queue
    // is serial, this check and the timer's cannot overlap.
    kApplicationDidBecomeActiveNotification.signal() | delay(kActivationDelaySeconds, m_checkQueue)
        | subscribe(m_lifetime, [] { checkDiskUsage(); });
    m_lifetime.add(m_checkQueue.every(checkDiskIntervalInMinutes * 60, checkDiskUsage));
}

bool QELSystemManager::cacheFolderIBeyondThresholdWithPercent(double percent)
{
    // With 25 percent the mark is 200 - 50 = 150 MiB: a cache of 160 MiB is beyond it, but not
    // beyond the limit itself.
    return double(QELSystemHelper::cacheFolderSize()) > kCacheLimit - kCacheLimit * percent / 100;
}

bool QELSystemManager::offlineFolderIsBeyondThreshold()
{
    return QELSystemHelper::qelDocumentsFolderSize() > kDocumentsLimit;
}

void QELSystemManager::deleteIssuesUntilCacheFolderSizeIsBelowThreshold()
{
    auto allPasses = HXExecutionTime::start("Delete_operation_all");
    // The size is measured anew before each pass, so the loop stops as soon as enough is gone.
    for (int iteration = 0; cacheFolderIBeyondThresholdWithPercent(kPurgeMarginPercent); ++iteration) {
        auto pass = HXExecutionTime::start("Delete_operation");
        QELCachePurgeService::purgeOldDataFromCache(iteration);
        pass.end();
        // A pass that frees nothing proves little, since a later one reaches more recent issues. But some files are
        // never purged, so the size alone may never end this.
        if (QELCachePurgeService::hasReachedThePresent(iteration))
            break;
    }
    // Runs once after the passes, even if the loop made none.
    QELCachePurgeService::cleanUpAssets();
    allPasses.end();
}

QDateTime QELSystemManager::dateFromString(const QString& text)
{
    // Where a clock change skips midnight, startOfDay() gives the first moment of that day.
    return QDate::fromString(text, u"yyyy-MM-dd").startOfDay();
}

} // namespace lumora
