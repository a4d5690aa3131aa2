/*
 * Turns scroll events of the active grid into positions for the divider, the neighbouring grid and
 * the footers. A pull past an end opens the divider and places the neighbour; without one the
 * divider closes. Letting go beyond the divider's height passes control to switchToNeighbour, and
 * scroll events are ignored until that switch is over. setup has to run before a data source with
 * entries is set, because the switch that follows uses the divider and both bars. The neighbour
 * and its index are set and cleared together.
 */
#include "screens/contents/fold/scroll_view_fold.h"

#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "screens/contents/fold/fold_bottom_bar.h"
#include "screens/contents/fold/fold_divider.h"

namespace lumora {

namespace {

constexpr float kFirstBarHeight = 65;
// A bar of height 65 parked here ends at -85, above the view's upper edge.
constexpr float kBarParkingY = -150;
constexpr float kDarkestFoldShadow = 0.3f;

} // namespace

QELScrollViewFold::QELScrollViewFold(const Rect& frame)
    : View(frame)
    , m_dividerHeight(isTablet() ? 150 : 100)
{
}

void QELScrollViewFold::setup()
{
    View::setup();
    setBackgroundColor(Color::white());

    m_divider = add<QELScrollViewFoldBetweenSections>(Rect{0, 0, boundsWidth(this), m_dividerHeight});
    m_divider->setAutoresizing(Flexible::Width);
    closeDivider();

    for (auto* bar : {&m_activeBar, &m_inactiveBar}) {
        *bar = make<Bar>(Rect{0, kBarParkingY, boundsWidth(this), kFirstBarHeight});
        (*bar)->setAutoresizing(Flexible::Width);
    }
}

void QELScrollViewFold::setDataSource(std::weak_ptr<QELScrollViewFoldDataSource> dataSource)
{
    m_dataSource = std::move(dataSource);
    reloadData();
}

void QELScrollViewFold::setTopInset(float inset)
{
    m_topInset = inset;
    setFrameHeight(m_activeBar, inset);
    setFrameHeight(m_inactiveBar, inset);
}

int QELScrollViewFold::count()
{
    const auto source = m_dataSource.lock();
    return source ? source->numberOfControllers(*this) : 0;
}

void QELScrollViewFold::dataIsAvailable()
{
    if (!indexOfDestination())
        scrollToControllerAtIndex(0, false);
}

void QELScrollViewFold::reloadData()
{
    // With 3 controllers left and index 4 active, this asks for 2. An index still in the list
    // equals the destination, so its grid stays and is not loaded again. An empty list gives -1,
    // which is ignored.
    scrollToControllerAtIndex(std::min(indexOfDestination().value_or(0), count() - 1), false);
}

void QELScrollViewFold::activeControllerMovedTo(std::optional<int> index)
{
    if (!m_activeIndex)
        return;
    dropNeighbour();
    // Without a new place, the old index is cut to the list: 4 becomes 3 when 4 controllers are
    // left, and 0 when none is.
    m_activeIndex = index.value_or(std::max(std::min(*m_activeIndex, count() - 1), 0));
    // m_activeIndex already holds the target, so scrollToControllerAtIndex would return without
    // loading anything.
    if (!index && doesControllerForIndexExist(*m_activeIndex))
        return switchToIndex(*m_activeIndex, false);
    addBar(m_activeBar, active(), *m_activeIndex + 1);
    // A pull that is under way gets the new neighbour.
    articleCPGroupViewDidScroll(m_activeController.get()->groupView());
}

CardControllerPtr QELScrollViewFold::loadAndPrepareControllerForIndex(int index)
{
    // Callers must have checked that the index exists, which also means that the source is alive;
    // the pointer is used without a test.
    CardControllerPtr controller = m_dataSource.lock()->controllerForIndex(*this, index);
    controller->setScrollDelegate(weak(this));

    ScrollView& grid = controller->scrollView();
    grid.setFrame(bounds());
    Insets indicatorInsets = grid.scrollIndicatorInsets();
    indicatorInsets.top = m_topInset;
    grid.setScrollIndicatorInsets(indicatorInsets);
    return controller;
}

void QELScrollViewFold::makeActive(CardControllerPtr controller, int index)
{
    // active() still means the outgoing grid here, so this must come before m_activeController is
    // replaced. Callers insert the new grid themselves.
    if (m_activeIndex)
        active().removeFromSuperview();
    m_activeIndex = index;
    m_activeController.set(controller);
    if (const auto source = m_dataSource.lock())
        source->changedActiveController(*this, *controller);
}

// The neighbour stays for further pulls in the same direction.
void QELScrollViewFold::requestNeighbour(Edge edge)
{
    const int index = *m_activeIndex + (edge == Edge::Top ? -1 : 1);
    // A pull comes here again with its scroll events, and without this test each would make
    // another controller.
    if (m_neighbourIndex == index)
        return;
    dropNeighbour();
    m_neighbour = loadAndPrepareControllerForIndex(index);
    m_neighbourIndex = index;
    insertSubviewAbove(strong(&m_neighbour->scrollView()), &active());
    addBar(m_inactiveBar, m_neighbour->scrollView(), index + 1);
    bringSubviewToFront(m_divider.get());
}

void QELScrollViewFold::dropNeighbour()
{
    if (const CardControllerPtr neighbour = std::exchange(m_neighbour, nullptr))
        neighbour->scrollView().removeFromSuperview();
    // requestNeighbour compares only this index, so an old value would stop it from loading and
    // leave pullAtTop with a null neighbour.
    m_neighbourIndex.reset();
    m_inactiveBar->removeFromSuperview();
}

bool QELScrollViewFold::followsScrollingOf(const QELArticleCPGroupView& cards) const
{
    // An empty grid must not count: 800 high, at offset -60 and with a footer of 60, it would seem
    // to be pulled 680 past its bottom.
    return !isAnimating() && m_activeIndex && cards.scrollView().get() == &active() && contentSizeHeight(active()) > 0;
}

// How far the content is pulled past an edge that has a neighbour behind it.
float QELScrollViewFold::overflowAt(Edge edge)
{
    const ScrollView& grid = active();
    // A grid at rest has the offset -m_topInset, so with an inset of 60 an offset of -90 is a pull
    // of 30. The count is 0 once the source is gone, which keeps a neighbour from being requested
    // then.
    if (edge == Edge::Top)
        return *m_activeIndex > 0 && count() > 0 ? std::max(0.f, -(contentOffsetY(grid) + m_topInset)) : 0;
    const float beyond = contentOffsetY(grid) + frameHeight(grid) - contentSizeHeight(grid) - contentInsetBottom(grid);
    return doesControllerForIndexExist(*m_activeIndex + 1) ? std::max(0.f, beyond) : 0;
}

float QELScrollViewFold::yOfContent(float y) const { return active().convertPointTo({0, y}, this).y; }

void QELScrollViewFold::articleCPGroupViewDidScroll(QELArticleCPGroupView& cards)
{
    if (!followsScrollingOf(cards))
        return;
    if (const float overflow = overflowAt(Edge::Bottom); overflow > 0)
        pullAtBottom(overflow);
    else if (const float overflow = overflowAt(Edge::Top); overflow > 0)
        pullAtTop(overflow);
    else
        closeDivider();

    if (m_neighbour)
        m_neighbour->scrollView().setHidden(m_divider->isHidden());
    // Comes last, because the inactive bar is placed by the fold height set above.
    adjustPositionOfBars();
}

void QELScrollViewFold::articleCPGroupViewWillEndDragging(QELArticleCPGroupView& cards, Point, Point& target)
{
    if (!followsScrollingOf(cards))
        return;
    for (const Edge edge : {Edge::Bottom, Edge::Top}) {
        if (overflowAt(edge) > m_dividerHeight) {
            // The pull may have begun during a switch, when it brought no neighbour.
            articleCPGroupViewDidScroll(cards);
            // Stops the grid where it is, since the switch moves it from this offset on.
            target = active().contentOffset();
            return switchToNeighbour(edge);
        }
    }
}

void QELScrollViewFold::pullAtBottom(float overflow)
{
    const float end = contentSizeHeight(active());
    unfoldDivider(Edge::Bottom, overflow);
    setFrameMinY(m_divider, yOfContent(end + contentInsetBottom(active())));

    // A mere bounce at the end of a fling loads nothing.
    if (overflow >= m_dividerHeight)
        requestNeighbour(Edge::Bottom);
    if (m_neighbour) {
        // The neighbour's own top inset makes room for the footer. With both at 60 and a divider
        // of 100, its cards start at end + 160, just where the open divider ends.
        setFrameMinY(m_neighbour->scrollView(), yOfContent(end + m_dividerHeight));
        m_neighbour->scrollView().setContentOffset({0, -m_topInset});
    }
}

void QELScrollViewFold::pullAtTop(float overflow)
{
    unfoldDivider(Edge::Top, overflow);
    setFrameMinY(m_divider, yOfContent(0) - m_divider->foldHeight());

    // Unlike at the bottom, any distance loads the neighbour, so m_neighbour is set from here on.
    requestNeighbour(Edge::Top);
    ScrollView& previous = m_neighbour->scrollView();
    setFrameMaxY(previous, yOfContent(0) - m_dividerHeight);
    if (overflow > m_dividerHeight)
        previous.setContentOffset({0, previous.maximumContentOffset().y});
}

// The divider has the colour of the issue below it.
void QELScrollViewFold::unfoldDivider(Edge edge, float overflow)
{
    m_divider->setHidden(false);
    m_divider->setFlipArrowUp(edge == Edge::Bottom);
    m_divider->setFoldHeight(overflow);
    const float openness = MERemappingFunctions::remapClampFromZeroToOneValue(overflow, 0, m_dividerHeight);
    // Halfway open the shadow has an alpha of 0.15, and from the full height on it has none.
    m_divider->foldLayer().setSecondFoldShadowAlpha((1 - openness) * kDarkestFoldShadow);
    m_divider->setColor(m_dataSource.lock()->colorForIndex(*this, *m_activeIndex + (edge == Edge::Bottom ? 1 : 0)));
}

void QELScrollViewFold::closeDivider()
{
    if (m_divider->isHidden())
        return;
    // adjustPositionOfBars reads this height even while the divider is hidden.
    m_divider->setFoldHeight(0);
    m_divider->setHidden(true);
}

// Makes `bar` the footer of the grid, naming `index`. After the last grid comes no footer.
void QELScrollViewFold::addBar(const std::shared_ptr<Bar>& bar, ScrollView& grid, int index)
{
    const bool exists = doesControllerForIndexExist(index);
    grid.setContentInset({.top = m_topInset, .bottom = exists ? frameHeight(bar) : 0});
    if (!exists)
        return;
    const auto source = m_dataSource.lock();
    bar->setTitle(source->titleForIndex(*this, index), source->colorForIndex(*this, index));
    addSubview(bar);
}

void QELScrollViewFold::adjustPositionOfBars()
{
    const float contentHeight = m_activeIndex ? contentSizeHeight(active()) : 0;
    // A content height above 0 implies an active index, so the index is read only when there is
    // one.
    m_activeBar->setHidden(contentHeight == 0 || !doesControllerForIndexExist(*m_activeIndex + 1));
    if (!m_activeBar->isHidden())
        setFrameMinY(m_activeBar, yOfContent(contentHeight));

    m_inactiveBar->setHidden(contentHeight == 0 || m_activeIndex == 0);
    if (!m_inactiveBar->isHidden()) {
        // The cap matches pullAtTop, which keeps the previous grid one divider height away: a pull
        // of 130 on a divider of 100 still leaves the bar 100 above the content.
        setFrameMaxY(m_inactiveBar, yOfContent(0) - std::min(m_divider->foldHeight(), m_dividerHeight));
        m_inactiveBar->drawOpen();
    }
}

} // namespace lumora
