// The download of one issue as a piece of work for a queue, and as a row of a list of such downloads.
#pragma once

#include "core/foundation/progress.h"

#include <atomic>

namespace lumora {

class SqlRow;

class QELDownloadOperation final {
public:
    QELDownloadOperation(QString pubId, QString issueId, Task invocation, ProgressPtr progress);

    const QString& pubId() const { return m_pubId; }
    const QString& issueId() const { return m_issueId; }
    // Kept for observers; it is the invocation that advances it.
    const ProgressPtr& progress() const { return m_progress; }

    void cancel() { m_isCancelled = true; }
    bool isCancelled() const { return m_isCancelled; }

    // Runs the invocation on the calling thread, unless the operation has been cancelled or has run.
    void main();

private:
    const QString m_pubId;
    const QString m_issueId;
    const Task m_invocation;
    const ProgressPtr m_progress;
    std::atomic<bool> m_isCancelled = false;
    std::atomic<bool> m_hasRun = false;
};

struct QELDownloadQueueItem {
    QString issueId;
    QString pubId;

    static QELDownloadQueueItem mapFromResultSet(const SqlRow&);

    QString description() const;
};

} // namespace lumora
