#include "screens/reader/run/page_run.h"

#include "core/account/user_service.h"
#include "core/foundation/errors.h"
#include "platform/base/format.h"

namespace lumora {
namespace {

// The count comes from the server. No article is this long, and a run of billions would exhaust the memory.
constexpr unsigned kMostPagesInArticle = 1000;

Error nothingToReadError()
{
    const ErrorTexts texts = QELErrorTextsForServices::textsForCode(kServiceErrorNoContent);
    return eee_errorWithDomain(QELServiceErrorDomain, kServiceErrorNoContent, texts.description, texts.failureReason,
        texts.recoverySuggestion);
}

} // namespace

QString QELPageRunObject::description() const
{
    return formatText("QELPageRunObject { section: %i, article: %i, subpage: %i / %i, page: %i, article: %@ }", section,
        article, subpage, numberOfSubpagesInArticle - 1, page, articleIdentifier);
}

bool QELPageRunObject::operator==(const QELPageRunObject& other) const
{
    return page == other.page && section == other.section && article == other.article
        && articleInSection == other.articleInSection && subpage == other.subpage
        && numberOfSubpagesInArticle == other.numberOfSubpagesInArticle && articleIdentifier == other.articleIdentifier;
}

Result<QELPageRunTable> QELPageRunTable::fromGroupedArticleSummaries(
    const Sections& sections, const QString& formatName)
{
    QELPageRunTable table;
    for (int section = 0; section < std::ssize(sections); ++section) {
        for (int index = 0; index < std::ssize(sections[section]); ++index) {
            const QELArticleSummary& summary = *sections[section][index];
            if (summary.articleId.isEmpty())
                return failure(nothingToReadError());
            table.appendArticle(summary, section, index, formatName);
        }
    }
    if (table.m_objects.empty())
        return failure(nothingToReadError());
    return table;
}

bool QELPageRunTable::hasAccessToArticle(const QELArticleSummary& summary)
{
    return QELUserService::instance().hasUserAccess(
        QELProductAccessInput::productAccessInputsFromDictionary(summary.access));
}

void QELPageRunTable::appendArticle(
    const QELArticleSummary& summary, int section, int articleInSection, const QString& formatName)
{
    const bool hasAccess = hasAccessToArticle(summary);
    const CafSummaryPtr format = summary.formatForKey(formatName);
    const int pageCount = hasAccess && format ? int(std::clamp(format->numberOfPages, 1u, kMostPagesInArticle)) : 1;
    const int article = numberOfArticles();

    m_maximumSubpages = std::max(m_maximumSubpages, pageCount);
    m_firstPages.push_back(numberOfPages());
    for (int subpage = 0; subpage < pageCount; ++subpage) {
        m_objects.push_back({.section = section,
            .article = article,
            .articleInSection = articleInSection,
            .subpage = subpage,
            .page = numberOfPages(),
            .numberOfSubpagesInArticle = pageCount,
            .needsPaywall = !hasAccess,
            .canShare = hasAccess,
            .articleIdentifier = summary.articleId});
    }
}

const QELPageRunObject& QELPageRunTable::pageRunObjectConstrainedToBounds(int page) const
{
    return m_objects[std::clamp(page, 0, numberOfPages() - 1)];
}

const QELPageRunObject& QELPageRunTable::pageRunObjectConstrainedToBounds(int article, int subpage) const
{
    const QELPageRunObject& cover = m_objects[m_firstPages[std::clamp(article, 0, numberOfArticles() - 1)]];
    return m_objects[cover.page + std::clamp(subpage, 0, cover.numberOfSubpagesInArticle - 1)];
}

} // namespace lumora
