/*
 * Builds the requests of an offline run and turns a finished task back into a description of the
 * file it fetched. What a file is travels in the header fields of its request: headersForCommand
 * writes them when the request is made and fromTask reads them when the task ends, so both must
 * use the same names. Requests for an issue or an article also start from the metadata of a usable
 * stored copy, while those for assets do not look at storage.
 */
#include "core/services/offline/offline_download.h"

#include "core/model/data_object.h"
#include "core/storage/issue_storage.h"
#include "core/storage/storage_factory.h"
#include "core/webservices/providers/document_providers.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/assert.h"

namespace lumora {

namespace {

const QString kCommandHeader = QStringLiteral("X-Qel-Info-Command");
const QString kPubIdHeader = QStringLiteral("X-Qel-Info-Pub-Id");
const QString kIssueIdHeader = QStringLiteral("X-Qel-Info-Issue-Id");
const QString kArticleIdHeader = QStringLiteral("X-Qel-Info-Article-Id");
const QString kImageNameHeader = QStringLiteral("X-Qel-Info-Image-Name");
const QString kImageFolderHeader = QStringLiteral("X-Qel-Info-Image-Folder");

// The given headers are the base and the tags are written over them, so the metadata of a stored
// copy cannot displace a tag.
HttpHeaders headersForCommand(const QString& command, const IssueKey& issue, HttpHeaders headers = {})
{
    headers[kCommandHeader] = command;
    headers[kPubIdHeader] = issue.pubId;
    headers[kIssueIdHeader] = issue.issueId;
    return headers;
}

// With the entity tag of a damaged copy, the server would answer "not modified" for ever.
StorageMeta usableMeta(const Result<QELStorageObject>& stored)
{
    // Empty metadata leaves the request unconditional, so a copy that is absent or is no JSON
    // object is fetched whole.
    return stored && jsonObjectFromData(stored->data) ? stored->meta : StorageMeta();
}

std::shared_ptr<QELIssueStorage> storageOf(const IssueKey& issue)
{
    return QELStorageFactory::instance()->issueStorage(issue.issueId, issue.pubId);
}

} // namespace

OfflineDownload OfflineDownload::fromTask(const DownloadTask& task)
{
    // IssueKey takes issueId first and then pubId. Both are strings, so a swap would compile, and
    // the transfer rows would no longer be found.
    const UrlRequest& request = task.originalRequest();
    return {request.headers[kCommandHeader], {request.headers[kIssueIdHeader], request.headers[kPubIdHeader]},
        request.headers[kArticleIdHeader], request.url, task.response().value_or(UrlResponse())};
}

Result<UrlRequest> OfflineDownload::requestForIssue(const IssueKey& issue)
{
    const StorageMeta meta = usableMeta(storageOf(issue)->loadIssue(issue.pubId, issue.issueId));
    return QELIssueWSProvider().requestForIssueId(issue.issueId, headersForCommand(kIssueJsonCommand, issue, meta));
}

Result<UrlRequest> OfflineDownload::requestForArticle(const QString& articleId, const IssueKey& issue)
{
    const StorageMeta meta = usableMeta(storageOf(issue)->loadArticle(issue.pubId, issue.issueId, articleId));
    HttpHeaders headers = headersForCommand(kArticleJsonCommand, issue, meta);
    headers[kArticleIdHeader] = articleId;
    return QELArticleWSProvider().requestForArticleId(articleId, headers);
}

UrlRequest OfflineDownload::requestForAsset(const QELAssetTransfer& row)
{
    UrlRequest request;
    request.url = row.url;
    request.headers = headersForCommand(row.type, {row.issueId, row.pubId});
    // Only pictures of the issue carry a name and a folder; for other rows both fields stay unset.
    if (row.type == kIssueImageTransferType) {
        request.headers[kImageNameHeader] = row.fileName;
        request.headers[kImageFolderHeader] = row.fileFolder;
    }
    return request;
}

void OfflineDownload::resumeTaskForRequest(UrlRequest request)
{
    const auto session = QELURLSessionManager::downloadSession();
    LUMORA_ASSERT(session, "setUpServices() has not been called");
    session->downloadTask(std::move(request))->resume();
}

} // namespace lumora
