// Articles: from the issue's store when the copy there is current, else from the server.
#pragma once

#include "core/model/article.h"
#include "core/webservices/providers/document_providers.h"
#include "core/webservices/service.h"
#include "core/webservices/shared_instance.h"

namespace lumora {

// Safe on any thread. Values arrive on a background queue.
class QELArticleService final : public QELService, public SharedInstance<QELArticleService> {
public:
    // The stored copy, if any; then the server's, unless the stored one was updated no earlier than
    // `currentArticleDate`. With an invalid date the server is always asked.
    Signal<ArticlePtr> articleWithId(const QString& articleId, const QString& issueId, const QString& publicationId,
        const QDateTime& currentArticleDate, RemoteErrors = RemoteErrors::IgnoreIfLocal) const;

    static bool isLocalArticleEnough(const QELArticle&, const QDateTime& expectedLastModified);
    // Does not count as reading the article.
    static Result<ArticlePtr> readFromDisk(const QString& articleId, const QString& issueId, const QString& pubId);

private:
    friend SharedInstance;
    QELArticleService() = default;

    QELArticleWSProvider m_articleProvider;
};

} // namespace lumora
