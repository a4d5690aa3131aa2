// Whole issues: from the device first, then from the server, and kept current while someone subscribes.
#pragma once

#include "core/model/issue.h"
#include "core/webservices/providers/document_providers.h"
#include "core/webservices/service.h"
#include "core/webservices/shared_instance.h"
#include "platform/reactive/subject.h"

namespace lumora {

// Safe on any thread. Values arrive on a background queue.
class QELIssueService final : public QELService, public SharedInstance<QELIssueService> {
public:
    // The stored copy, then each fresh one, whichever operation fetched it. Fails only before its first value.
    Signal<IssuePtr> subscribeToIssueWithId(const QString& issueId, const QString& publicationId) const;
    // The stored copy; the server is asked only when there is none.
    Signal<IssuePtr> localOrRemoteIssueId(const QString& issueId, const QString& publicationId) const;
    // The stored copy, if any, and then always the server's.
    Signal<IssuePtr> forceRemoteUpdateForPublicationId(const QString& publicationId, const QString& issueId) const;

    // Move the issue's folder between the stores. An offline copy is never replaced by a temporary one.
    static void copyToOfflineIssueId(const QString& issueId, const QString& pubId);
    static void copyToTempIssueId(const QString& issueId, const QString& pubId);
    // Does not count as reading the issue.
    static Result<IssuePtr> readFromDisk(const QString& issueId, const QString& pubId);

    // Errors of QELServiceErrorDomain. One from another domain keeps its texts and gets the code 0.
    static Error serviceErrorForNoJsonPresent();
    static Error serviceErrorForError(const Error&);
    static int serviceErrorCodeForError(const Error&);

private:
    friend SharedInstance;
    QELIssueService() = default;

    QELDataSource<IssuePtr> source(const QString& issueId, const QString& publicationId) const;
    Signal<IssuePtr> fetchOnce(const QString& operation, const QString& issueId, const QString& publicationId,
        std::function<bool(const IssuePtr&)> isEnough) const;

    QELIssueWSProvider m_issueProvider;
    // What the one-shot operations fetch. The subscriptions would only hear "not modified" of it.
    const Subject<IssuePtr> m_extraUpdate;
};

} // namespace lumora
