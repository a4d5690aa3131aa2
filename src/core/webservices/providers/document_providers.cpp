/*
 * Fetches publications, issues and articles and keeps copies of them on disk. Each provider hands
 * signalForDocument the same three parts: a load that reads the stored copy, a store that saves a
 * fresh response, and a builder that makes the request from the headers it is given. The requests
 * share one helper, which checks the id and completes the query. Failed saves are merely logged,
 * whereas a bad id or a missing endpoint comes back as an error. Publications and issues also
 * announce a fresh response once the save has been tried.
 */
#include "core/webservices/providers/document_providers.h"

#include "core/storage/issue_storage.h"
#include "core/storage/publication_storage.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/stored_response.h"
#include "core/webservices/system_info.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

Result<UrlRequest> documentRequest(const QELWSProviderNew& provider, const QString& endpoint, const QString& parameter,
    const QString& id, const HttpHeaders& meta)
{
    // Escaping leaves "." and ".." as they are, and in an address they too lead somewhere else.
    if (!StoragePath::isSafeComponent(id))
        return failure(urlError(UrlError::BadUrl, formatText("'%@' is not a valid %@", id, parameter)));

    // Escaped before it is used, because the endpoint provider inserts values as they are. An id
    // of "a&b" becomes "a%26b" and so can't begin a new query pair.
    const QString escapedId = percentEscaped(id);
    return QELEndpointProvider::urlForEndpointNamed(endpoint, {{parameter, escapedId}}).map([&](const QString& url) {
        const QString formats = QELSystemInfo::formatStringForCurrentDevice();
        // The id can appear twice, in the template's placeholder and as a query pair. With the
        // template "/issue/:issueId" and the id 7, the address comes back as "/issue/7?" and ends
        // up with "&formatNames=", the formats and "&issueId=7" behind it.
        return provider.urlRequestWithURL(
            formatText("%@&formatNames=%@&%@=%@", url, formats, parameter, escapedId), meta);
    });
}

} // namespace

Signal<QELWSResponse> QELPublicationWSProvider::publicationWithId(
    const QString& publicationId, std::shared_ptr<QELPublicationStorage> storage) const
{
    // The lambdas capture by value, so they own the id and a share of the storage and can run
    // after this call has returned.
    const auto load = [=] {
        const auto stored = storage->loadPublication(publicationId);
        // Unreadable headers do not discard the document: the error is logged and the stored copy
        // is still handed on.
        if (stored && stored->metaError)
            LOG_ERROR(
                "Could not load headers for publication: %@ from disk. Error: %@", publicationId, *stored->metaError);
        return storedResponse(stored);
    };
    const auto store = [=](const QELWSResponse& response) {
        if (const auto saved = storage->savePublication(response.data, response.meta, publicationId); !saved)
            LOG_ERROR(
                "Could not save data and headers for publication: %@ to disk. Error: %@", publicationId, saved.error());
        // Posted after the save, so an observer that reads the disk finds the new version if the
        // save succeeded. The response is sent along, so it is at hand even if the save failed.
        kPublicationWSProviderDidUpdatePublication.post(response);
    };
    return signalForDocument(
        {load, mapsToDataObject, store}, [provider = *this, publicationId](const HttpHeaders& meta) {
            return provider.requestForPublicationId(publicationId, meta);
        });
}

Result<UrlRequest> QELPublicationWSProvider::requestForPublicationId(
    const QString& publicationId, const HttpHeaders& meta) const
{
    return documentRequest(*this, "publication", "publicationId", publicationId, meta);
}

Signal<QELWSResponse> QELIssueWSProvider::issueWithId(
    const QString& issueId, const QString& publicationId, std::shared_ptr<QELIssueStorage> storage) const
{
    const auto load = [=] {
        // The storage takes the publication's id first, while this method takes the issue's first.
        // Both are strings, so the compiler would not notice a swap.
        const auto stored = storage->loadIssue(publicationId, issueId);
        if (stored && stored->metaError) {
            LOG_ERROR("Could not load headers for issue: %@ in publication: %@ from disk. Error: %@", issueId,
                publicationId, *stored->metaError);
        }
        return storedResponse(stored);
    };
    const auto store = [=](const QELWSResponse& response) {
        if (const auto saved = storage->saveIssue(response.data, response.meta, publicationId, issueId); !saved) {
            LOG_ERROR("Could not save issue data and headers for issue: %@ publication: %@ to disk. Error: %@", issueId,
                publicationId, saved.error());
        }
        kIssueWSProviderDidUpdateIssue.post(response);
    };
    // The request names the issue alone; the publication's id serves to place the copy on disk and
    // to word the log.
    return signalForDocument({load, mapsToDataObject, store},
        [provider = *this, issueId](const HttpHeaders& meta) { return provider.requestForIssueId(issueId, meta); });
}

Result<UrlRequest> QELIssueWSProvider::requestForIssueId(const QString& issueId, const HttpHeaders& meta) const
{
    return documentRequest(*this, "issue", "issueId", issueId, meta);
}

Signal<QELWSResponse> QELArticleWSProvider::articleWithId(const QString& articleId, const QString& issueId,
    const QString& publicationId, std::shared_ptr<QELIssueStorage> storage) const
{
    // The storage's result goes straight on, so unlike in the other two providers a header error
    // is not logged here.
    const auto load = [=] { return storedResponse(storage->loadArticle(publicationId, issueId, articleId)); };
    // No notification follows the save, so a fresh article reaches only those who listen to the
    // returned signal.
    const auto store = [=](const QELWSResponse& response) {
        if (const auto saved = storage->saveArticle(response.data, response.meta, publicationId, issueId, articleId);
            !saved) {
            LOG_ERROR(
                "Could not save article data and headers for article:%@ issue: %@ publication: %@ to disk. Error: %@",
                articleId, issueId, publicationId, saved.error());
        }
    };
    // The ids of the issue and the publication decide where the article is stored and are not part
    // of the request.
    return signalForDocument({load, mapsToDataObject, store}, [provider = *this, articleId](const HttpHeaders& meta) {
        return provider.requestForArticleId(articleId, meta);
    });
}

Signal<QString> QELArticleWSProvider::articleWithId(const QString&, CachePolicy)
{
    // The text arrives as an ordinary value and not as an error, so a caller can't tell it from an
    // article by the kind of event.
    return Signal<QString>::just("Not supported anymore!!!");
}

Result<UrlRequest> QELArticleWSProvider::requestForArticleId(const QString& articleId, const HttpHeaders& meta) const
{
    return documentRequest(*this, "article", "articleId", articleId, meta);
}

} // namespace lumora
