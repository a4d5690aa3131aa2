// An issue as one run of pages: every page of every article, section after section.
#pragma once

#include "core/model/article_summary.h"
#include "platform/ui/scrolling/index_path.h"

namespace lumora {

// One page of the run. All indexes count from 0.
struct QELPageRunObject {
    int section = 0; // Empty sections are counted.
    int article = 0; // In the whole issue.
    int articleInSection = 0;
    int subpage = 0; // In the article.
    int page = 0; // In the whole run.
    int numberOfSubpagesInArticle = 1;
    bool needsPaywall = false;
    bool canShare = true;
    QString articleIdentifier;

    bool isCover() const { return subpage == 0; }
    bool isLastOfArticle() const { return subpage == numberOfSubpagesInArticle - 1; }
    IndexPath createIndexPath() const { return {.section = section, .row = articleInSection}; }
    QString description() const;

    // Compares places in a run, so the reader's access takes no part.
    bool operator==(const QELPageRunObject&) const;
};

// Never empty, and never changed: a new issue or new access rights make a new table.
class QELPageRunTable final {
public:
    using Sections = std::vector<std::vector<ArticleSummaryPtr>>;

    // The pages must follow one another, from page 0 of article 0.
    explicit QELPageRunTable(std::vector<QELPageRunObject>);
    // An article that the reader may not read gets one page, for the paywall. Fails when there are no articles, or
    // when one has no id.
    static Result<QELPageRunTable> fromGroupedArticleSummaries(const Sections&, const QString& formatName);
    static bool hasAccessToArticle(const QELArticleSummary&);

    const std::vector<QELPageRunObject>& objects() const { return m_objects; }
    int numberOfPages() const { return int(m_objects.size()); }
    int numberOfArticles() const { return int(m_firstPages.size()); }
    int maximumSubpages() const { return m_maximumSubpages; }
    QString description() const;

    // Indexes that lie outside the run are brought into it.
    const QELPageRunObject& pageRunObjectConstrainedToBounds(int page) const;
    const QELPageRunObject& pageRunObjectConstrainedToBounds(int article, int subpage) const;

private:
    std::vector<QELPageRunObject> m_objects;
    // The page on which each article begins.
    std::vector<int> m_firstPages;
    int m_maximumSubpages = 0;
};

} // namespace lumora
