/*
 * Embeds the card controller, fills the section menu from it and, on a tablet, puts the cover
 * above the cards with hints that the list scrolls. Loading the view creates the controller, and
 * groupView is the way to it for all later steps. Gaining the focus starts the delayed hint and
 * reports the issue once there is one.
 */
#include "screens/contents/cards/vertical_cards_toc.h"

#include "kits/animation/scroll_animation.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/contents/cards/issue_cover.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {

using VerticalCardsTOC = QELSingleIssueVerticalArticleCardPresentationTOC;

namespace {

constexpr double kArrowDelay = 1.5;
constexpr double kHintDelay = 11.5;
constexpr Point kHintOffset{0, 100};
// At 60 updates a second the way out takes 0.25 seconds and the way back 0.7.
constexpr unsigned kHintUpdatesOut = 15;
constexpr unsigned kHintUpdatesBack = 42;

} // namespace

QELArticleCPGroupView& VerticalCardsTOC::groupView()
{
    // Loads the view if need be, and with it creates the controller. Without this call the pointer
    // below could still be null.
    view();
    return m_groupViewController->groupView();
}

void VerticalCardsTOC::viewDidLoad()
{
    SingleIssueTableOfContents::viewDidLoad();
    // Comes before the controller is created, since that takes its width from this view.
    setBoundsWidth(view(), boundsRotatedWithStatusBar().width);
    createGroupViewController();
    setupSectionMenu([this](int section) { groupView().scrollToSectionAtIndex(section); });
}

void VerticalCardsTOC::createGroupViewController()
{
    const auto& layout = isTablet() ? QELArticleCPGroupViewLayoutSimplePad : QELArticleCPGroupViewLayoutSimplePhone;
    m_groupViewController = make<QELIssueArticleCPController>(model(), layout, boundsWidth(view()));
    // Has to come before groupView() below, which loads the child's view: on loading, the child
    // looks for the top bar through its parent.
    addChild(m_groupViewController);

    QELArticleCPGroupView& cards = groupView();
    cards.setFrame(view()->bounds());
    cards.setAutoresizing(Flexible::Size);
    cards.setEventDelegate(weak(this));
    cards.setShowSectionTitles(true);
    if (isTablet())
        setupIssueCoverAsHeaderView();
    view()->addSubview(m_groupViewController->view());
}

void VerticalCardsTOC::setupIssueCoverAsHeaderView()
{
    const auto cover = make<QELTableOfContentsIssueCover>(model(), boundsRotatedWithStatusBar());
    groupView().setHeaderView(cover);

    const GestureRecognizerPtr pan = groupView().scrollView()->panGestureRecognizer();
    cover->arrowTapRecognizer()->addAction(lifetime(), [this] { tellUserHeCanScrollVertically(); });
    // A drag that starts on the arrow scrolls the list and does not count as a tap.
    cover->arrowTapRecognizer()->requireToFail(pan);

    const auto coverTap = make<TapGestureRecognizer>();
    coverTap->addAction(lifetime(), [this] { openMainArticle(); });
    coverTap->requireToFail(pan);
    // Without this, a tap on the arrow would also open the main article, as its area lies within
    // the cover.
    coverTap->requireToFail(cover->arrowTapRecognizer());
    cover->addGestureRecognizer(coverTap);

    cover->showPulsatingArrowWithDelay(kArrowDelay);
}

void VerticalCardsTOC::openMainArticle()
{
    // A tap before the issue has arrived, or on an issue that names no main article, does nothing.
    if (const IssuePtr issue = model()->issue.get(); issue && !issue->mainArticleId.isEmpty())
        groupView().scrollToArticleWithId(issue->mainArticleId);
}

void VerticalCardsTOC::gainedMainFocus()
{
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(groupView().scrollView().get());
    if (isTablet())
        tellUserHeCanScrollVerticallyAfterDelay();

    firstIssue() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        showIssueTitle(*issue);
        reportOpening(*issue, issue->publicationId);
    });
}

void VerticalCardsTOC::tellUserHeCanScrollVerticallyAfterDelay()
{
    // The 11.5 seconds run from the first sections, not from the focus, so time spent loading does
    // not use up the delay.
    groupView().sectionsInfo().signal() | skipNull() | take(1) | delay(kHintDelay)
        | subscribe(lifetime(), [this] { tellUserHeCanScrollVerticallyIfHeDoesentKnow(); });
}

void VerticalCardsTOC::tellUserHeCanScrollVerticallyIfHeDoesentKnow()
{
    const auto list = groupView().scrollView();
    // Any offset other than 0 shows that the user has already scrolled, and a finger on the list
    // must not have it moved away beneath it.
    if (contentOffsetY(list) == 0 && !list->isTracking() && !list->isDragging())
        tellUserHeCanScrollVertically();
}

// Moves the list to an offset of 100 and lets it bounce back to 0. If the first move is cancelled
// the second is left out, so that the list stays where the interruption put it.
void VerticalCardsTOC::tellUserHeCanScrollVertically()
{
    ScrollView& list = *groupView().scrollView();
    hxs_setContentOffsetWithNumberOfUpdates(
        list, kHintOffset, HXSTimingEaseOutSine, kHintUpdatesOut, guarded(&list, [&list](bool cancelled) {
            if (!cancelled)
                hxs_setContentOffsetWithNumberOfUpdates(list, {}, HXSTimingEaseOutBounce, kHintUpdatesBack);
        }));
}

Signal<float> VerticalCardsTOC::loadProgressSignal()
{
    // Reports 0.5 at once and 1 when the first issue arrives, with no steps between.
    return firstIssue() | map([] { return 1.f; }) | startWith(0.5f);
}

void VerticalCardsTOC::articleCPGroupViewChangedSection(QELArticleCPGroupView& cards, int, int newSection)
{
    // The sections that a jump passes on its way do not show in the title.
    if (!cards.isAnimating() && dropDownMenu())
        dropDownMenu()->selectButtonAtIndex(newSection, SelectionCause::Code);
}

std::optional<QELControllerPushInfo> VerticalCardsTOC::articleCPGroupViewPushInfoForSummary(
    QELArticleCPGroupView&, const ArticleSummaryPtr& summary)
{
    // The push goes through the page scroller, which finds the article by its id.
    return pushInfoForArticle(pageScroller(), summary->articleId);
}

} // namespace lumora
