// The table of contents of a whole publication: the cards of one issue at a time, in a pager that folds to the next.
// An issue's place in the list is its place in the pager and in the menu.
#pragma once

#include "core/services/models/publication_model.h"
#include "screens/contents/fold/scroll_view_fold.h"
#include "screens/contents/table_of_contents.h"

namespace lumora {

class QELMultiIssueVerticalArticleCardPresentationTOC final : public TableOfContents,
                                                              public QELScrollViewFoldDataSource,
                                                              public QELScrollViewFoldDelegate,
                                                              public QELArticleCPGroupViewEventDelegate {
public:
    // Starts at that issue, or at the first when the id is empty or not in the list.
    QELMultiIssueVerticalArticleCardPresentationTOC(const QString& publicationId, QString issueId);
    QELMultiIssueVerticalArticleCardPresentationTOC(PublicationModelPtr, QString issueId);

    const PublicationModelPtr& model() const { return m_model; }
    // Loads the view.
    QELScrollViewFold& scrollView();
    // Empty until an issue is shown.
    QString shownIssueId();

    void openIssueWithId(const QString& issueId, const QString& articleId, double delay) override;
    Signal<float> loadProgressSignal() override;

    int numberOfControllers(QELScrollViewFold&) override { return int(m_issues.size()); }
    CardControllerPtr controllerForIndex(QELScrollViewFold&, int index) override;
    QString titleForIndex(QELScrollViewFold&, int index) override { return m_issues.at(index)->title; }
    Color colorForIndex(QELScrollViewFold&, int index) override { return m_issues.at(index)->secondaryColor; }
    void changedActiveController(QELScrollViewFold&, QELIssueArticleCPController&) override;
    void switchingFromIndex(QELScrollViewFold&, int from, int to, float progress) override;

    void articleCPGroupViewChangedSection(QELArticleCPGroupView&, int, int) override {}
    std::optional<QELControllerPushInfo> articleCPGroupViewPushInfoForSummary(
        QELArticleCPGroupView&, const ArticleSummaryPtr&) override;

protected:
    void setup() override;
    void loadView() override;
    void viewDidLoad() override;
    void gainedMainFocus() override;

private:
    void showIssues(const std::vector<IssueSummaryPtr>&);
    void updateMenuItems();
    // At once when the list is there.
    Signal<Unit> issuesHaveArrived() const;
    std::optional<int> indexOfIssueWithId(const QString&) const;
    // False when the issue is not in the list.
    bool scrollToIssueWithId(const QString&, bool animated);
    // The same reader for as long as the same issue is asked for.
    QELArticlePageScroller& guaranteePageScrollerWithIssueId(const QString&);

    const PublicationModelPtr m_model;
    const QString m_firstIssueId;
    // The list that the pager's indexes refer to.
    std::vector<IssueSummaryPtr> m_issues;
    Property<bool> m_hasIssues;
    std::shared_ptr<QELScrollViewFold> m_scrollView;
    std::shared_ptr<QELArticlePageScroller> m_pageScroller;
};

} // namespace lumora
