// The providers of publications, issues and articles. Each stores a fresh document that maps before passing it on.
// An id that could not name a folder, or a configuration without the endpoint, gives an error.
#pragma once

#include "core/webservices/providers/ws_provider_new.h"
#include "platform/reactive/notification.h"

namespace lumora {

class QELIssueStorage;
class QELPublicationStorage;

inline constexpr Notification<QELWSResponse> kPublicationWSProviderDidUpdatePublication{
    "QELPublicationWSProviderDidUpdatePublication"};
inline constexpr Notification<QELWSResponse> kIssueWSProviderDidUpdateIssue{"QELIssueWSProviderDidUpdateIssue"};

class QELPublicationWSProvider final : public QELWSProviderNew {
public:
    Signal<QELWSResponse> publicationWithId(const QString& publicationId, std::shared_ptr<QELPublicationStorage>) const;
    Result<UrlRequest> requestForPublicationId(const QString& publicationId, const HttpHeaders& meta) const;
};

class QELIssueWSProvider : public QELWSProviderNew {
public:
    Signal<QELWSResponse> issueWithId(
        const QString& issueId, const QString& publicationId, std::shared_ptr<QELIssueStorage>) const;
    Result<UrlRequest> requestForIssueId(const QString& issueId, const HttpHeaders& meta) const;
};

class QELArticleWSProvider final : public QELWSProviderNew {
public:
    Signal<QELWSResponse> articleWithId(const QString& articleId, const QString& issueId, const QString& publicationId,
        std::shared_ptr<QELIssueStorage>) const;
    // Retired, since an article is stored under its issue: it only sends a text that says so.
    static Signal<QString> articleWithId(const QString& articleId, CachePolicy);
    Result<UrlRequest> requestForArticleId(const QString& articleId, const HttpHeaders& meta) const;
};

} // namespace lumora
