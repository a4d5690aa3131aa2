/*
 * Sorts Qt events by type and passes them to the application as touches, wheel turns and keys,
 * with positions turned from window units into screen points by the origin and scale that
 * setPlacement stored. A Ctrl drag and a trackpad gesture share m_pinch: while it is set, mouse
 * and trackpad go out through sendPinch as two fingers, and while it is empty a left-button drag
 * is one finger. The fingers of a touch screen, the wheel and the keys do not touch that state.
 */
#include "platform/host/input_translator.h"

#include "platform/base/clock.h"

#include <QMouseEvent>

#include <cmath>

namespace lumora {

namespace {

// Those of a touch screen count up from 0.
constexpr int kMouseFinger = -1;
constexpr int kSecondMouseFinger = -2;

constexpr float kPinchReach = 50;
constexpr float kDragToDoublePinch = 120;
constexpr float kDragPerRadian = 250;
constexpr float kPointsPerNotch = 90;

WheelEvent::Phase phaseOf(const QWheelEvent& event)
{
    switch (event.phase()) {
    case Qt::ScrollBegin:
        return WheelEvent::Phase::Began;
    case Qt::ScrollUpdate:
        return WheelEvent::Phase::Changed;
    case Qt::ScrollMomentum:
        return WheelEvent::Phase::Momentum;
    case Qt::ScrollEnd:
        return WheelEvent::Phase::Ended;
    case Qt::NoScrollPhase:
        break;
    }
    // X11 reports no phases, and there a trackpad shows itself by turning in parts of a notch.
    const bool isWhole = event.angleDelta().manhattanLength() % QWheelEvent::DefaultDeltasPerStep == 0;
    // An angle of 120 or 240 leaves no remainder and is a notch; 30 does leave one, so it counts
    // as a trackpad's change.
    return isWhole ? WheelEvent::Phase::Notch : WheelEvent::Phase::Changed;
}

} // namespace

void InputTranslator::setPlacement(QPointF origin, float scale)
{
    m_origin = origin;
    m_scale = scale;
}

bool InputTranslator::handle(QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        handleMouse(static_cast<QMouseEvent&>(event));
        break;
    // The second press of a double click has been reported already.
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::Leave:
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        handleTouches(static_cast<QTouchEvent&>(event));
        break;
    case QEvent::TouchCancel:
        Application::shared().cancelTouches();
        break;
    case QEvent::Wheel:
        handleWheel(static_cast<QWheelEvent&>(event));
        break;
    case QEvent::NativeGesture:
        handleTrackpadGesture(static_cast<QNativeGestureEvent&>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        Application::shared().sendKey(static_cast<QKeyEvent&>(event));
        break;
    default:
        return false;
    }
    // Also reached by events that sent nothing, such as a press of the right button, so those are
    // kept from Qt Quick as well.
    event.accept();
    return true;
}

void InputTranslator::handleMouse(const QMouseEvent& event)
{
    const bool isMove = event.type() == QEvent::MouseMove;
    // A move names no button of its own, so the held ones are tested. A press or release names the
    // one that changed, so letting go of the right button does not end a drag with the left.
    if (isMove ? !event.buttons().testFlag(Qt::LeftButton) : event.button() != Qt::LeftButton)
        return;
    const Point point = onScreen(event.position());
    const TouchPhase phase = isMove ? TouchPhase::Moved : event.isBeginEvent() ? TouchPhase::Began : TouchPhase::Ended;
    if (phase == TouchPhase::Began) {
        // A pinch that is still open is cancelled first, or its two fingers would stay down beside
        // the new press. This also empties m_pinch, so that a press without Ctrl goes on as one
        // finger.
        sendPinch(TouchPhase::Cancelled);
        if (event.modifiers().testFlag(Qt::ControlModifier))
            m_pinch = Pinch{point};
    }
    if (!m_pinch)
        return Application::shared().sendTouches(phase, {{kMouseFinger, point}});

    const Point drag = point - m_pinch->center;
    // Measured from the press and not added up: 120 points to the right give 2, 120 to the left
    // give 0.5, and back at the start it is 1 again. The power keeps the scale above zero.
    m_pinch->scale = std::exp2(drag.x / kDragToDoublePinch);
    m_pinch->angle = drag.y / kDragPerRadian;
    sendPinch(phase);
}

void InputTranslator::handleTrackpadGesture(const QNativeGestureEvent& event)
{
    if (event.gestureType() == Qt::BeginNativeGesture && !m_pinch) {
        m_pinch = Pinch{onScreen(event.position())};
        sendPinch(TouchPhase::Began);
    } else if (event.gestureType() == Qt::EndNativeGesture) {
        sendPinch(TouchPhase::Ended);
    } else if (event.gestureType() == Qt::ZoomNativeGesture && m_pinch) {
        // Each event brings only the change since the last, so two steps of 0.1 give 1.1 * 1.1 =
        // 1.21.
        m_pinch->scale *= float(1 + event.value());
        sendPinch(TouchPhase::Moved);
    } else if (event.gestureType() == Qt::RotateNativeGesture && m_pinch) {
        m_pinch->angle += float(qDegreesToRadians(event.value()));
        sendPinch(TouchPhase::Moved);
    }
}

void InputTranslator::sendPinch(TouchPhase phase)
{
    if (!m_pinch)
        return;
    // Copied before the reset below, since the closing message still needs the last positions.
    const auto [center, scale, angle] = *m_pinch;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        m_pinch.reset();
    // At scale 1 and angle 0 the fingers lie 50 points to either side of the center; at scale 2 it
    // is 100.
    const Point offset = Point{std::cos(angle), std::sin(angle)} * (kPinchReach * scale);
    Application::shared().sendTouches(phase, {{kMouseFinger, center - offset}, {kSecondMouseFinger, center + offset}});
}

void InputTranslator::handleTouches(const QTouchEvent& event) const
{
    // One Qt event may mix points in different states, while sendTouches takes a single phase, so
    // the event is split into up to three messages. Resting points are in none of them.
    const auto send = [&](QEventPoint::State state, TouchPhase phase) {
        std::vector<Finger> fingers;
        for (const QEventPoint& point : event.points()) {
            if (point.state() == state)
                fingers.push_back({point.id(), onScreen(point.position())});
        }
        if (!fingers.empty())
            Application::shared().sendTouches(phase, fingers);
    };
    send(QEventPoint::Updated, TouchPhase::Moved);
    send(QEventPoint::Pressed, TouchPhase::Began);
    send(QEventPoint::Released, TouchPhase::Ended);
}

void InputTranslator::handleWheel(const QWheelEvent& event) const
{
    // Without phases, the distance in pixels is whatever the driver happens to be set to.
    const bool isInPixels = event.phase() != Qt::NoScrollPhase && !event.pixelDelta().isNull();
    // A notch of 120 becomes 120 * 90 / 120 = 90 points, with the sign turned.
    Point delta = isInPixels ? -Point::fromQt(event.pixelDelta()) / m_scale
                             : -Point::fromQt(event.angleDelta()) * kPointsPerNotch / QWheelEvent::DefaultDeltasPerStep;
    // A wheel that already turns sideways is left alone, or Shift would make it vertical.
    if (event.modifiers().testFlag(Qt::ShiftModifier) && delta.x == 0)
        std::swap(delta.x, delta.y);
    Application::shared().sendWheel({onScreen(event.position()), delta, phaseOf(event), Clock::now()});
}

} // namespace lumora
