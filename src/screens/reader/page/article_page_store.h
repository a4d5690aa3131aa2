// Fetches what the renderer needs for one page of one article.
#pragma once

#include "core/model/article_summary.h"
#include "platform/reactive/signal.h"

namespace lumora {

// What an article page shows.
struct QELArticlePageDO {
    QString articleId;
    QString issueId;
    QString publicationId;
    QString title;
    QString excerpt;
    QString formatName;
    QDateTime updated;

    static QELArticlePageDO fromSummary(
        const QELArticleSummary&, const QString& issueId, const QString& publicationId, const QString& formatName);
};

struct ArticlePageSource {
    QString json;
    QString assetsBaseUrl;
};

inline constexpr const char* QELArticlePageStoreErrorDomain = "QELArticlePageStoreErrorDomain";
enum class PageStoreError { FetchFailed = 1, NoSuchPage = 2, NoSuchFormat = 3, Unreadable = 4 };

class QELArticlePageStoreSimple final {
public:
    QELArticlePageStoreSimple(QELArticlePageDO, int pageIndex);

    // On the main thread: the page of the stored article, then that of a fresh one. It fails for a missing format or
    // page only if the last of them lacks it.
    Signal<ArticlePageSource> getPageAsStringAndAssetsBaseURL() const;
    // A rule for trying things out, not the reader's real access: yes when the id's last two characters make an odd
    // number. Answers from the main queue.
    void hasCurrentUserAccess(std::function<void(bool)> onDone) const;

    static Error createErrorForCode(PageStoreError, const std::optional<Error>& underlying = {});
    // FetchFailed, with the service's own texts.
    static Error errorForArticleServiceError(const Error&);

private:
    QELArticlePageDO m_article;
    int m_pageIndex;
};

} // namespace lumora
