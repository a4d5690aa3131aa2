// Zooming scales one subview about the content's origin, and moves the offset so that a chosen point stays put.
#include "platform/ui/scrolling/scroller.h"

#include <QScopedValueRollback>

#include <cmath>

namespace lumora {
namespace {

// The power to which a pinch beyond the limits is followed.
constexpr float kZoomGive = 0.35f;

} // namespace

ViewPtr ScrollView::Scroller::zoomedView() const
{
    const auto listener = delegate.lock();
    return listener ? strong(listener->viewForZooming(m_view)) : nullptr;
}

float ScrollView::Scroller::zoomScale() const
{
    const ViewPtr zoomed = zoomedView();
    return zoomed ? zoomed->transform().m11 : 1;
}

void ScrollView::Scroller::applyZoom(float scale, Point contentPoint, Point shownAt)
{
    const ViewPtr zoomed = zoomedView();
    if (!zoomed || !(scale > 0))
        return;
    {
        const QScopedValueRollback moving(m_isMovingItself, true);
        const Point origin = zoomed->frame().origin();
        zoomed->setTransform(Transform3D::scale(scale, scale));
        // Scaling about the centre shifts the frame's origin, and this puts it back: a frame from
        // 0 to 100 that is doubled spans -50 to 150, so the centre moves on by 50.
        zoomed->setCenter(zoomed->center() + origin - zoomed->frame().origin());
        // Has to come before clamped, which reads the content size.
        m_view.setContentSize(zoomed->frame().size());

        Point offset = clamped(zoomed->convertPointTo(contentPoint, &m_view) - shownAt);
        // Content that is pinched smaller than it may rest shrinks towards the middle.
        if (scale < minimumZoomScale) {
            // At a minimum of 1 and a scale of 0.8, a frame 80 wide has lost 80 * 0.25 = 20, so
            // the offset goes back by half of that, 10.
            const Size lost = zoomed->frame().size() * (minimumZoomScale / scale - 1);
            offset -= Point{lost.width, lost.height} / 2;
        }
        m_view.setContentOffset(offset);
    }
    tell(&ScrollViewDelegate::scrollViewDidZoom);
}

void ScrollView::Scroller::zoomTo(float scale, std::optional<Point> middle, bool animated)
{
    const ViewPtr zoomed = zoomedView();
    if (!zoomed)
        return;
    stop();
    const float fromScale = zoomScale();
    // The minimum is applied last and wins if the limits cross, a case that std::clamp does not
    // allow.
    const float toScale = std::max(std::min(scale, maximumZoomScale), minimumZoomScale);
    const Point viewMiddle = Rect::ofSize(m_view.bounds().size()).center();
    const Point focus = middle.value_or(zoomed->convertPointFrom(m_view.bounds().center(), &m_view));
    if (!animated)
        return applyZoom(toScale, focus, viewMiddle);

    // The focus travels in a straight line, from where it is shown now to where the edges will let it be.
    const Point shownNow = zoomed->convertPointTo(focus, &m_view) - m_view.contentOffset();
    const Point focusThen = zoomed->frame().origin() + (focus - zoomed->bounds().origin()) * toScale;
    const Point offsetThen = [&] {
        // The content size is changed only for this calculation, so that clamped uses the edges
        // that will hold at the final scale. In a view 100 wide without insets, a focus at 30 asks
        // for an offset of -20, gets 0 and ends up shown at 30, not 50.
        const QScopedValueRollback size(contentSize, zoomed->bounds().size() * toScale);
        return clamped(focusThen - viewMiddle);
    }();
    const Point shownThen = focusThen - offsetThen;

    tell(&ScrollViewDelegate::scrollViewWillBeginZooming);
    runAnimation(
        [=, this](float progress) {
            applyZoom(std::lerp(fromScale, toScale, progress), focus, shownNow + (shownThen - shownNow) * progress);
        },
        [=, this] { tell(&ScrollViewDelegate::scrollViewDidEndZooming, toScale); });
}

void ScrollView::Scroller::pinchDidChange()
{
    if (pinch->state() == GestureState::Began) {
        // The end of a drag may start a deceleration, so stop comes second.
        endDrag({});
        stop();
        const ViewPtr zoomed = zoomedView();
        if (!zoomed)
            return;
        m_phase = Phase::Zooming;
        m_scaleAtPinchStart = zoomScale();
        m_pinchedPoint = pinch->locationInView(zoomed.get());
        tell(&ScrollViewDelegate::scrollViewWillBeginZooming);
    }
    // Without a view to zoom the phase did not become Zooming, and the rest of the pinch is
    // ignored.
    if (!isZooming())
        return;
    if (pinch->state() != GestureState::Began && pinch->state() != GestureState::Changed)
        return endPinch();

    const float wanted = m_scaleAtPinchStart * pinch->scale();
    const float allowed = std::max(std::min(wanted, maximumZoomScale), minimumZoomScale);
    m_pinchShownAt = pinch->locationInView(&m_view) - m_view.contentOffset();
    // Within the limits wanted / allowed is 1 and changes nothing. With a maximum of 2, a wanted 4
    // gives 2 * 2^0.35, about 2.55.
    applyZoom(bouncesZoom ? allowed * std::pow(wanted / allowed, kZoomGive) : allowed, m_pinchedPoint, m_pinchShownAt);
}

void ScrollView::Scroller::endPinch()
{
    // Set first, so that isZooming is already false when the delegate hears of the end.
    m_phase = Phase::Idle;
    const float reached = zoomScale();
    const float allowed = std::max(std::min(reached, maximumZoomScale), minimumZoomScale);
    const auto finish = [=, this] { tell(&ScrollViewDelegate::scrollViewDidEndZooming, allowed); };
    if (allowed == reached)
        return finish();
    runAnimation(
        [=, this](float progress) { applyZoom(std::lerp(reached, allowed, progress), m_pinchedPoint, m_pinchShownAt); },
        finish);
}

} // namespace lumora
