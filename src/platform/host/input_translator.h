// Turns the desktop's mouse, touch screen, wheel and keyboard into the application's input.
//
// The mouse is one finger. With Ctrl held it is two, around the point where it was pressed: dragging to the right
// spreads them, to the left closes them, and up or down turns them.
#pragma once

#include "platform/ui/application.h"

class QEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;

namespace lumora {

class InputTranslator final {
public:
    // Where the screen's corner lies in the window, and the window's units to a point.
    void setPlacement(QPointF origin, float scale);
    // Returns whether the event was input, which Qt Quick must then not deliver by itself.
    bool handle(QEvent&);

private:
    struct Pinch {
        Point center;
        float scale = 1;
        float angle = 0;
    };

    Point onScreen(QPointF inWindow) const { return Point::fromQt(inWindow - m_origin) / m_scale; }
    void handleMouse(const QMouseEvent&);
    void handleTouches(const QTouchEvent&) const;
    void handleWheel(const QWheelEvent&) const;
    void handleTrackpadGesture(const QNativeGestureEvent&);
    void sendPinch(TouchPhase);

    QPointF m_origin;
    float m_scale = 1;
    std::optional<Pinch> m_pinch;
};

} // namespace lumora
