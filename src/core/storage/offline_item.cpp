/*
 * Makes new offline items and answers two questions from an item's status: whether its files
 * belong in offline storage, and whether its download can start.
 */
#include "core/storage/offline_item.h"

namespace lumora {

constexpr qint64 kInitialProgressUnits = 1000;

OfflineItemPtr QELOfflineItem::offlineItemForPubId(const QString& pubId, const QString& issueId)
{
    const auto item = std::make_shared<QELOfflineItem>();
    item->pubId = pubId;
    item->issueId = issueId;
    item->progressObject = std::make_shared<Progress>(kInitialProgressUnits);
    return item;
}

bool QELOfflineItem::shouldUseOfflineStorage() const
{
    // The status is read once, since another thread may change it between the two comparisons.
    const OfflineStatus current = status.get();
    return current != OfflineStatus::None && current != OfflineStatus::MovingToTemp;
}

bool QELOfflineItem::isReadyToDownload() const
{
    using enum OfflineStatus;
    const OfflineStatus current = status.get();
    return current == None || current == Queued || current == ReadyToDownload;
}

} // namespace lumora
