// Presents an article that was opened by its id alone as an issue of one article. It loads once, and again only when
// the reader retries after a failure.
#pragma once

#include "core/model/article.h"
#include "core/services/models/issue_model.h"

namespace lumora {

// The made-up issue under which such articles are stored.
inline constexpr const char* SingleArticleIssueId = "SingleArticleIssueId";
inline constexpr const char* SingleArticlePublicationId = "SingleArticlePublicationId";

class QELSingleArticleIssueModel final : public QELIssueModel {
public:
    explicit QELSingleArticleIssueModel(QString articleId);

    const QString& articleId() const { return m_articleId; }

    // The failed view's reload button calls this; without it the button would do nothing.
    void retryLoadNow() override;

    // Each is set just before the next: the article, its summary, and the issue made of that.
    Property<ArticlePtr> article;
    Property<ArticleSummaryPtr> summary;

private:
    void setup() override;
    void load();
    void setArticle(const ArticlePtr&);

    const QString m_articleId;
    bool m_isLoading = false;
    bool m_hasFailed = false;
};

} // namespace lumora
