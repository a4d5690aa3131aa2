/*
 * Builds each way of getting an issue from one data source, which pairs a look-up on disk with a
 * request to the server. The one-shot fetches differ in their key and in whether a stored copy is
 * enough. What they get from the server is also sent through a shared subject, which each
 * subscription merges with its own updates after filtering for its issue. Copying between the
 * stores and direct reading bypass that source.
 */
#include "core/services/issue_service.h"

#include "core/foundation/errors.h"
#include "core/services/refresh_interval.h"
#include "core/storage/issue_storage.h"
#include "core/storage/storage_factory.h"
#include "platform/base/format.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// The operation is part of the key, so a forced fetch and a subscription for the same issue do not
// share one: force_fetch with a and 7 gives force_fetch_[p:a|i:7].
QString contextKey(const QString& operation, const QString& publicationId, const QString& issueId)
{
    return formatText("%@_[p:%@|i:%@]", operation, publicationId, issueId);
}

std::shared_ptr<QELIssueStorage> storageOf(const QString& issueId, const QString& publicationId)
{
    return QELStorageFactory::instance()->issueStorage(issueId, publicationId);
}

} // namespace

Signal<IssuePtr> QELIssueService::subscribeToIssueWithId(const QString& issueId, const QString& publicationId) const
{
    // The subject carries the issues of all one-shot fetches, so both ids have to be compared.
    const auto isThisIssue
        = [=](const IssuePtr& issue) { return issue->publicationId == publicationId && issue->issueId == issueId; };
    return merge(dataObjectWithSubscriptionKey(contextKey("subscription", publicationId, issueId),
                     refreshInterval(&QELConfiguration::issueRefreshInterval), source(issueId, publicationId)),
        m_extraUpdate.signal() | filter(isThisIssue));
}

Signal<IssuePtr> QELIssueService::localOrRemoteIssueId(const QString& issueId, const QString& publicationId) const
{
    // Any stored copy is enough, so the predicate does not look at the issue.
    return fetchOnce("local_or_remote", issueId, publicationId, [](const IssuePtr&) { return true; });
}

Signal<IssuePtr> QELIssueService::forceRemoteUpdateForPublicationId(
    const QString& publicationId, const QString& issueId) const
{
    // No stored copy is enough, which makes the request to the server follow even after a local
    // value.
    return fetchOnce("force_fetch", issueId, publicationId, [](const IssuePtr&) { return false; });
}

void QELIssueService::copyToOfflineIssueId(const QString& issueId, const QString& pubId)
{
    const auto factory = QELStorageFactory::instance();
    // An existing offline folder ends the matter here, so a repeated call copies nothing.
    if (!factory->issueOfflineStorage()->isIssueFolderInStorage(pubId, issueId))
        factory->issueTempStorage()->copyPublicationId(pubId, issueId, *factory->issueOfflineStorage());
}

void QELIssueService::copyToTempIssueId(const QString& issueId, const QString& pubId)
{
    const auto factory = QELStorageFactory::instance();
    factory->issueOfflineStorage()->copyPublicationId(pubId, issueId, *factory->issueTempStorage());
}

Result<IssuePtr> QELIssueService::readFromDisk(const QString& issueId, const QString& pubId)
{
    // Unlike the look-up of the data source, this does not touch the issue. A storage error is
    // passed on as it is, and data that was found goes through the same mapping.
    const auto stored = storageOf(issueId, pubId)->loadIssue(pubId, issueId);
    return stored ? dataObjectFromJsonData<QELIssue>(stored->data) : failure(stored.error());
}

Error QELIssueService::serviceErrorForNoJsonPresent()
{
    const ErrorTexts texts = QELErrorTextsForServices::textsForCode(kServiceErrorNoContent);
    return QELErrorCreator::errorWithDomain(QELServiceErrorDomain, kServiceErrorNoContent, std::nullopt,
        texts.failureReason, texts.description, texts.recoverySuggestion);
}

Error QELIssueService::serviceErrorForError(const Error& error)
{
    return QELErrorCreator::errorPrefilledForDomain(QELServiceErrorDomain, serviceErrorCodeForError(error), error);
}

int QELIssueService::serviceErrorCodeForError(const Error& error)
{
    // A code has meaning only within its domain: 404 from another domain becomes 0, so that it
    // cannot be mistaken for a service code.
    return error.domain == QELServiceErrorDomain ? error.code : 0;
}

// The store is chosen anew each time, since the issue can go offline, or come back, while it is subscribed to.
QELDataSource<IssuePtr> QELIssueService::source(const QString& issueId, const QString& publicationId) const
{
    QELDataSource<IssuePtr> source;
    source.localLookUp = [=] {
        const auto storage = storageOf(issueId, publicationId);
        // Touched only where the folder exists, and before loading, so that a look-up for an
        // absent issue marks nothing as read.
        if (storage->isIssueFolderInStorage(publicationId, issueId))
            storage->touchIssueId(issueId, publicationId);
        const auto stored = storage->loadIssue(publicationId, issueId);
        return stored ? std::optional(stored->data) : std::nullopt;
    };
    source.map = dataObjectFromJsonData<QELIssue>;
    // The store is looked up when the request is made, not when the source is built, so it may
    // differ from the one the local look-up used.
    source.remoteSignal
        = [=, this] { return m_issueProvider.issueWithId(issueId, publicationId, storageOf(issueId, publicationId)); };
    return source;
}

Signal<IssuePtr> QELIssueService::fetchOnce(const QString& operation, const QString& issueId,
    const QString& publicationId, std::function<bool(const IssuePtr&)> isEnough) const
{
    auto hooks = source(issueId, publicationId);
    // Set here and not in source(), so that a subscription's own fetches do not come back to it
    // through the subject as duplicates.
    hooks.onMappedRemote = [this](const IssuePtr& issue) { m_extraUpdate.next(issue); };
    return dataObjectWithKey(contextKey(operation, publicationId, issueId), std::move(hooks), std::move(isEnough),
        RemoteErrors::IgnoreIfLocal);
}

} // namespace lumora
