// A whole issue: its sections, its articles and the lookups between them.
// The pictures to download with it are listed by core/storage/issue_image_lists.h.
#pragma once

#include "core/model/article_summary.h"
#include "core/model/issue_summary.h"

#include <QHash>

namespace lumora {

struct QELSectionItem final : QELDataObject {
    QString identifier;
    QString type;

    void map(const JsonMapper&) override;

    bool isArticle() const;
};
using SectionItemPtr = std::shared_ptr<const QELSectionItem>;

struct QELSection final : QELDataObject {
    QString sectionId;
    QString title;
    QString mainArticleId;
    std::vector<SectionItemPtr> items;
    Color primaryColor = fallbackColorForPrimaryColor();
    Color secondaryColor = fallbackColorForSecondaryColor();

    void map(const JsonMapper&) override;

    static Color fallbackColorForPrimaryColor() { return QELIssueSummary::fallbackColorForPrimaryColor(); }
    static Color fallbackColorForSecondaryColor() { return QELIssueSummary::fallbackColorForSecondaryColor(); }
};
using SectionPtr = std::shared_ptr<const QELSection>;

class QELIssue;
using IssuePtr = std::shared_ptr<const QELIssue>;

// Lookups that find nothing give null. Those by id take constant time.
class QELIssue final : public QELIssueSummary {
public:
    // An issue "single" with that one article in one section.
    static IssuePtr issueForArticleSummary(const ArticleSummaryPtr&);

    // JSON without "sections" gives one section "generic" that holds every article.
    void map(const JsonMapper&) override;

    const std::vector<SectionPtr>& sections() const { return m_sections; }
    const std::vector<ArticleSummaryPtr>& articles() const { return m_articles; }
    // The articles in reading order. One that two sections list occurs twice.
    const std::vector<ArticleSummaryPtr>& sortedArticleList() const { return m_sortedArticles; }

    // For building an issue, or a changed copy of one, before it is shared.
    void setSections(std::vector<SectionPtr>);
    void setArticles(std::vector<ArticleSummaryPtr>);

    ArticleSummaryPtr summaryForID(const QString& articleId) const;
    // The first place in sortedArticleList().
    std::optional<std::size_t> indexOfArticleWithID(const QString& articleId) const;
    std::optional<std::size_t> indexOfArticleSummary(const QELArticleSummary&) const;
    // The index counts the items of all sections, also those that are not articles.
    ArticleSummaryPtr summaryForArticleAtIndex(std::size_t index) const;

    std::vector<ArticleSummaryPtr> summariesForSection(const QELSection&) const;
    std::vector<CardPresentationPtr> cardPresentationObjectsForSection(const QELSection&) const;
    ServerImagePtr coverImageForSection(const QELSection&) const;

    IssueSummaryPtr simpleSummaryRepresentation() const;

private:
    void buildLookups();

    std::vector<SectionPtr> m_sections;
    std::vector<ArticleSummaryPtr> m_articles;
    std::vector<ArticleSummaryPtr> m_sortedArticles;
    QHash<QString, ArticleSummaryPtr> m_articlesById;
    QHash<QString, std::size_t> m_sortedIndexes;
};

} // namespace lumora
