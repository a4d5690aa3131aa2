// One issue as a grid of article cards, for a table of contents to embed.
// It shows the model's loading or failure until the first cards are laid out, and from then on only cards.
#pragma once

#include "core/services/models/issue_model.h"
#include "ui/cards/group/group_layout.h"
#include "ui/cards/group/group_view.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

// To start below a top bar, it must have that bar's screen as its parent before its view loads.
class QELIssueArticleCPController final : public QELChildViewController {
public:
    QELIssueArticleCPController(IssueModelPtr, QELArticleCPGroupViewLayout, float viewWidth);
    QELIssueArticleCPController(
        const QString& issueId, const QString& publicationId, QELArticleCPGroupViewLayout, float viewWidth);

    const IssueModelPtr& model() const { return m_model; }

    // These load the view.
    QELArticleCPGroupView& groupView() { return static_cast<QELArticleCPGroupView&>(*view()); }
    ScrollView& scrollView() { return *groupView().scrollView(); }
    void setScrollDelegate(std::weak_ptr<QELArticleCPGroupViewScrollDelegate> delegate)
    {
        groupView().setScrollDelegate(std::move(delegate));
    }
    void setEventDelegate(std::weak_ptr<QELArticleCPGroupViewEventDelegate> delegate)
    {
        groupView().setEventDelegate(std::move(delegate));
    }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showAppropriateViewAccordingToModel();

    const IssueModelPtr m_model;
    const QELArticleCPGroupViewLayout m_layout;
    const float m_viewWidth;
};

using CardControllerPtr = std::shared_ptr<QELIssueArticleCPController>;

} // namespace lumora
