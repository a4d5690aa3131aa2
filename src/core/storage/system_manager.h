// Measures how much room the stored content takes, and purges the cache when it has grown too large.
#pragma once

#include "platform/base/queue.h"
#include "platform/reactive/signal.h"

#include <QDateTime>

namespace lumora {

// All in bytes. The folder sizes walk whole trees, so keep them off the main thread.
struct QELSystemHelper {
    static double freeSpaceOnDevice();
    static double totalSpaceOnDevice();

    static quint64 cacheFolderSize();
    static quint64 qelDocumentsFolderSize();
    static quint64 totalQELSize();
    static quint64 folderSize(const QString& path);

    // Each measures on the thread that subscribes, sends the size and completes.
    static Signal<quint64> cacheFolderSizeAsync();
    static Signal<quint64> qelDocumentsFolderSizeAsync();
    static Signal<quint64> totalQELDataUsage();
};

class QELSystemManager final {
public:
    static constexpr int checkDiskIntervalInMinutes = 5;

    static QELSystemManager& sharedInstance();

    // Checks in the background every five minutes, and a minute after each time the app has become active.
    void startMonitoringDiskUsage();

    // Whether the cache is larger than its limit of 200 MiB, less that many percent.
    static bool cacheFolderIBeyondThresholdWithPercent(double percent);
    static bool cacheFolderIsBeyondThreshold() { return cacheFolderIBeyondThresholdWithPercent(0); }
    static bool offlineFolderIsBeyondThreshold();
    // Purges down to three quarters of the limit, or as far as purging can go.
    static void deleteIssuesUntilCacheFolderSizeIsBelowThreshold();

    // Midnight, local time, of a "yyyy-MM-dd" text; invalid for any other.
    static QDateTime dateFromString(const QString&);

private:
    const Queue m_checkQueue = Queue::serial(QStringLiteral("no.qel.systemManager.disk"));
    Lifetime m_lifetime;
};

} // namespace lumora
