/*
 * Follows one touch at a time and turns it into a highlight and events for subscribers.
 * touchesBegan() stores the touch, touchesMoved() watches whether it is still near the control,
 * and touchesEnded() or touchesCancelled() lets go of it; other touches are ignored meanwhile.
 * Subclasses join in through the tracking hooks and learn of a new look through
 * controlStateDidChange(). The state itself is not stored but worked out from three flags.
 */
#include "platform/ui/controls/control.h"

#include "platform/reactive/subject.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include <algorithm>
#include <map>

namespace lumora {
namespace {

// A press may stray this far outside the bounds and still count.
constexpr float kTouchMargin = 30;

} // namespace

// A null touch means that nothing is tracked. isTouchInside outlives the touch, because
// touchesEnded() reads it after letting go.
struct Control::Interaction {
    std::map<ControlEvent, Subject<Unit>> events;
    bool isEnabled = true;
    bool isSelected = false;
    bool isHighlighted = false;
    TouchPtr touch;
    bool isTouchInside = false;

    bool isAmong(const Touches& touches) const
    {
        return std::find(touches.begin(), touches.end(), touch) != touches.end();
    }
};

Control::Control(const Rect& frame)
    : View(frame)
    , m_interaction(std::make_unique<Interaction>())
{
}

Control::~Control() = default;

// Asking for a signal creates its subject. sendActions() only looks one up, so an event nobody
// asked for costs nothing.
Signal<Unit> Control::signalFor(ControlEvent event) const { return m_interaction->events[event].signal(); }

void Control::addAction(ControlEvent event, Lifetime& owner, Task action)
{
    signalFor(event) | subscribe(owner, std::move(action));
}

void Control::sendActions(ControlEvent event)
{
    // An action may drop the last other reference to the control while its subject is still
    // sending.
    const auto keptAlive = strong(this);
    if (const auto found = m_interaction->events.find(event); found != m_interaction->events.end())
        found->second.next();
}

// Disabled hides the other two flags, which keep their values and show again once the control is
// enabled.
ControlState Control::controlState() const
{
    if (!isEnabled())
        return ControlState::Disabled;
    if (isSelected())
        return isHighlighted() ? ControlState::SelectedHighlighted : ControlState::Selected;
    return isHighlighted() ? ControlState::Highlighted : ControlState::Normal;
}

bool Control::isEnabled() const { return m_interaction->isEnabled; }

void Control::setEnabled(bool enabled)
{
    if (std::exchange(m_interaction->isEnabled, enabled) == enabled)
        return;
    // The flag is already false here, so the hooks and actions that run during the cancellation
    // see a disabled control.
    if (!enabled && isTracking())
        touchesCancelled({m_interaction->touch});
    controlStateDidChange();
}

bool Control::isSelected() const { return m_interaction->isSelected; }

void Control::setSelected(bool selected)
{
    if (std::exchange(m_interaction->isSelected, selected) != selected)
        controlStateDidChange();
}

bool Control::isHighlighted() const { return m_interaction->isHighlighted; }

void Control::setHighlighted(bool highlighted)
{
    if (std::exchange(m_interaction->isHighlighted, highlighted) != highlighted)
        controlStateDidChange();
}

bool Control::isTracking() const { return m_interaction->touch != nullptr; }

View* Control::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    // A disabled control still covers what lies behind it, but its subviews take nothing.
    return hit && !isEnabled() ? this : hit;
}

void Control::touchesBegan(const Touches& touches)
{
    // beginTracking() is asked before the touch is stored, so isTracking() is still false inside
    // it.
    if (!isEnabled() || isTracking() || !beginTracking(*touches.front()))
        return;
    m_interaction->touch = touches.front();
    m_interaction->isTouchInside = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touches& touches)
{
    if (!m_interaction->isAmong(touches))
        return;
    // A copy, since continueTracking() may lead to the touch being let go, for instance by
    // disabling the control.
    const TouchPtr touch = m_interaction->touch;
    if (!continueTracking(*touch))
        return touchesCancelled(touches);

    // Negative insets enlarge the bounds. On a control 100 wide, a touch at x = 120 still counts
    // as inside and one at 135 does not.
    const bool isInside = bounds().insetBy(-kTouchMargin, -kTouchMargin).contains(touch->locationInView(this));
    // Checks tracking again after the hook, and goes on only when the touch has crossed the
    // border.
    if (!isTracking() || std::exchange(m_interaction->isTouchInside, isInside) == isInside)
        return;
    setHighlighted(isInside);
    sendActions(isInside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
}

void Control::touchesEnded(const Touches& touches)
{
    if (!m_interaction->isAmong(touches))
        return;
    const auto keptAlive = strong(this);
    // The touch is cleared before the hook and the actions run, so they find the control free and
    // may disable it without a cancellation.
    endTracking(*std::exchange(m_interaction->touch, nullptr));
    setHighlighted(false);
    // Uses the side found by the last move; the place of release is not measured again.
    sendActions(m_interaction->isTouchInside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touches& touches)
{
    if (!m_interaction->isAmong(touches))
        return;
    m_interaction->touch = nullptr;
    cancelTracking();
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

// Refuses only taps with one finger and one touch whose recognizer sits on a view outside this
// control. Double taps, drags and the like may begin.
bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    const auto* tap = dynamic_cast<TapGestureRecognizer*>(&recognizer);
    const bool isSingleTap = tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
    return !isSingleTap || !recognizer.view() || recognizer.view()->isDescendantOf(this);
}

} // namespace lumora
