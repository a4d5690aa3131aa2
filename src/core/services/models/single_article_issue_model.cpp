#include "core/services/models/single_article_issue_model.h"

#include "core/services/article_service.h"

namespace lumora {

QELSingleArticleIssueModel::QELSingleArticleIssueModel(QString articleId)
    : QELIssueModel(SingleArticleIssueId, SingleArticlePublicationId)
    , m_articleId(std::move(articleId))
{
}

void QELSingleArticleIssueModel::setup()
{
    QELIssueModel::setup();
    QELArticleService::instance().articleWithId(m_articleId, issueId(), publicationId(), {}) | deliverOn(mainQueue())
        | subscribe(
            lifetime(), [this](const ArticlePtr& fresh) { setArticle(fresh); },
            [this](const Error& error) { loadError.set(error); });
}

void QELSingleArticleIssueModel::setArticle(const ArticlePtr& fresh)
{
    const auto self = strong(this);
    article.set(fresh);
    summary.set(fresh->articleSummary());
    issue.set(QELIssue::issueForArticleSummary(summary.get()));
}

} // namespace lumora
