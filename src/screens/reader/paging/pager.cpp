#include "screens/reader/paging/pager.h"

#include "kits/animation/scroll_animation.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

#include <QScopedValueRollback>

#include <cmath>

namespace lumora {
namespace {

constexpr float kEyeDistance = 3500;
constexpr double kScrollDuration = 0.4;
constexpr double kLetGoCheckInterval = 0.05;
constexpr int kActivePages = 4;
constexpr int kPooledPagesAfterMemoryWarning = 2;

} // namespace

Pager::Pager(PageRunKindPtr kind, LivePages::Source source)
    : m_kind(std::move(kind))
    , m_pages(m_containerView, std::move(source))
{
}

void Pager::setup()
{
    Object::setup();
    for (View* view : {static_cast<View*>(m_scrollView.get()), m_containerView.get()}) {
        view->setAutoresizing(Flexible::Size);
        view->setClipsToBounds(false);
        view->setBackgroundColor(Color::black());
        view->setOpaque(true);
    }
    m_containerView->setIdentifier("page container");
    m_containerView->layer()->setSublayerTransform(Transform3D::perspective(kEyeDistance));

    m_scrollView->setIdentifier("pages");
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setAlwaysBounceVertical(m_kind->useVerticalScrolling());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(weak(this));
    m_scrollView->addSubview(m_containerView);

    kMemoryWarningNotification.signal() | subscribe(lifetime(), [this] { memoryWarningReceived(); });
}

bool Pager::isBusy() const
{
    return m_scrollView->isTracking() || m_scrollView->isDragging() || m_scrollView->isDecelerating() || m_destination;
}

void Pager::layOut(QELPageRunTable run, const QELPageRunObject& destination)
{
    hxs_cancelAnyOffsetAnimation(*m_scrollView);
    m_currentPath = m_lastPathUserPausedToRead = m_destination = std::nullopt;
    m_waitForCurrentPage.reset();
    m_heldBackAllowances.clear();
    m_run.reset();
    m_pages.keepOnly({});
    m_scrollView->reset();
    m_scrollView->setContentSize(m_kind->contentSize(run, 0, pageSize()));

    // An article may have become shorter than the place where it was left.
    for (auto& [article, offset] : m_verticalOffsetForArticles)
        offset = std::clamp(offset, 0.f, m_kind->contentSize(run, article, pageSize()).height - pageSize().height);

    m_run = std::move(run);
    scrollToArticle(destination.article, destination.subpage, false);
}

Disposable Pager::holdBackLoading()
{
    ++m_loadingHolds;
    return Disposable(guarded(this, [this] {
        if (--m_loadingHolds == 0)
            placePages(QELScrollVelocity::AtRest, m_scrollView->direction());
    }));
}

PageRunViewport Pager::viewport(QELScrollDirection direction) const
{
    return {.offset = m_scrollView->contentOffset(),
        .scrollStartOffset = m_scrollView->contentOffsetWhenDragStarted(),
        .size = pageSize(),
        .direction = direction,
        .verticalOffsetForArticle = [this](int article) { return verticalOffsetForArticle(article); }};
}

float Pager::verticalOffsetForArticle(int article) const
{
    const auto found = m_verticalOffsetForArticles.find(article);
    return found == m_verticalOffsetForArticles.end() ? 0 : found->second;
}

// Following the scroll view

void Pager::scrollViewDidMove(ScrollView&, QELScrollVelocity velocity, QELScrollDirection direction, Point)
{
    scrollStep(velocity, direction);
}

void Pager::scrollViewWillBeginDragging(ScrollView&)
{
    hxs_cancelAnyOffsetAnimation(*m_scrollView);
    m_settleTimer.stop();
}

void Pager::scrollViewDidEndDragging(ScrollView&, bool willDecelerate)
{
    if (!willDecelerate)
        comeToRest();
}

void Pager::scrollStep(QELScrollVelocity velocity, QELScrollDirection direction)
{
    if (!m_run)
        return;
    const auto pageAtOffset
        = [&] { return m_kind->pageRunObjectForPoint(m_scrollView->contentOffset(), viewport(direction), *m_run); };

    const int article = pageAtOffset().article;
    if (!m_currentPath || m_currentPath->article != article)
        enterArticle(article, m_currentPath ? m_currentPath->article : 0);
    m_verticalOffsetForArticles[article] = m_scrollView->contentOffset().y;

    const QELPageRunObject path = pageAtOffset();
    const bool pageChanged = std::exchange(m_currentPath, path) != path;

    // Nobody sees the steps of a jump, so its pages are only set up where it lands.
    if (!m_isJumping) {
        m_containerView->setFrame(m_scrollView->visibleRect());
        unloadAndLoadPages(direction);
        if (const ViewPtr& current = currentPage()->view(); current != m_containerView->subviews().back())
            m_containerView->bringSubviewToFront(current.get());
        placePages(velocity, direction);
    }
    if (pageChanged)
        m_currentPathChanged.next();
}

// The scroll view has the height and the vertical offset of one article at a time.
void Pager::enterArticle(int article, int previousArticle)
{
    const Point offset = m_scrollView->contentOffset();
    m_verticalOffsetForArticles[previousArticle] = offset.y;
    m_scrollView->setDelegate({});
    m_scrollView->setContentSizeAndOffset(
        m_kind->contentSize(*m_run, article, pageSize()), {offset.x, verticalOffsetForArticle(article)});
    m_scrollView->setDelegate(weak(this));
}

void Pager::comeToRest()
{
    if (!m_currentPath)
        return;
    // The last step may have been too fast to let its pages render.
    placePages(QELScrollVelocity::AtRest, m_scrollView->direction());

    if (m_lastPathUserPausedToRead != m_currentPath) {
        if (const PagePtr previous = m_pages.pageFor(std::exchange(m_lastPathUserPausedToRead, m_currentPath)))
            previous->lostMainFocus();
        currentPage()->gainedMainFocusAndUserPausedToStartReading();
    }
    m_cameToRest.next();
}

// Live pages

int Pager::desiredNumberOfActivePages() const
{
    const bool canDoWithFewer = !m_kind->useFoldEffect() && !m_kind->useVerticalScrolling();
    return m_hasHadMemoryWarning && canDoWithFewer ? kActivePages - 1 : kActivePages;
}

void Pager::unloadAndLoadPages(QELScrollDirection direction)
{
    auto wanted = m_kind->importantObjects(viewport(direction), desiredNumberOfActivePages(), *m_run);
    if (m_destination)
        wanted.insert(wanted.begin(), *m_destination);
    m_pages.keepOnly(wanted);
}

void Pager::placePages(QELScrollVelocity velocity, QELScrollDirection direction)
{
    const PageRunViewport now = viewport(direction);
    for (const PagePtr& page : std::vector(m_pages.pages())) {
        const Size away = m_kind->scrollDistance(page->info(), now);
        const float distance = away.width + away.height;
        page->updateWithPositionInfo(m_kind->position(page->info(), now, *m_run));
        page->visibility = pageVisibilityForPageDistance(distance);
        page->view()->setHidden(page->visibility <= PageVisibility::Hidden);
        const auto [allowance, later] = allowanceFor(page->info(), velocity, distance);
        page->bumpLoadAllowance(allowance);
        if (later == allowance)
            continue;
        const auto held = std::ranges::find_if(m_heldBackAllowances,
            [&](const HeldBack& each) { return each.page.lock() == page && each.info == page->info(); });
        if (held == m_heldBackAllowances.end())
            m_heldBackAllowances.push_back({page, page->info(), later});
        else
            held->allowance = std::max(held->allowance, later);
    }

    // The neighbours' turn comes once the page in view has its content.
    m_waitForCurrentPage.reset();
    const PagePtr current = currentPage();
    if (!current || !current->waitingForContent.get())
        return giveHeldBackAllowances();
    current->waitingForContent.signal() | filter([](bool waiting) { return !waiting; }) | take(1)
        | subscribe(m_waitForCurrentPage, guarded(this, [this] { giveHeldBackAllowances(); }));
}

std::pair<LoadAllowance, LoadAllowance> Pager::allowanceFor(
    const QELPageRunObject& page, QELScrollVelocity velocity, float distance) const
{
    if (m_loadingHolds > 0)
        return {LoadAllowance::Nothing, LoadAllowance::Nothing};
    if (m_destination) {
        const LoadAllowance allowance = page == m_destination ? LoadAllowance::Render : LoadAllowance::Nothing;
        return {allowance, allowance};
    }
    const LoadAllowance allowance = loadAllowanceFor(velocity, distance);
    // Pages that render side by side share the web engine's turns of the main thread, so the page in view renders
    // before its neighbours, which meanwhile get as far as their JSON.
    const PagePtr current = currentPage();
    if (current && current->waitingForContent.get() && page != current->info())
        return {std::min(allowance, LoadAllowance::Near), allowance};
    return {allowance, allowance};
}

// A page that has been set up for another article since is owed nothing. Where loading is held back or a scroll is
// heading elsewhere, the placement that ends it works the allowances out afresh.
void Pager::giveHeldBackAllowances()
{
    const std::vector<HeldBack> heldBack = std::exchange(m_heldBackAllowances, {});
    if (m_loadingHolds > 0 || m_destination)
        return;
    for (const HeldBack& held : heldBack) {
        if (const PagePtr page = held.page.lock(); page && page->info() == held.info)
            page->bumpLoadAllowance(held.allowance);
    }
}

void Pager::memoryWarningReceived()
{
    m_hasHadMemoryWarning = true;
    scrollStep(m_scrollView->velocity(), m_scrollView->direction());
    m_pages.trimPool(kPooledPagesAfterMemoryWarning);
}

// Scrolling by code

void Pager::scrollToArticle(int article, int subpage, bool animated, ScrollCompletion onDone)
{
    // Whatever is under way would pull the content elsewhere.
    hxs_cancelAnyOffsetAnimation(*m_scrollView);
    m_scrollView->setContentOffset(m_scrollView->contentOffset(), false);
    m_settleTimer.stop();

    m_destination = m_run->pageRunObjectConstrainedToBounds(article, subpage);
    const Point offset = m_kind->wantedScrollOffset(*m_destination, pageSize());
    const ScrollCompletion finish = guarded(this, [this, onDone](bool interrupted) {
        m_destination.reset();
        interrupted ? settleOnceLetGo() : arrive();
        if (onDone)
            onDone(interrupted);
    });
    scrollToOffset({offset.x, 0}, animated, guarded(this, [=, this](bool interrupted) {
        interrupted ? finish(true) : scrollToOffset(offset, animated, finish);
    }));
}

void Pager::scrollToOffset(Point offset, bool animated, ScrollCompletion onDone)
{
    if (animated && offset != m_scrollView->contentOffset())
        return hxs_setContentOffset(*m_scrollView, offset, qelEaseInOutQuadratic, kScrollDuration, std::move(onDone));
    jumpToOffset(offset);
    onDone(false);
}

// In steps of at most half a page, along one axis. The articles that are crossed keep their own vertical offsets.
void Pager::jumpToOffset(Point target)
{
    const QScopedValueRollback jumping(m_isJumping, true);
    const Point start = m_scrollView->contentOffset();
    const bool isAcross = target.x != start.x;
    const float pages = isAcross ? (target.x - start.x) / pageSize().width : (target.y - start.y) / pageSize().height;
    const int steps = std::max(1, int(std::abs(pages) * 2));
    for (int step = 1; step <= steps; ++step) {
        Point offset = step == steps ? target : HXKPointInterpolate(start, target, float(step) / float(steps));
        if (isAcross)
            offset.y = m_scrollView->contentOffset().y;
        m_scrollView->setContentSizeAndOffset(m_scrollView->contentSize(), offset);
    }
}

void Pager::arrive()
{
    scrollStep(QELScrollVelocity::Medium, m_scrollView->direction());
    comeToRest();
}

// A finger that stops a scroll and lifts without dragging would leave the content between two pages.
void Pager::settleOnceLetGo()
{
    m_settleTimer.startRepeating(kLetGoCheckInterval, [this] {
        if (!m_scrollView->isTracking() && m_currentPath)
            scrollToArticle(m_currentPath->article, m_currentPath->subpage, true);
    });
}

} // namespace lumora
