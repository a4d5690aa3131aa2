#include "screens/reader/paging/axis_locking_scroll_view.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/reactive/operators/filtering.h"

#include <QScopedValueRollback>

#include <cmath>

namespace lumora {
namespace {

constexpr float kRestOfTurn = 40;

bool isOnEdge(float offset, float pageLength) { return pageLength < 1 || int(offset) % int(pageLength) == 0; }

} // namespace

void QELScrollView::setup()
{
    ScrollView::setup();
    contentOffsetSignal() | skip(1) | subscribe(lifetime(), [this](Point offset) { contentDidMove(offset); });
    willBeginDraggingSignal() | subscribe(lifetime(), [this] { dragWillBegin(); });
}

bool QELScrollView::isNearHorizontalEdges() const { return isOnEdge(contentOffset().x, bounds().width); }
bool QELScrollView::isNearVerticalEdges() const { return isOnEdge(contentOffset().y, bounds().height); }

void QELScrollView::setContentOffset(Point target)
{
    if (!isPagingEnabled() || m_isAdjustingContentSize)
        return ScrollView::setContentOffset(target);

    const Point delta = target - contentOffset();
    if (isDragging())
        finishTurnAcross(delta);
    const Point offset = contentOffset();
    const bool isHorizontal = freeAxisFor(delta) == QELScrollAxis::Horizontal;
    ScrollView::setContentOffset(isHorizontal ? Point{target.x, offset.y} : Point{offset.x, target.y});
}

void QELScrollView::setContentOffset(Point offset, bool animated)
{
    static bool hasAdvised = false;
    if (animated && !std::exchange(hasAdvised, true)) {
        LOG_INFO("We recommend that you don't use the -[QELScrollView setContentOffset:animated:] to animate. This is "
                 "because we can't control behavior. Use instead HXSAnimation if available.");
    }
    ScrollView::setContentOffset(offset, animated);
}

// A turn looks finished well before it is. A drag across it that begins then would be locked out for its whole length.
void QELScrollView::finishTurnAcross(Point delta)
{
    const bool isHorizontal = qelDirectionIsHorizontal(qelDirectionForDelta(delta));
    Point offset = contentOffset();
    float& across = isHorizontal ? offset.y : offset.x;
    const float pageLength = isHorizontal ? bounds().height : bounds().width;
    const float edge = std::round(across / pageLength) * pageLength;
    if (delta == Point{} || !(std::abs(across - edge) < kRestOfTurn))
        return;
    across = edge;
    ScrollView::setContentOffset(offset);
}

QELScrollAxis QELScrollView::freeAxisFor(Point delta) const
{
    const bool wantsHorizontal = qelDirectionIsHorizontal(qelDirectionForDelta(delta));
    const bool isHorizontal = (wantsHorizontal && isNearVerticalEdges()) || !isNearHorizontalEdges();
    return isHorizontal ? QELScrollAxis::Horizontal : QELScrollAxis::Vertical;
}

void QELScrollView::setContentSize(Size size)
{
    const QScopedValueRollback adjusting(m_isAdjustingContentSize, true);
    ScrollView::setContentSize(size);
}

void QELScrollView::setContentSizeAndOffset(Size size, Point offset)
{
    const QScopedValueRollback adjusting(m_isAdjustingContentSize, true);
    ScrollView::setContentSize(size);
    ScrollView::setContentOffset(offset);
}

void QELScrollView::reset()
{
    const auto listener = delegate();
    setDelegate({});
    setContentOffset(contentOffset(), false);
    setContentSizeAndOffset(contentSize(), {});
    m_contentOffsetWhenDragStarted = {};
    setDelegate(listener);
}

void QELScrollView::setFrame(const Rect& frame)
{
    if (!transform().isIdentity()) {
        raiseInconsistency("Changing the frame of a scroll view while transform not being identity will cause "
                           "unexpected behavior. Content size might get  increased for no reason");
    }
    ScrollView::setFrame(frame);
}

bool QELScrollView::wheelTurned(const WheelEvent& event)
{
    const bool hasColumn = maximumContentOffset().y > 0;
    if (!isPagingEnabled() || !hasColumn)
        return ScrollView::wheelTurned(event);

    // A turn across the one that is under way could not move, and would aim at a page of the wrong column.
    const bool isVertical = qelDirectionIsVertical(qelDirectionForDelta(event.delta));
    if (isDecelerating() && !(isVertical ? isNearHorizontalEdges() : isNearVerticalEdges()))
        return true;

    // Most mice can only say up and down, so at either end of a column their wheel leads on to the next.
    const float end = event.delta.y > 0 ? maximumContentOffset().y : minimumContentOffset().y;
    WheelEvent turn = event;
    if (isVertical && event.phase == WheelEvent::Phase::Notch && contentOffset().y == end)
        turn.delta = {event.delta.y, 0};
    return ScrollView::wheelTurned(turn);
}

float QELScrollView::speed() const
{
    return axis() == QELScrollAxis::Horizontal
        ? qelScrollSpeed(m_scrollDelta.x, contentSize().width, m_timeSinceLastCallback)
        : qelScrollSpeed(m_scrollDelta.y, contentSize().height, m_timeSinceLastCallback);
}

void QELScrollView::contentDidMove(Point offset)
{
    const double now = Clock::now();
    m_scrollDelta = offset - std::exchange(m_lastScrollOffset, offset);
    m_timeSinceLastCallback = now - std::exchange(m_lastScrollTime, now);
    if (const auto listener = std::dynamic_pointer_cast<QELScrollViewDelegate>(delegate()))
        listener->scrollViewDidMove(*this, velocity(), direction(), m_scrollDelta);
}

void QELScrollView::dragWillBegin()
{
    m_contentOffsetWhenDragStarted = contentOffset();
    if (const auto listener = std::dynamic_pointer_cast<QELScrollViewDelegate>(delegate()))
        listener->scrollViewWillBeginMoving(*this, direction());
}

} // namespace lumora
