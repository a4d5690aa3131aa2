// "articleview": the first three articles of an issue as cards, one under the other. A card zooms its article open.
#pragma once

#include "core/services/models/issue_model.h"
#include "screens/home/views/home_screen_view.h"

namespace lumora {

class QELArticleCPView;
class QELControllerTransitionHelper;
struct QELControllerPushInfo;

class QELHomeScreenViewArticle final : public QELHomeScreenView {
public:
    using QELHomeScreenView::QELHomeScreenView;

    const IssueModelPtr& model() const { return m_model; }
    const IssuePtr& issue() const { return m_issue; }
    // The cards stay as they are until a running zoom has ended.
    void setIssue(IssuePtr);

    // Empty until the first issue is shown; three from then on, tagged with their index.
    const std::vector<std::shared_ptr<QELArticleCPView>>& cards() const { return m_cards; }
    // The articles on the cards. There may be fewer than cards.
    const std::vector<ArticleSummaryPtr>& summaries() const { return m_summaries; }
    const std::shared_ptr<QELControllerTransitionHelper>& transitionHelper() const { return m_transitionHelper; }

    static float cardTopMargin();
    static float cardBottomMargin();
    static float cardPadding();
    static float cardWidth();

    void titlePressed();

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;

private:
    void setup() override;
    void fetchIssue();
    void updateCardsDueToLayoutOrDataChanges();
    void guaranteeCardViews();
    void positionCards();
    void setupDataOnCards();
    void showArticleOnCard(const QELArticleSummary&, QELArticleCPView&);
    std::optional<QELControllerPushInfo> pushInfoForCard(const View&) const;

    IssuePtr m_issue;
    IssueModelPtr m_model;
    std::vector<std::shared_ptr<QELArticleCPView>> m_cards;
    std::vector<ArticleSummaryPtr> m_summaries;
    std::shared_ptr<QELControllerTransitionHelper> m_transitionHelper;
};

} // namespace lumora
