#include "core/services/offline/run_progress.h"

#include "core/services/offline/offline_download.h"
#include "core/services/offline/status_service.h"
#include "core/storage/transfer_storage.h"

namespace lumora {

RunProgress::RunProgress(const IssueKey& issue)
    : m_item(QELStatusService::offlineItemForIssueId(issue.issueId, issue.pubId))
{
}

void RunProgress::reset() const
{
    QELStatusService::resetOfflineProgressForIssueId(m_item->issueId, m_item->pubId);
    QELTransferStorage::updateIssueTransferCompletedCount(0, 0, m_item->issueId, m_item->pubId);
}

void RunProgress::increaseTotalCountBy(int amount) const
{
    Progress& progress = *m_item->progressObject;
    // The total starts from what the issue declares, which may be less than the corrections take away.
    amount = int(std::max<qint64>(amount, progress.completedUnitCount() - progress.totalUnitCount()));
    progress.setTotalUnitCount(progress.totalUnitCount() + amount);
    QELTransferStorage::increaseIssueTransferTotalCountBy(amount, m_item->issueId, m_item->pubId);
}

void RunProgress::increaseCompletedCount() const
{
    Progress& progress = *m_item->progressObject;
    if (!m_item->isInProgress() || progress.completedUnitCount() >= progress.totalUnitCount())
        return;
    const qint64 completed = progress.completedUnitCount() + 1;
    const qint64 total = progress.totalUnitCount();
    progress.setCompletedUnitCount(completed);
    // The stored count only restores the percentage after a relaunch, so it is written when that changes.
    if (completed * 100 / total != (completed - 1) * 100 / total)
        QELTransferStorage::updateIssueTransferCompletedCount(
            int(completed), unsigned(total), m_item->issueId, m_item->pubId);
}

void RunProgress::complete() const
{
    m_item->progressObject->setCompletedUnitCount(m_item->progressObject->totalUnitCount());
}

} // namespace lumora
