/*
 * Turns an issue's JSON into sections and articles and answers lookups between them. Sections hold
 * only item ids; the articles are reached through a hash by id, and the reading order comes from
 * walking the sections. These lookups are derived from m_articles and m_sections, so code that
 * changes either must call buildLookups() afterwards. The cards and the cover of a section both
 * start from summariesForSection().
 */
#include "core/model/issue.h"

namespace lumora {

namespace {

constexpr const char* kArticleItemType = "article";

SectionPtr genericSection(const QString& title, const std::vector<ArticleSummaryPtr>& articles)
{
    const auto section = std::make_shared<QELSection>();
    section->sectionId = "generic";
    section->title = title;
    for (const ArticleSummaryPtr& article : articles) {
        const auto item = std::make_shared<QELSectionItem>();
        item->identifier = article->articleId;
        item->type = kArticleItemType;
        section->items.push_back(item);
    }
    return section;
}

} // namespace

void QELSectionItem::map(const JsonMapper& json)
{
    json.read("id", identifier);
    json.read("type", type);
}

bool QELSectionItem::isArticle() const { return type == QLatin1StringView(kArticleItemType); }

void QELSection::map(const JsonMapper& json)
{
    json.read("id", sectionId);
    json.read("title", title);
    json.read("mainArticleId", mainArticleId);
    json.read("items", items);
    json.read("primaryColor", primaryColor);
    json.read("secondaryColor", secondaryColor);
}

IssuePtr QELIssue::issueForArticleSummary(const ArticleSummaryPtr& summary)
{
    const auto issue = std::make_shared<QELIssue>();
    issue->issueId = "single";
    issue->setArticles({summary});
    issue->setSections({genericSection({}, {summary})});
    // buildLookups() leaves out an article without an id, so the list is set by hand to hold the
    // one article in that case too.
    issue->m_sortedArticles = {summary};
    return issue;
}

void QELIssue::map(const JsonMapper& json)
{
    QELIssueSummary::map(json);
    json.read("articles", m_articles);
    json.read("sections", m_sections);
    // Runs after the title and the articles are read, because the generic section is made from
    // them. An empty array counts as present and leaves the issue without sections.
    if (!json.value("sections").isArray())
        m_sections = {genericSection(title, m_articles)};
    buildLookups();
}

void QELIssue::setSections(std::vector<SectionPtr> sections)
{
    m_sections = std::move(sections);
    buildLookups();
}

void QELIssue::setArticles(std::vector<ArticleSummaryPtr> articles)
{
    m_articles = std::move(articles);
    buildLookups();
}

void QELIssue::buildLookups()
{
    m_articlesById.clear();
    m_sortedArticles.clear();
    m_sortedIndexes.clear();

    // An article without an id cannot be fetched, and must not answer for every other missing id.
    for (const ArticleSummaryPtr& article : m_articles) {
        // The first article with an id wins; insert() alone would replace it with a later
        // duplicate.
        if (!article->articleId.isEmpty() && !m_articlesById.contains(article->articleId))
            m_articlesById.insert(article->articleId, article);
    }
    for (const SectionPtr& section : m_sections) {
        // Needs the finished m_articlesById, through which summariesForSection() finds the
        // articles.
        for (const ArticleSummaryPtr& article : summariesForSection(*section)) {
            // The size before the push is the article's own place. For a list a, b, a the index of
            // a stays 0.
            if (!m_sortedIndexes.contains(article->articleId))
                m_sortedIndexes.insert(article->articleId, m_sortedArticles.size());
            m_sortedArticles.push_back(article);
        }
    }
}

ArticleSummaryPtr QELIssue::summaryForID(const QString& articleId) const { return m_articlesById.value(articleId); }

std::optional<std::size_t> QELIssue::indexOfArticleWithID(const QString& articleId) const
{
    const auto found = m_sortedIndexes.find(articleId);
    return found == m_sortedIndexes.end() ? std::nullopt : std::optional(*found);
}

std::optional<std::size_t> QELIssue::indexOfArticleSummary(const QELArticleSummary& summary) const
{
    return indexOfArticleWithID(summary.articleId);
}

ArticleSummaryPtr QELIssue::summaryForArticleAtIndex(std::size_t index) const
{
    for (const SectionPtr& section : m_sections) {
        // With sections of 3 and 2 items, index 4 skips the first, becomes 1 and picks the second
        // item of the second section. The subtraction cannot wrap, as the index is at least the
        // size there.
        if (index < section->items.size())
            return summaryForID(section->items[index]->identifier);
        index -= section->items.size();
    }
    return nullptr;
}

std::vector<ArticleSummaryPtr> QELIssue::summariesForSection(const QELSection& section) const
{
    std::vector<ArticleSummaryPtr> summaries;
    for (const SectionItemPtr& item : section.items) {
        // Items that are not articles, or whose id the issue does not hold, are dropped, so
        // positions here need not match those in section.items.
        if (auto summary = item->isArticle() ? summaryForID(item->identifier) : nullptr)
            summaries.push_back(std::move(summary));
    }
    return summaries;
}

std::vector<CardPresentationPtr> QELIssue::cardPresentationObjectsForSection(const QELSection& section) const
{
    std::vector<CardPresentationPtr> cards;
    for (const ArticleSummaryPtr& summary : summariesForSection(section)) {
        if (const CafSummaryPtr format = summary->anyFormat(); format && format->cardPresentation)
            cards.push_back(format->cardPresentation);
    }
    return cards;
}

ServerImagePtr QELIssue::coverImageForSection(const QELSection& section) const
{
    const auto summaries = summariesForSection(section);
    // The main article must be among the section's own articles. An empty mainArticleId matches
    // nothing, because articles without an id do not get into the lookup.
    const auto main = std::ranges::find(summaries, section.mainArticleId, &QELArticleSummary::articleId);
    const CafSummaryPtr format = main == summaries.end() ? nullptr : (*main)->formatForKey(kSectionCoverFormat);
    return format ? format->coverImage : nullptr;
}

IssueSummaryPtr QELIssue::simpleSummaryRepresentation() const
{
    const auto summary = std::make_shared<QELIssueSummary>();
    summary->issueId = issueId;
    summary->title = title;
    // Counted from the articles held here, not taken from the numArticles that the JSON gave.
    summary->numArticles = m_articles.size();
    return summary;
}

} // namespace lumora
