/*
 * Runs a given task at most once, and turns database rows into pairs of issue and publication ids.
 */
#include "core/storage/download_operation.h"

#include "core/storage/database.h"
#include "platform/base/format.h"

namespace lumora {

QELDownloadOperation::QELDownloadOperation(QString pubId, QString issueId, Task invocation, ProgressPtr progress)
    : m_pubId(std::move(pubId))
    , m_issueId(std::move(issueId))
    , m_invocation(std::move(invocation))
    , m_progress(std::move(progress))
{
}

void QELDownloadOperation::main()
{
    // The atomic exchange lets just one of two simultaneous calls through. Cancelling affects only
    // a call that has yet to start, not a running invocation.
    if (!m_isCancelled && !m_hasRun.exchange(true) && m_invocation)
        m_invocation();
}

QELDownloadQueueItem QELDownloadQueueItem::mapFromResultSet(const SqlRow& row)
{
    return {.issueId = row.text("issueId"), .pubId = row.text("pubId")};
}

QString QELDownloadQueueItem::description() const
{
    return formatText("<QELDownloadQueueItem: self.issueId=%@, self.pubId=%@>", issueId, pubId);
}

} // namespace lumora
