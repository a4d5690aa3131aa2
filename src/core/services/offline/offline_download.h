// One file of an offline run. Its request is tagged with "X-Qel-Info-" header fields that say what the file is, and
// they are read back when its task ends.
#pragma once

#include "core/storage/transfers.h"
#include "platform/net/url_request.h"

namespace lumora {

class DownloadTask;

struct IssueKey {
    QString issueId;
    QString pubId;

    bool operator==(const IssueKey&) const = default;
};

// The commands of the other two kinds of file are the types of their asset rows.
inline constexpr const char* kIssueJsonCommand = "IssueJSON";
inline constexpr const char* kArticleJsonCommand = "ArticleJSON";

// A row that has had this many attempts is not requested again.
inline constexpr int kMaximumDownloadAttempts = 3;
// What every failed attempt is recorded as.
inline constexpr int kDownloadErrorCode = 1;

struct OfflineDownload {
    static OfflineDownload fromTask(const DownloadTask&);

    // These two are conditional when a usable copy is stored.
    static Result<UrlRequest> requestForIssue(const IssueKey&);
    static Result<UrlRequest> requestForArticle(const QString& articleId, const IssueKey&);
    static UrlRequest requestForAsset(const QELAssetTransfer&);
    // Starts the request in the session that the cellular setting calls for.
    static void resumeTaskForRequest(UrlRequest);

    bool isAnsweredOk() const { return response.statusCode == kHttpOk; }

    QString command;
    IssueKey issue;
    QString articleId;
    // The very text of the transfer row.
    QString url;
    // Empty when no whole answer arrived.
    UrlResponse response;
};

} // namespace lumora
