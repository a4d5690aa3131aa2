// A pan that keeps to one axis, a press that begins at once, and questions about a web view's recognizers.
#pragma once

#include "platform/ui/gestures/pan_gesture_recognizer.h"

#include <set>

namespace lumora {

// Fails when the touch first moves 6 points along the other axis.
class QELDirectionPanGestureRecognizer final : public PanGestureRecognizer {
public:
    enum class Direction { Vertical = 0, Horizontal = 1, Any = 2 };

    explicit QELDirectionPanGestureRecognizer(Direction lockedTo = Direction::Vertical)
        : direction(lockedTo)
    {
    }

    Direction direction;

protected:
    void touchesMoved(const Touches&) override;
    void reset() override;

private:
    bool m_isDecided = false;
    Point m_moved;
};

// Begins as a touch comes down, unless the scroll view around it is moving. It is cancelled when the touch strays
// or starts a scroll, however short, and ends when the last touch lifts.
class QELLongPressGestureRecognizer final : public GestureRecognizer {
public:
    Size allowableMovement{50, 50};

    // In seconds, while the press lasts.
    double pressDuration() const;

protected:
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void reset() override;

private:
    bool isPressing() const { return state() == GestureState::Began || state() == GestureState::Changed; }
    bool isInMovingScrollView() const;

    double m_touchStartTime = 0;
    Point m_touchStartPoint;
    std::set<TouchPtr> m_activeTouches;
};

void requireGestureRecognizersToFail(GestureRecognizer&, const std::vector<GestureRecognizerPtr>& others);

bool isOwnedByWebView(const GestureRecognizer&);
bool isWebTouchGesture(const GestureRecognizer&);
bool isOverflowScroll(const GestureRecognizer&);
// Whether it serves a page that wants the touches for itself.
bool isOwnedByAndEngulfedByWebView(const GestureRecognizer&);

} // namespace lumora
