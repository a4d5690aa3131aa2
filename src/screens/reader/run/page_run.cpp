/*
 * Flattens the sections of an issue into one list with an entry for each page, and notes where
 * each article begins. The factory numbers the pages while it walks the summaries; the constructor
 * checks that numbering and derives the first pages and the longest article from it. The lookups
 * rely on the checked rule that the entry at index n is page n, and return references that live
 * only as long as the table.
 */
#include "screens/reader/run/page_run.h"

#include "core/account/user_service.h"
#include "core/foundation/errors.h"
#include "platform/base/assert.h"

namespace lumora {
namespace {

// The count comes from the server. No article is this long, and a run of billions would exhaust the memory.
constexpr unsigned kMostPagesInArticle = 1000;

int numberOfPagesIn(const QELArticleSummary& summary, const QString& formatName)
{
    // Without that format the article gets a single page. The count is clamped while still
    // unsigned, so a huge value can't turn negative as an int: 0 gives 1, and 5000 gives 1000.
    const CafSummaryPtr format = summary.formatForKey(formatName);
    return format ? int(std::clamp(format->numberOfPages, 1u, kMostPagesInArticle)) : 1;
}

// An issue without articles and an article without an id both end in this error, so a caller can't
// tell them apart.
Error nothingToReadError()
{
    const ErrorTexts texts = QELErrorTextsForServices::textsForCode(kServiceErrorNoContent);
    return eee_errorWithDomain(QELServiceErrorDomain, kServiceErrorNoContent, texts.description, texts.failureReason,
        texts.recoverySuggestion);
}

} // namespace

QString QELPageRunObject::description() const
{
    // Both subpage numbers count from 0, so "2 / 4" is the third of five pages.
    return formatText("QELPageRunObject { section: %i, article: %i, subpage: %i / %i, page: %i, article: %@ }", section,
        article, subpage, numberOfSubpagesInArticle - 1, page, articleIdentifier);
}

bool QELPageRunObject::operator==(const QELPageRunObject& other) const
{
    return page == other.page && section == other.section && article == other.article
        && articleInSection == other.articleInSection && subpage == other.subpage
        && numberOfSubpagesInArticle == other.numberOfSubpagesInArticle && articleIdentifier == other.articleIdentifier;
}

QELPageRunTable::QELPageRunTable(std::vector<QELPageRunObject> objects)
    : m_objects(std::move(objects))
{
    // The last article must be complete, or a lookup by article and subpage could read beyond the
    // list.
    LUMORA_ASSERT_PARAMETER(!m_objects.empty() && m_objects.back().isLastOfArticle());
    for (int page = 0; page < numberOfPages(); ++page) {
        const QELPageRunObject& object = m_objects[page];
        if (page == 0 || m_objects[page - 1].isLastOfArticle())
            m_firstPages.push_back(page);
        // numberOfArticles() grows during this loop, so one less is the index of the article being
        // read. Articles of 2 and 3 pages give the first pages 0 and 2.
        LUMORA_ASSERT_PARAMETER(object.page == page && object.article == numberOfArticles() - 1);
        LUMORA_ASSERT_PARAMETER(object.subpage == page - m_firstPages.back());
        m_maximumSubpages = std::max(m_maximumSubpages, object.numberOfSubpagesInArticle);
    }
}

Result<QELPageRunTable> QELPageRunTable::fromGroupedArticleSummaries(
    const Sections& sections, const QString& formatName)
{
    std::vector<QELPageRunObject> pages;
    // One entry is carried through all loops and copied for each page. Its page and article run on
    // across sections, while articleInSection and subpage start again.
    QELPageRunObject next;
    for (; next.section < std::ssize(sections); ++next.section) {
        next.articleInSection = 0;
        for (const ArticleSummaryPtr& summary : sections[next.section]) {
            // One article without an id makes the whole run fail, even if pages have already been
            // collected.
            if (summary->articleId.isEmpty())
                return failure(nothingToReadError());
            next.articleIdentifier = summary->articleId;
            next.canShare = hasAccessToArticle(*summary);
            next.needsPaywall = !next.canShare;
            // A locked article takes one page whatever its format says, so the pages after it move
            // up when access is missing.
            next.numberOfSubpagesInArticle = next.needsPaywall ? 1 : numberOfPagesIn(*summary, formatName);
            for (next.subpage = 0; next.subpage < next.numberOfSubpagesInArticle; ++next.subpage, ++next.page)
                pages.push_back(next);
            ++next.article;
            ++next.articleInSection;
        }
    }
    if (pages.empty())
        return failure(nothingToReadError());
    return QELPageRunTable(std::move(pages));
}

bool QELPageRunTable::hasAccessToArticle(const QELArticleSummary& summary)
{
    return QELUserService::instance().hasUserAccess(
        QELProductAccessInput::productAccessInputsFromDictionary(summary.access));
}

QString QELPageRunTable::description() const
{
    QString text = "QELPageRunTable { \n";
    for (const QELPageRunObject& object : m_objects)
        text += object.description() + '\n';
    return text + '}';
}

const QELPageRunObject& QELPageRunTable::pageRunObjectConstrainedToBounds(int page) const
{
    return m_objects[std::clamp(page, 0, numberOfPages() - 1)];
}

const QELPageRunObject& QELPageRunTable::pageRunObjectConstrainedToBounds(int article, int subpage) const
{
    // The article is brought into range first, then the subpage by that article's own length. With
    // articles of 2 and 3 pages, article 1 and subpage 9 give page 2 + 2 = 4.
    const QELPageRunObject& cover = m_objects[m_firstPages[std::clamp(article, 0, numberOfArticles() - 1)]];
    return m_objects[cover.page + std::clamp(subpage, 0, cover.numberOfSubpagesInArticle - 1)];
}

} // namespace lumora
