// The view that shows the engine's pixels, and passes on to the page the touches and keys that reach it.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ItemLayer;

class PageView final : public View {
public:
    explicit PageView(std::shared_ptr<ItemLayer>);
    ~PageView() override;

    // Asked as a finger comes down. On a yes, no scroll view or other gesture gets that touch.
    std::function<bool(Point)> keepsTouchesAt;
    // Called when the view has to give up the keyboard.
    Task onResignKeyboard;

    bool isEditing() const { return m_isEditing; }
    // Announces the keyboard, as a text field does.
    void setEditing(bool);

    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches& touches) override { pass(touches, TouchPhase::Moved); }
    void touchesEnded(const Touches& touches) override { pass(touches, TouchPhase::Ended); }
    void touchesCancelled(const Touches& touches) override { pass(touches, TouchPhase::Cancelled); }
    void firstResponderDidChange() override;
    bool keyEvent(const QKeyEvent&) override;

protected:
    void setup() override;

private:
    void pass(const Touches&, TouchPhase);

    const std::shared_ptr<ItemLayer> m_itemLayer;
    // The page knows one pointer.
    TouchPtr m_touch;
    bool m_isEditing = false;
};

} // namespace lumora
