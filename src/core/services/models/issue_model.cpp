/*
 * Feeds the observable issue either from the issue service's subscription or, once, from an issue
 * given at construction.
 */
#include "core/services/models/issue_model.h"

#include "core/services/issue_service.h"

namespace lumora {

QELIssueModel::QELIssueModel(QString issueId, QString publicationId)
    : m_issueId(std::move(issueId))
    , m_publicationId(std::move(publicationId))
{
}

QELAutoUpdatedIssueModel::QELAutoUpdatedIssueModel(QString issueId, QString publicationId)
    : QELIssueModel(std::move(issueId), std::move(publicationId))
{
}

void QELAutoUpdatedIssueModel::setup()
{
    QELIssueModel::setup();
    retryLoadNow();
}

void QELAutoUpdatedIssueModel::retryLoadNow()
{
    // While an earlier signal is live, follow() drops this one, so a retry takes effect only after
    // an error.
    follow(QELIssueService::instance().subscribeToIssueWithId(issueId(), publicationId()),
        [this](const IssuePtr& fresh) { issue.set(fresh); });
}

// The issue must not be null: its ids are read before the body runs.
QELDumbIssueModel::QELDumbIssueModel(const IssuePtr& held)
    : QELIssueModel(held->issueId, held->publicationId)
{
    issue.set(held);
}

} // namespace lumora
