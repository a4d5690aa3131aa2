// The offline state of one issue.
#pragma once

#include "core/foundation/progress.h"

#include <atomic>

namespace lumora {

// The numbers are stored in the offline database.
enum class OfflineStatus {
    None = 0,
    Queued = 1,
    Downloading = 2,
    MovingToTemp = 3,
    Downloaded = 4,
    Failed = 5,
    ReadyToDownload = 6,
    NotOffline = 7,
};

struct QELOfflineItem;
using OfflineItemPtr = std::shared_ptr<QELOfflineItem>;

// The status, the progress and the retries may change on any thread. Set the rest before the item is shared.
struct QELOfflineItem {
    // A new item whose progress object has 1000 units.
    static OfflineItemPtr offlineItemForPubId(const QString& pubId, const QString& issueId);

    QString pubId;
    QString issueId;
    bool newError = false;
    Property<OfflineStatus> status;
    std::atomic<double> progressValue = 0; // The fraction that the database holds.
    int errorType = 0;
    QString errorMessage;
    std::atomic<int> numberOfAutomaticRetries = 0;
    ProgressPtr progressObject; // The live progress.

    bool shouldUseOfflineStorage() const;
    bool isInProgress() const { return status.get() == OfflineStatus::Downloading; }
    bool isReadyToDownload() const;
};

} // namespace lumora
