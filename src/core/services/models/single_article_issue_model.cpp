/*
 * Fetches one article by id and publishes it, its summary and an issue built from that; setup()
 * and an accepted retry share load(), whose flags decide which retries are accepted.
 */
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
    load();
}

void QELSingleArticleIssueModel::retryLoadNow()
{
    if (m_isLoading || !m_hasFailed)
        return;
    // The reader sees the loading view until this attempt ends.
    isLoadingNow.set(true);
    load();
}

void QELSingleArticleIssueModel::load()
{
    m_isLoading = true;
    m_hasFailed = false;
    // The first value already lowers isLoadingNow, but m_isLoading holds until the signal
    // completes or fails; completing without a value lowers both here.
    const auto ended = [this] {
        m_isLoading = false;
        isLoadingNow.setIfChanged(false);
    };
    QELArticleService::instance().articleWithId(m_articleId, issueId(), publicationId(), {}) | deliverOn(mainQueue())
        | subscribe(
            lifetime(),
            [this](const ArticlePtr& fresh) {
                const auto self = strong(this);
                setArticle(fresh);
                isLoadingNow.setIfChanged(false);
            },
            [this, ended](const Error& error) {
                const auto self = strong(this);
                // Both flags are settled before any observer hears of the failure, so one that
                // retries at once gets past the check in retryLoadNow().
                m_hasFailed = true;
                ended();
                loadError.set(error);
            },
            ended);
}

void QELSingleArticleIssueModel::setArticle(const ArticlePtr& fresh)
{
    // Observers run inside each set() and may release the model, which must last until the issue
    // is set.
    const auto self = strong(this);
    article.set(fresh);
    summary.set(fresh->articleSummary());
    issue.set(QELIssue::issueForArticleSummary(summary.get()));
}

} // namespace lumora
