// The default table of contents: one issue's cards in sections. On a tablet the issue's cover comes first.
#pragma once

#include "screens/contents/cards/issue_card_controller.h"
#include "screens/contents/table_of_contents.h"

namespace lumora {

// Owns the card controller as a child and is the event delegate of its group view, so section
// changes and requests to open an article come back here.
class QELSingleIssueVerticalArticleCardPresentationTOC final : public SingleIssueTableOfContents,
                                                               public QELArticleCPGroupViewEventDelegate {
public:
    using SingleIssueTableOfContents::SingleIssueTableOfContents;

    // Loads the view.
    QELArticleCPGroupView& groupView();

    Signal<float> loadProgressSignal() override;

    void articleCPGroupViewChangedSection(QELArticleCPGroupView&, int from, int newSection) override;
    std::optional<QELControllerPushInfo> articleCPGroupViewPushInfoForSummary(
        QELArticleCPGroupView&, const ArticleSummaryPtr&) override;

protected:
    void viewDidLoad() override;
    void gainedMainFocus() override;

private:
    void createGroupViewController();
    void setupIssueCoverAsHeaderView();
    void openMainArticle();

    // These three form a chain: the first waits, the second checks that the list is untouched, the
    // third moves it. A tap on the cover's arrow enters at the third.
    void tellUserHeCanScrollVerticallyAfterDelay();
    void tellUserHeCanScrollVerticallyIfHeDoesentKnow();
    void tellUserHeCanScrollVertically();

    // Null until viewDidLoad.
    CardControllerPtr m_groupViewController;
};

} // namespace lumora
