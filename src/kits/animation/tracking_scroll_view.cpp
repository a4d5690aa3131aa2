/*
 * Puts an interceptor in the place of the scroll view's delegate, so that each scroll event is
 * measured before others hear of it. The measured step goes first to the velocity delegate and
 * then, as a plain event, to the delegate that the owner set. Both delegates are held weakly and
 * looked up anew for each event, so either may be absent or go away at any time.
 */
#include "kits/animation/tracking_scroll_view.h"

#include "platform/base/clock.h"

#include <cmath>

namespace lumora {

namespace {

// Upper limits, each inclusive, in content widths a second: about 0.0024, 0.0138 and 0.0326.
constexpr float kFastestSlow = 2.5f / 1024;
constexpr float kFastestMedium = 85.f / 6 / 1024;
constexpr float kFastestFast = 100.f / 3 / 1024;

TQScrollDirection directionOf(Point delta)
{
    // A delta is the old offset less the new, so an offset that grows from 100 to 130 gives -30
    // and Left. A step of zero falls through to Up.
    if (std::abs(delta.x) > std::abs(delta.y))
        return delta.x > 0 ? TQScrollDirection::Right : TQScrollDirection::Left;
    return delta.y > 0 ? TQScrollDirection::Down : TQScrollDirection::Up;
}

} // namespace

// Stands between the scroll view and the delegate that its owner set.
class TQScrollView::Interceptor final : public ScrollViewDelegate {
public:
    explicit Interceptor(TQScrollView& view)
        : m_view(view)
    {
    }

    void scrollViewDidScroll(ScrollView& view) override
    {
        // This must come first: both delegates may ask the view for its delta, direction and
        // velocity, and would otherwise get those of the step before.
        m_view.measureStep();
        const Point delta{m_view.m_scrollDelta.x, -m_view.m_scrollDelta.y};
        if (const auto delegate = m_view.m_velocityDelegate.lock())
            delegate->scrollViewDidScroll(m_view, m_view.m_velocity, m_view.m_direction, delta);
        receiver()->scrollViewDidScroll(view);
    }

    void scrollViewWillBeginDragging(ScrollView&) override
    {
        // No step is measured here, so the direction is still that of the latest scroll, or None
        // before the first.
        if (const auto delegate = m_view.m_velocityDelegate.lock())
            delegate->scrollViewWillBeginDragging(m_view, m_view.m_direction);
    }

    void scrollViewDidEndDecelerating(ScrollView&) override
    {
        if (const auto delegate = m_view.m_velocityDelegate.lock())
            delegate->scrollViewDidEndDecelerating(m_view);
    }

    void scrollViewWillEndDragging(ScrollView& view, Point velocity, Point& target) override
    {
        // The target is passed on by reference, so a change by the owner's delegate reaches the
        // scroll view.
        receiver()->scrollViewWillEndDragging(view, velocity, target);
    }
    void scrollViewDidEndDragging(ScrollView& view, bool willDecelerate) override
    {
        receiver()->scrollViewDidEndDragging(view, willDecelerate);
    }
    void scrollViewWillBeginDecelerating(ScrollView& view) override
    {
        receiver()->scrollViewWillBeginDecelerating(view);
    }
    void scrollViewDidEndScrollingAnimation(ScrollView& view) override
    {
        receiver()->scrollViewDidEndScrollingAnimation(view);
    }
    bool scrollViewShouldScrollToTop(ScrollView& view) override
    {
        return receiver()->scrollViewShouldScrollToTop(view);
    }
    void scrollViewDidScrollToTop(ScrollView& view) override { receiver()->scrollViewDidScrollToTop(view); }
    View* viewForZooming(ScrollView& view) override { return receiver()->viewForZooming(view); }
    void scrollViewWillBeginZooming(ScrollView& view) override { receiver()->scrollViewWillBeginZooming(view); }
    void scrollViewDidZoom(ScrollView& view) override { receiver()->scrollViewDidZoom(view); }
    void scrollViewDidEndZooming(ScrollView& view, float scale) override
    {
        receiver()->scrollViewDidEndZooming(view, scale);
    }

private:
    // Never null: without a delegate, a shared plain ScrollViewDelegate gives the default answers,
    // which spares each forwarder a test. The returned pointer also keeps the delegate alive
    // during the call.
    std::shared_ptr<ScrollViewDelegate> receiver() const
    {
        static const auto nobody = std::make_shared<ScrollViewDelegate>();
        const auto delegate = m_view.realDelegate();
        return delegate ? delegate : nobody;
    }

    TQScrollView& m_view;
};

void TQScrollView::setup()
{
    ScrollView::setup();
    m_interceptor = std::make_shared<Interceptor>(*this);
    // The call must name the base class. This class's own setDelegate() only records the owner's
    // delegate, so the interceptor would hear nothing.
    ScrollView::setDelegate(m_interceptor);
}

TQScrollVelocity TQScrollView::scrollVelocityForScrollSpeed(float speed)
{
    // Purely vertical scrolling has a horizontal speed of 0 and so counts as still.
    if (speed <= 0)
        return TQScrollVelocity::Still;
    if (speed <= kFastestSlow)
        return TQScrollVelocity::Slow;
    if (speed <= kFastestMedium)
        return TQScrollVelocity::Medium;
    return speed <= kFastestFast ? TQScrollVelocity::Fast : TQScrollVelocity::VeryFast;
}

bool TQScrollView::isNearHorizontalEdges() const
{
    const double margin = bounds().width / 2.0;
    return contentOffset().x < margin || contentOffset().x > contentSize().width - margin;
}

void TQScrollView::measureStep()
{
    const double now = Clock::now();
    // The exchange stores the new time and hands back the old one, ready for the next step. The
    // offset below is handled alike.
    const double seconds = now - std::exchange(m_lastScrollTime, now);
    m_scrollDelta = std::exchange(m_lastScrollOffset, contentOffset()) - contentOffset();
    // A step of 10 points in a sixtieth of a second is 600 points a second. In content 20000 wide
    // that is 0.03, which is Fast.
    m_velocity = scrollVelocityForScrollSpeed(float(std::abs(m_scrollDelta.x) / seconds) / contentSize().width);
    m_direction = directionOf(m_scrollDelta);
}

} // namespace lumora
