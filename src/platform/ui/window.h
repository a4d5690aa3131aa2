// The root of a tree of views, and the screen on which windows are stacked. Main thread only.
#pragma once

#include "platform/ui/view_controller.h"

namespace lumora {

class GestureArbiter;
class Screen;

inline constexpr float kWindowLevelNormal = 0;
inline constexpr float kWindowLevelStatusBar = 1000;
inline constexpr float kWindowLevelAlert = 2000;

// A window starts hidden, and leaves its screen when its owner lets go of it. Where its hitTest() finds nothing,
// touches go on to the window below.
class Window : public View {
public:
    // As large as the device's screen.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    // Of two windows at one level, the one shown last is in front.
    float level() const { return m_level; }
    void setLevel(float);
    // The main screen unless set.
    Screen& screen() const { return *m_screen; }
    void setScreen(Screen&);

    // Its view fills the window.
    const ViewControllerPtr& rootController() const { return m_rootController; }
    void setRootController(ViewControllerPtr);

    void setHidden(bool) override;
    void makeKeyAndVisible();

    GestureArbiter& gestureArbiter() const { return *m_arbiter; }

protected:
    void setup() override;

private:
    Screen* m_screen;
    float m_level = kWindowLevelNormal;
    ViewControllerPtr m_rootController;
    const std::unique_ptr<GestureArbiter> m_arbiter;
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace lumora
