// The offline state of every issue, as items that views take once and then observe. Safe on any thread.
//
// An item's status and progress change on the download sessions' queue, so views deliver them to the main queue.
// Changes reach the database first and then the item.
#pragma once

#include "core/storage/offline_item.h"

#include <map>
#include <mutex>
#include <vector>

namespace lumora {

class QELStatusService final {
public:
    static QELStatusService& instance();

    // Always the same item for the same issue. One that is not kept offline has the status NotOffline.
    static OfflineItemPtr offlineItemForIssueId(const QString& issueId, const QString& pubId);
    // Whether the issue's files belong in the offline store.
    static bool shouldBeOfflineIssueId(const QString& issueId, const QString& publicationId);
    // Reads every item anew from the database. Those who hold one go on seeing its changes.
    void resetItemCache();

    // The rest is for the offline service.

    // Queues an issue that has no offline row; one that has keeps its status.
    static void setOfflineItemMoveToOfflineForIssueId(const QString& issueId, const QString& pubId);
    static void updateOfflineItemToStatus(OfflineStatus, const QString& issueId, const QString& pubId);
    static void resetOfflineProgressForIssueId(const QString& issueId, const QString& pubId);
    static void setOfflineItemRemovedFromOfflineIssueId(const QString& issueId, const QString& pubId);
    static void resetAutomaticRetryCounterAndQueueDownloadForIssueId(const QString& issueId, const QString& pubId);
    // New objects, not the observed ones.
    static std::vector<OfflineItemPtr> offlineItemsMovingToTemp();

private:
    std::mutex m_mutex;
    std::map<std::pair<QString, QString>, OfflineItemPtr> m_itemCache;
    Lifetime m_lifetime;
};

} // namespace lumora
