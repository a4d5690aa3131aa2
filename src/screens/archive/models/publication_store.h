// Follows one publication for the archive, and fetches its newest issue whole. It changes on the main thread only.
#pragma once

#include "core/model/issue.h"
#include "core/model/publication.h"
#include "platform/base/object.h"
#include "platform/reactive/property.h"

namespace lumora {

inline constexpr const char* QELIssueGroupViewStoreErrorDomain = "QELIssueGroupViewStoreErrorDomain";

// It starts fetching as it is made.
class QELIssueGroupViewStore final : public Object {
public:
    explicit QELIssueGroupViewStore(QString publicationId)
        : m_publicationId(std::move(publicationId))
    {
    }

    // Null until the first has arrived.
    Property<PublicationPtr> publication;
    // What ended the subscription. A later publication does not clear it.
    Property<std::optional<Error>> publicationError;
    // From the start of a subscription until its first answer.
    Property<bool> isFetchingPublicationFromRemote;
    // The publication's first issue. Both are cleared whenever a publication with issues arrives.
    Property<IssuePtr> mainIssue;
    Property<std::optional<Error>> mainIssueError;

    const QString& publicationId() const { return m_publicationId; }
    const IssueSummaryPtr& mainIssueSummary() const { return m_mainIssueSummary; }
    QString mainIssueId() const { return m_mainIssueSummary ? m_mainIssueSummary->issueId : QString(); }

    // The retry: starts both of the others anew.
    void startOrCheckForUpdatesNow();
    void startOrRecheckPublicationSubscription();
    void startOrRecheckMainIssueSubscribtion();

    // 1 is a lost connection, 2 a failed download, and any other code an unknown failure.
    static Error createErrorForCode(int code, const std::optional<Error>& underlying = {});

private:
    void setup() override;
    void didReceive(const PublicationPtr&);
    void didFail(const Error&);

    const QString m_publicationId;
    IssueSummaryPtr m_mainIssueSummary;
    Lifetime m_publicationSubscription;
    Lifetime m_mainIssueFetch;
};

} // namespace lumora
