/*
 * Draws the bars as layers of the scroll view, made when first needed and from then on only made
 * transparent. show() has to come first: follow() and hideSoon() do nothing before it, and again
 * once the timer has run out. Each placing works out the bar anew from the view's bounds and its
 * range of offsets.
 */
#include "platform/ui/scrolling/scroll_indicators.h"

#include <cmath>

namespace lumora {
namespace {

constexpr float kThickness = 3;
constexpr float kMargin = 3;
constexpr float kShortest = 32;
constexpr double kLingerSeconds = 0.5;

} // namespace

void ScrollIndicators::show()
{
    // A hide still pending from an earlier hideSoon() would otherwise take the bars away in the
    // middle of a new scroll.
    m_hideTimer.stop();
    m_isShown = true;
    follow();
}

void ScrollIndicators::hideSoon()
{
    if (!m_isShown)
        return;
    m_hideTimer.start(kLingerSeconds, [this] {
        m_isShown = false;
        for (const LayerPtr& bar : m_bars) {
            if (bar)
                bar->setOpacity(0);
        }
    });
}

void ScrollIndicators::follow()
{
    if (!m_isShown)
        return;
    withoutAnimation([this] {
        for (const ScrollAxis axis : kScrollAxes)
            place(axis);
    });
}

void ScrollIndicators::place(ScrollAxis axis)
{
    const bool isVertical = axis == ScrollAxis::Y;
    const Rect bounds = m_view.bounds();
    const ScrollRange range{along(axis, m_view.minimumContentOffset()), along(axis, m_view.maximumContentOffset()),
        isVertical ? bounds.height : bounds.width};

    LayerPtr& bar = m_bars[int(axis)];
    // Past this test `travel` is more than half a point, so the division by it below never meets
    // zero.
    if (!range.hasRoom() || !(isVertical ? showsVertical : showsHorizontal)) {
        if (bar)
            bar->setOpacity(0);
        return;
    }
    if (!bar) {
        bar = make<Layer>();
        bar->setCornerRadius(kThickness / 2);
        // Stays in front of subviews that are added later.
        bar->setZPosition(1);
        m_view.layer()->addSublayer(bar);
    }

    // The track is in the coordinates of the bounds, whose origin is the offset, so a bar must be
    // placed again at every scroll to seem to stand still.
    const Rect track = bounds.insetBy(insets).insetBy(kMargin, kMargin);
    const float trackLength = isVertical ? track.height : track.width;
    const float offset = along(axis, bounds.origin());
    const float travel = range.maximum - range.minimum;
    // The bar is squeezed against the end of its track while the content is pulled past an edge.
    const float fullLength = std::max(trackLength * range.viewLength / (travel + range.viewLength), kShortest);
    // With a track of 474, a view of 480 and a travel of 520, the full length is 474 * 480 / 1000,
    // about 228. A pull of 40 points past an edge leaves 188, and two thicknesses are the least
    // that remains.
    const float length = std::max(std::round(fullLength - std::abs(offset - range.clamp(offset))), 2 * kThickness);
    const float start = (trackLength - length) * (range.clamp(offset) - range.minimum) / travel;

    bar->setFrame(isVertical ? Rect{track.maxX() - kThickness, track.y + start, kThickness, length}
                             : Rect{track.x + start, track.maxY() - kThickness, length, kThickness});
    bar->setBackgroundColor(style == ScrollIndicatorStyle::White ? Color::gray(1, 0.6f) : Color::gray(0, 0.38f));
    bar->setOpacity(1);
}

} // namespace lumora
