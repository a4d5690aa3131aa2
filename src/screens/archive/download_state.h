// What a cover says about its issue's offline copy.
#pragma once

#include "core/storage/offline_item.h"
#include "platform/base/color.h"

namespace lumora {

enum class QELIssueGroupViewDownloadState {
    None = 0,
    Waiting = 1,
    Downloading = 2,
    AvailableOffline = 3,
    Failed = 4,
    // Waiting or downloading, while the network holds downloads back.
    Paused = 5,
};

// Also asks the download sessions whether they are stopped.
QELIssueGroupViewDownloadState mapToDownloadState(OfflineStatus);

// The article count, followed by the state where that has a text.
QString infoTextForDownloadState(int numberOfArticles, QELIssueGroupViewDownloadState);

// Red after a failure, orange while paused, otherwise blue.
Color progressColorForDownloadState(QELIssueGroupViewDownloadState);

} // namespace lumora
