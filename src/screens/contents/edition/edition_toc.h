// The table of contents that shows one issue as an edition: its front page and section covers over its articles'
// covers. It has no top bar; pulling the front page to the right closes it.
#pragma once

#include "core/foundation/pool_factory.h"
#include "screens/contents/edition/edition_table_view.h"
#include "screens/contents/table_of_contents.h"

namespace lumora {

class QELPageControl;
class QELTOCSectionCell;

class QELSingleIssueHorizontalScreenshotTOC final : public SingleIssueTableOfContents,
                                                    public QELIssueHorizontalTableViewDelegate {
public:
    using SingleIssueTableOfContents::SingleIssueTableOfContents;

    // Loads the view.
    QELIssueHorizontalTableView& tableView();

    Signal<float> loadProgressSignal() override;
    // Where the upper band is: the close item while letting go would close, then the front page and each section.
    // Null until the view has loaded.
    const std::shared_ptr<QELPageControl>& pageControl() const { return m_pageControl; }

    bool hasFrontPage() override { return true; }
    bool transitionInProgress() override { return false; }
    int numberOfSections(Table&) override;
    int numberOfRowsInSection(Table&, int section) override;
    TableViewCellPtr cellForFrontPage(Table&) override;
    TableViewCellPtr cellForSectionCover(Table&, int section) override;
    TableViewCellPtr cellForArticleCover(Table&, IndexPath) override;
    ViewPtr viewForArticleCoverSectionDivider(Table&, int section) override;
    void didEndDisplayingHeaderView(Table&, View&, int section) override;
    float widthForArticleCover(Table&, IndexPath, float height) override;
    float widthForArticleCoverSectionDivider(Table&, int section) override;
    void changedCurrentSection(Table&, int section) override;
    void didScrollInScrollView(Table&, ScrollView&) override;
    void userTappedFrontpage(Table&) override;
    void userTappedToSeeSection(Table&, int section) override;
    void userTappedToSeeArticle(Table&, IndexPath) override;
    void userWantsToClose(Table&) override;

protected:
    void viewDidLoad() override;
    void openIssueAndShowArticleWithId(const QString& articleId) override;

private:
    void setupTableView();
    void setupPageControl();
    void showIssue(const IssuePtr&);
    void fillWithLeadingArticle(QELTOCSectionCell&, const QELCafSummary*, int section);
    float currentParallaxProgress();

    // Both are null when there is none.
    ArticleSummaryPtr summaryAt(IndexPath) const;
    CafSummaryPtr formatAt(IndexPath, const char* formatName) const;
    QELContext context() const { return {model()->publicationId(), model()->issueId()}; }

    std::shared_ptr<QELIssueHorizontalTableView> m_tableView;
    std::shared_ptr<QELPageControl> m_pageControl;
    // What the table shows, and the articles of each of its sections.
    IssuePtr m_issue;
    std::vector<std::vector<ArticleSummaryPtr>> m_articles;
    // Of the cover that was made last, which tells the direction in which the reader is going.
    int m_previousSection = 0;
    TQPoolFactory m_sectionTitleFactory;
};

} // namespace lumora
