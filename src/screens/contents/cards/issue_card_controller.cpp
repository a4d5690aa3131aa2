/*
 * Turns the issues that a model delivers into laid out card sections and hands them to the group
 * view. The layout reports back through a callback, so the sections may come later than the issue.
 * Until the first ones are there, the load states cover the grid.
 */
#include "screens/contents/cards/issue_card_controller.h"

#include "core/foundation/signal_extensions.h"
#include "kits/geometry/accessors.h"
#include "screens/contents/load_states.h"

#include <cmath>

namespace lumora {

namespace {

// Until the owner gives the view its frame.
constexpr float kStartHeight = 500;

} // namespace

QELIssueArticleCPController::QELIssueArticleCPController(
    IssueModelPtr model, QELArticleCPGroupViewLayout layout, float viewWidth)
    : m_model(std::move(model))
    , m_layout(layout)
    , m_viewWidth(viewWidth)
{
}

QELIssueArticleCPController::QELIssueArticleCPController(
    const QString& issueId, const QString& publicationId, QELArticleCPGroupViewLayout layout, float viewWidth)
    : QELIssueArticleCPController(make<QELAutoUpdatedIssueModel>(issueId, publicationId), layout, viewWidth)
{
}

void QELIssueArticleCPController::loadView()
{
    setView(make<QELArticleCPGroupView>(Rect{0, 0, m_viewWidth, kStartHeight}));
}

void QELIssueArticleCPController::viewDidLoad()
{
    QELChildViewController::viewDidLoad();

    // The bar is looked up once, here, which is why the parent has to be set before the view
    // loads. Without a bar the inset is 0.
    const float barHeight = topBar() ? frameHeight(topBar()) : 0;
    scrollView().setScrollIndicatorInsets({.top = barHeight});
    // Drops any fraction, so a bar of 64.5 gives an inset of 64.
    groupView().setTopInset(std::trunc(barHeight));
    showAppropriateViewAccordingToModel();
    scrollView().setBackgroundColor(kStateContainerColor);

    // A stored issue arrives before the fetched one; both are laid out, and the later wins.
    m_model->issue.signal() | hxs_distinctNotNil() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        // Uses the view's width at the time the issue arrives, not the one given to the
        // constructor.
        m_layout.layoutForIssue(issue, boundsWidth(view()),
            guarded(this, [this](const CardSectionsPtr& sections) { groupView().setSectionsInfo(sections); }));
    });
}

void QELIssueArticleCPController::showAppropriateViewAccordingToModel()
{
    showLoadStates(
        *groupView().collectionView(), *m_model, groupView().sectionsInfo().signal() | skipNull() | mapToUnit());
}

} // namespace lumora
