// The base of buttons, sliders, switches and fields: a view that follows one touch and reports events.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

enum class ControlEvent {
    TouchDown,
    TouchDragEnter,
    TouchDragExit,
    TouchUpInside,
    TouchUpOutside,
    TouchCancel,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    // Enter was pressed in a field.
    EditingDidEndOnExit,
};

enum class ControlState { Normal, Highlighted, Disabled, Selected, SelectedHighlighted };

class Control : public View {
public:
    explicit Control(const Rect& frame = {});
    ~Control() override;

    Signal<Unit> signalFor(ControlEvent) const;
    // Short for subscribing to signalFor() for the owner's lifetime.
    void addAction(ControlEvent, Lifetime& owner, Task action);
    void sendActions(ControlEvent);

    ControlState controlState() const;
    bool isEnabled() const;
    virtual void setEnabled(bool);
    bool isSelected() const;
    virtual void setSelected(bool);
    bool isHighlighted() const;
    virtual void setHighlighted(bool);
    bool isTracking() const;

    View* hitTest(Point) override;
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void touchesCancelled(const Touches&) override;
    // A single tap on a control belongs to it, not to a recognizer of a view around it.
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

protected:
    virtual void controlStateDidChange() {}

    // Answering false lets go of the touch.
    virtual bool beginTracking(const Touch&) { return true; }
    virtual bool continueTracking(const Touch&) { return true; }
    virtual void endTracking(const Touch&) {}
    virtual void cancelTracking() {}

private:
    struct Interaction;
    const std::unique_ptr<Interaction> m_interaction;
};

} // namespace lumora
