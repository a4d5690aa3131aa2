// Observable models of one issue. A screen makes one with make<T>(), and it follows its issue until it is released.
// They are used on the main thread, and change only there.
#pragma once

#include "core/model/issue.h"
#include "core/services/models/loading_model.h"

namespace lumora {

class QELIssueModel : public LoadingModel {
public:
    const QString& issueId() const { return m_issueId; }
    const QString& publicationId() const { return m_publicationId; }

    // Null until the first has arrived.
    Property<IssuePtr> issue;

protected:
    QELIssueModel(QString issueId, QString publicationId);

private:
    const QString m_issueId;
    const QString m_publicationId;
};

using IssueModelPtr = std::shared_ptr<QELIssueModel>;

// Follows the issue through the issue service: the stored copy, then every fresh one.
class QELAutoUpdatedIssueModel final : public QELIssueModel {
public:
    QELAutoUpdatedIssueModel(QString issueId, QString publicationId);

    void retryLoadNow() override;

private:
    void setup() override;
};

// Holds an issue that is already in hand.
class QELDumbIssueModel final : public QELIssueModel {
public:
    explicit QELDumbIssueModel(const IssuePtr&);
};

} // namespace lumora
