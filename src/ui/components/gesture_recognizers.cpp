/*
 * Both recognizers move through their states as touches arrive, and reset clears what they
 * gathered for the next gesture. The pan adds up movement until an axis is decided, then either
 * fails or leaves the rest to its base class. The press begins at once, and watches both the
 * distance from its start and the scroll view around it. The free functions classify recognizers
 * by the types of their views and ancestors.
 */
#include "ui/components/gesture_recognizers.h"

#include "platform/base/clock.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/scrolling/table_view_cell.h"
#include "platform/ui/web_content_markers.h"
#include "ui/components/extensions/view_extensions.h"

namespace lumora {

void QELDirectionPanGestureRecognizer::touchesMoved(const Touches& touches)
{
    constexpr float threshold = 6;

    // The lock is tested first, so that one long move across the axis cannot begin the pan.
    if (!m_isDecided) {
        // Steps of (4, 1) and (3, 2) add up to (7, 3), which decides for horizontal: a vertical
        // pan fails and a horizontal one goes on. Direction::Any equals neither outcome, so it
        // never fails here.
        m_moved += touches.front()->locationInView(view()) - touches.front()->previousLocationInView(view());
        const bool isHorizontal = std::abs(m_moved.x) >= threshold;
        m_isDecided = isHorizontal || std::abs(m_moved.y) >= threshold;
        if (m_isDecided && direction == (isHorizontal ? Direction::Vertical : Direction::Horizontal))
            return setState(GestureState::Failed);
    }
    PanGestureRecognizer::touchesMoved(touches);
}

void QELDirectionPanGestureRecognizer::reset()
{
    PanGestureRecognizer::reset();
    m_isDecided = false;
    m_moved = {};
}

// Meaningful only from touchesBegan until reset, which sets the start time back to 0.
double QELLongPressGestureRecognizer::pressDuration() const { return Clock::now() - m_touchStartTime; }

bool QELLongPressGestureRecognizer::isInMovingScrollView() const
{
    // Passes over a scroll view that sits directly in a table cell and goes on to the next one
    // out. The static_cast holds because the predicate accepts nothing but scroll views.
    const auto* scrollView = static_cast<ScrollView*>(recursivelyFindSuperviewMatching(*view(), [](View& ancestor) {
        return isKindOfClass<ScrollView>(ancestor) && !dynamic_cast<TableViewCell*>(ancestor.superview());
    }));
    return scrollView && (scrollView->isDragging() || scrollView->isDecelerating());
}

void QELLongPressGestureRecognizer::touchesBegan(const Touches& touches)
{
    // Touches that come down during a press are not recorded, so they cannot prolong it.
    if (isPressing())
        return;
    if (isInMovingScrollView())
        return setState(GestureState::Failed);
    m_activeTouches = {touches.begin(), touches.end()};
    m_touchStartPoint = locationInView(nullptr);
    m_touchStartTime = Clock::now();
    setState(GestureState::Began);
}

void QELLongPressGestureRecognizer::touchesMoved(const Touches&)
{
    const Point moved = locationInView(nullptr) - m_touchStartPoint;
    // Each axis has its own limit: with 50 by 50, a move of (40, 45) is allowed and (51, 0) is
    // not.
    const bool hasStrayed = std::abs(moved.x) > allowableMovement.width || std::abs(moved.y) > allowableMovement.height;
    if (isPressing() && (hasStrayed || isInMovingScrollView()))
        setState(GestureState::Cancelled);
}

void QELLongPressGestureRecognizer::touchesEnded(const Touches& touches)
{
    for (const TouchPtr& touch : touches)
        m_activeTouches.erase(touch);
    if (isPressing() && m_activeTouches.empty())
        setState(GestureState::Ended);
}

void QELLongPressGestureRecognizer::reset()
{
    m_activeTouches.clear();
    m_touchStartPoint = {};
    m_touchStartTime = 0;
}

void requireGestureRecognizersToFail(GestureRecognizer& recognizer, const std::vector<GestureRecognizerPtr>& others)
{
    for (const GestureRecognizerPtr& other : others)
        recognizer.requireToFail(other);
}

bool isOwnedByWebView(const GestureRecognizer& recognizer)
{
    // The search starts above the recognizer's view, so a recognizer on the host itself does not
    // count.
    return recognizer.view() && isDescendantOfViewWithKindOfClass<WebContentHost>(*recognizer.view());
}

bool isWebTouchGesture(const GestureRecognizer& recognizer)
{
    return dynamic_cast<const WebTouchRecognizer*>(&recognizer);
}

bool isOverflowScroll(const GestureRecognizer& recognizer)
{
    return dynamic_cast<WebOverflowScroller*>(recognizer.view());
}

bool isOwnedByAndEngulfedByWebView(const GestureRecognizer& recognizer)
{
    return isOwnedByWebView(recognizer) && (isOverflowScroll(recognizer) || isWebTouchGesture(recognizer));
}

} // namespace lumora
