#include "screens/reader/page/article_page_store.h"

#include "core/foundation/errors.h"
#include "core/foundation/localization.h"
#include "core/services/article_service.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"

namespace lumora {
namespace {

ErrorTexts textsFor(PageStoreError code)
{
    const QString later = QELLocalizedString("Please try again later");
    const QString checkConnection = QELLocalizedString("Please check your connection or try again later");
    switch (code) {
    case PageStoreError::FetchFailed:
        return {QELLocalizedString("Could not fetch content due to bad connection"),
            QELLocalizedString("Failed to fetch content"), checkConnection};
    case PageStoreError::NoSuchPage:
        return {QELLocalizedString("This page is not available"), QELLocalizedString("Access error"), later};
    case PageStoreError::NoSuchFormat:
        return {QELLocalizedString("This item is not available on", isTablet() ? "iPad" : "iPhone"),
            QELLocalizedString("Item not available"), later};
    case PageStoreError::Unreadable:
        return {
            QELLocalizedString("Could not access content"), QELLocalizedString("Failed to read data"), checkConnection};
    }
    return {QELLocalizedString("An unknown error occurred while loading content"), QELLocalizedString("Unknown error"),
        later};
}

Result<ArticlePageSource> pageOf(const QELArticle& article, const QString& formatName, int pageIndex)
{
    const ArticleFormatPtr format = article.articleFormatByName(formatName);
    if (!format)
        return failure(QELArticlePageStoreSimple::createErrorForCode(PageStoreError::NoSuchFormat));
    if (pageIndex >= format->rawPageStrings.size())
        return failure(QELArticlePageStoreSimple::createErrorForCode(PageStoreError::NoSuchPage));
    return ArticlePageSource{format->rawPageStrings[pageIndex], format->assetsBaseUrl};
}

} // namespace

QELArticlePageDO QELArticlePageDO::fromSummary(
    const QELArticleSummary& summary, const QString& issueId, const QString& publicationId, const QString& formatName)
{
    QELArticlePageDO page{
        .articleId = summary.articleId, .issueId = issueId, .publicationId = publicationId, .formatName = formatName};
    if (const CafSummaryPtr format = summary.formatForKey(formatName)) {
        page.title = format->title;
        page.excerpt = format->excerpt;
        page.updated = format->updated;
    }
    return page;
}

QELArticlePageStoreSimple::QELArticlePageStoreSimple(QELArticlePageDO article, int pageIndex)
    : m_article(std::move(article))
    , m_pageIndex(pageIndex)
{
}

Signal<ArticlePageSource> QELArticlePageStoreSimple::getPageAsStringAndAssetsBaseURL() const
{
    return Signal<ArticlePageSource>::create(
        [wanted = m_article, pageIndex = m_pageIndex](const Subscriber<ArticlePageSource>& subscriber) {
            // What the latest article lacked. Until one has come, that is everything.
            const auto lack = std::make_shared<std::optional<Error>>(createErrorForCode(PageStoreError::FetchFailed));
            const auto onArticle = [=](const ArticlePtr& article) {
                const auto page = pageOf(*article, wanted.formatName, pageIndex);
                *lack = page ? std::nullopt : std::optional(page.error());
                if (page)
                    subscriber.next(*page);
            };
            const auto onError
                = [=](const Error& error) { subscriber.error(createErrorForCode(PageStoreError::FetchFailed, error)); };
            const auto onEnd = [=] { *lack ? subscriber.error(**lack) : subscriber.complete(); };

            subscriber.onDispose(QELArticleService::instance().articleWithId(
                                     wanted.articleId, wanted.issueId, wanted.publicationId, wanted.updated)
                | deliverOn(mainQueue()) | subscribeDetached(onArticle, onError, onEnd));
        });
}

void QELArticlePageStoreSimple::hasCurrentUserAccess(std::function<void(bool)> onDone) const
{
    const long number = std::strtol(m_article.articleId.right(2).toLatin1().constData(), nullptr, 10);
    mainQueue().async([=] { onDone(number % 2 != 0); });
}

Error QELArticlePageStoreSimple::errorForArticleServiceError(const Error& error)
{
    return eee_useExplanationAndCreateError(error, QELArticlePageStoreErrorDomain, int(PageStoreError::FetchFailed));
}

Error QELArticlePageStoreSimple::createErrorForCode(PageStoreError code, const std::optional<Error>& underlying)
{
    const ErrorTexts texts = textsFor(code);
    return eee_errorWithDomain(QELArticlePageStoreErrorDomain, int(code), texts.description, texts.failureReason,
        texts.recoverySuggestion, underlying);
}

} // namespace lumora
