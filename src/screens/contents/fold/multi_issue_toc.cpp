/*
 * Connects a publication's list of issues to the folding pager, the drop-down menu and the article
 * reader. A new list goes through showIssues, which stores it, tells the pager where its issue has
 * moved, releases the commands that wait for a list, and then refreshes the menu. The pager asks
 * back for controllers, titles and colours by index, and reports its moves so that the menu can
 * follow. An index holds only for the current list, so issues are looked up by id when the list
 * changes or a command names one.
 */
#include "screens/contents/fold/multi_issue_toc.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "screens/contents/load_states.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {

using MultiIssueTOC = QELMultiIssueVerticalArticleCardPresentationTOC;

namespace {

// How far a fold has come when the title in the top bar changes.
constexpr float kTitleChangeForwards = 0.2f;
constexpr float kTitleChangeBackwards = 0.4f;

// How long a command waits before it opens the article: for the slide to the issue, or when there is none.
constexpr double kPauseForSlide = 1;
constexpr double kPauseWithoutSlide = 0.6;

} // namespace

MultiIssueTOC::QELMultiIssueVerticalArticleCardPresentationTOC(const QString& publicationId, QString issueId)
    : MultiIssueTOC(make<QELAutoUpdatedPublicationModel>(publicationId), std::move(issueId))
{
}

MultiIssueTOC::QELMultiIssueVerticalArticleCardPresentationTOC(PublicationModelPtr model, QString issueId)
    : m_model(std::move(model))
    , m_firstIssueId(std::move(issueId))
{
}

void MultiIssueTOC::setup()
{
    TableOfContents::setup();
    // The command is registered before the list is watched. The list may arrive at once, and the
    // start issue must be waiting by then, or the pager would load the first one.
    runCommandWhen(issuesHaveArrived(), [this] { scrollToIssueWithId(m_firstIssueId, false); });
    m_model->issues.signal() | skipNull() | subscribe(lifetime(), [this](const auto& issues) { showIssues(*issues); });
}

void MultiIssueTOC::loadView() { setView(make<QELLoadFailAndContentView>(boundsRotatedWithStatusBar())); }

void MultiIssueTOC::viewDidLoad()
{
    TableOfContents::viewDidLoad();
    m_scrollView = make<QELScrollViewFold>(view()->bounds());
    m_scrollView->setAutoresizing(Flexible::Size);
    m_scrollView->setTopInset(frameMaxY(topBar()));
    m_scrollView->setDataSource(weak(this));
    m_scrollView->setAnimationDelegate(weak(this));

    auto& container = static_cast<QELLoadFailAndContentView&>(*view());
    container.setContentView(m_scrollView);
    showLoadStates(container, *m_model, issuesHaveArrived());
    setupDropDownMenu([this](int index) { m_scrollView->scrollToControllerAtIndex(index, true); });
}

QELScrollViewFold& MultiIssueTOC::scrollView()
{
    // Asking for the view makes it load, and viewDidLoad creates the pager. Before that the member
    // is null.
    view();
    return *m_scrollView;
}

QString MultiIssueTOC::shownIssueId()
{
    const CardControllerPtr shown = scrollView().activeController().get();
    return shown ? shown->model()->issueId() : QString();
}

Signal<Unit> MultiIssueTOC::issuesHaveArrived() const
{
    return m_hasIssues.signal() | skipNull() | take(1) | mapToUnit();
}

// A new issue shifts every index, so the pager is told where the one that it shows has gone.
void MultiIssueTOC::showIssues(const std::vector<IssueSummaryPtr>& issues)
{
    QELScrollViewFold& pager = scrollView();
    const auto id = [](const IssueSummaryPtr& issue) { return issue->issueId; };
    // Only the ids and their order count here. A new title or colour leaves the indexes valid, so
    // the list can be replaced without ending a switch.
    const bool orderChanges = !std::ranges::equal(issues, m_issues, {}, id, id);
    if (orderChanges)
        pager.finishSwitch();
    // A switch has to end before this line, as its indexes belong to the old list. The shown issue
    // is then looked up in the new one: if B, C becomes A, B, C while B is shown, the pager is
    // told 1, or no index if B has gone.
    m_issues = issues;
    if (orderChanges)
        pager.activeControllerMovedTo(indexOfIssueWithId(shownIssueId()));

    // A waiting command goes first, so that the first issue is not loaded on the way to another.
    m_hasIssues.setIfChanged(true);
    pager.dataIsAvailable();
    updateMenuItems();
}

void MultiIssueTOC::updateMenuItems()
{
    std::vector<QELDropDownMenuDO> items;
    for (const IssueSummaryPtr& issue : m_issues)
        items.push_back({issue->title, issue->secondaryColor});
    dropDownMenu()->setMenuItems(std::move(items), m_scrollView->indexOfDestination());
}

std::optional<int> MultiIssueTOC::indexOfIssueWithId(const QString& issueId) const
{
    const auto found = std::ranges::find(m_issues, issueId, &QELIssueSummary::issueId);
    return found == m_issues.end() ? std::nullopt : std::optional(int(found - m_issues.begin()));
}

bool MultiIssueTOC::scrollToIssueWithId(const QString& issueId, bool animated)
{
    const auto index = indexOfIssueWithId(issueId);
    if (index)
        scrollView().scrollToControllerAtIndex(*index, animated);
    return index.has_value();
}

void MultiIssueTOC::openIssueWithId(const QString& issueId, const QString& articleId, double seconds)
{
    // The delay counts from the arrival of the list. With 2 seconds, the article of a listed issue
    // opens after about 3, and that of an unlisted one after 2.6, since the reader is made from
    // the id alone. The ids are copied because the caller's references may be gone by then.
    runCommandWhen(issuesHaveArrived() | delay(seconds), [=, this] {
        const double pause = scrollToIssueWithId(issueId, true) ? kPauseForSlide : kPauseWithoutSlide;
        lifetime().add(
            mainQueue().after(pause, [=, this] { showArticle(guaranteePageScrollerWithIssueId(issueId), articleId); }));
    });
}

QELArticlePageScroller& MultiIssueTOC::guaranteePageScrollerWithIssueId(const QString& issueId)
{
    // One reader is kept. A request for another issue replaces it, so don't hold the returned
    // reference across such a call.
    if (!m_pageScroller || m_pageScroller->model()->issueId() != issueId)
        m_pageScroller
            = makePageScroller(QELArticlePageScroller::defaultModelForIssueId(issueId, m_model->publicationId()));
    return *m_pageScroller;
}

Signal<float> MultiIssueTOC::loadProgressSignal()
{
    // Progress goes from 0.33 to 0.66 when the list is there, and to 1 when the shown issue has
    // loaded. If the pager turns to another issue before that, the wait moves on to the new one.
    const Signal<float> afterList = scrollView().activeController().signal() | skipNull()
        | switchMap([](const CardControllerPtr& shown) { return shown->model()->issue.signal(); }) | skipNull()
        | take(1) | map([] { return 1.f; }) | startWith(0.66f);
    return issuesHaveArrived() | flatMap([afterList] { return afterList; }) | startWith(0.33f);
}

CardControllerPtr MultiIssueTOC::controllerForIndex(QELScrollViewFold& pager, int index)
{
    const auto& layout = isTablet() ? QELArticleCPGroupViewLayoutDynamicPad : QELArticleCPGroupViewLayoutDynamicPhone;
    auto controller = make<QELIssueArticleCPController>(
        m_issues.at(index)->issueId, m_model->publicationId(), layout, boundsWidth(pager));
    controller->setEventDelegate(weak(this));
    return controller;
}

void MultiIssueTOC::changedActiveController(QELScrollViewFold&, QELIssueArticleCPController& controller)
{
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(&controller.scrollView());
    // An issue that is no longer in the list has no menu item to select, and its opening is not
    // reported.
    if (const auto index = indexOfIssueWithId(controller.model()->issueId())) {
        dropDownMenu()->selectButtonAtIndex(*index, SelectionCause::Code);
        reportOpening(*m_issues[*index], m_model->publicationId());
    }
}

void MultiIssueTOC::switchingFromIndex(QELScrollViewFold&, int from, int to, float progress)
{
    const bool isBackwards = to < from;
    // At a progress of 0.3 the title has changed on the way forwards, but not yet on the way back.
    if (progress < (isBackwards ? kTitleChangeBackwards : kTitleChangeForwards))
        return;
    dropDownMenu()->selectButtonAtIndex(to, SelectionCause::Code);
    dropDownMenu()->duoLabel()->changeDirection = isBackwards;
}

void MultiIssueTOC::gainedMainFocus()
{
    // Without a grid yet, the first to come takes the tap.
    if (const CardControllerPtr shown = scrollView().activeController().get())
        makeOnlyThisScrollViewScrollToTopOnStatusBarTap(&shown->scrollView());
}

std::optional<QELControllerPushInfo> MultiIssueTOC::articleCPGroupViewPushInfoForSummary(
    QELArticleCPGroupView&, const ArticleSummaryPtr& summary)
{
    // A tapped card and openIssueWithId share one reader for as long as they ask for the same
    // issue.
    return pushInfoForArticle(guaranteePageScrollerWithIssueId(shownIssueId()), summary->articleId);
}

} // namespace lumora
