// What alerts, popovers and the share sheet are put together from.
#pragma once

#include "platform/ui/controls/button.h"

namespace lumora {

inline constexpr float kPanelCornerRadius = 12;
inline constexpr double kDialogFadeSeconds = 0.18;

// A white, rounded view that clips what is in it.
ViewPtr makePanel(const Rect& frame = {});
void addHairline(View& to, const Rect& frame);

// Lies over everything behind a dialog, and keeps touches, the wheel and the keys from it.
class Scrim final : public View {
public:
    using View::View;

    // Gets key presses first, and answers whether it took them.
    std::function<bool(const QKeyEvent&)> onKey;
    Task onEscape;
    Task onTouchOutside;

    // Takes the keyboard, and fades in.
    void open(bool animated);
    // Gives the keyboard back at once, and leaves its superview when it has faded out.
    void close(bool animated, Task onGone = {});

    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches&) override {}
    void touchesCancelled(const Touches&) override {}
    bool wheelTurned(const WheelEvent&) override { return true; }
    bool keyEvent(const QKeyEvent&) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }

private:
    std::weak_ptr<View> m_formerResponder;
};

// A flat button that darkens while it is pressed, and is tinted while it has the keyboard's mark (is selected).
class DialogButton final : public Button {
public:
    DialogButton(const Rect& frame, const QString& title);

protected:
    void setup() override;
    void controlStateDidChange() override;

private:
    QString m_title;
};

// Buttons among which Tab and the arrows move a mark, and of which Enter presses the marked one.
class ButtonRing final {
public:
    void add(std::shared_ptr<Button> button) { m_buttons.push_back(std::move(button)); }
    // -1 for none.
    int marked() const { return m_marked; }
    void mark(int index);
    // 1 or -1 for a key that moves the mark, otherwise 0.
    static int directionOf(const QKeyEvent&);
    // Answers whether the key meant anything.
    bool press(const QKeyEvent&);

private:
    std::vector<std::shared_ptr<Button>> m_buttons;
    int m_marked = -1;
};

} // namespace lumora
