// A container that lies directly on the key window, over everything, in an orientation of its own. Main thread only.
#pragma once

#include "platform/base/orientation.h"
#include "platform/ui/view_controller.h"

namespace lumora {

class HXWindowView final : public View {
public:
    // The window keeps it until it is removed.
    static std::shared_ptr<HXWindowView> addToKeyWindow();
    // Among those that lie in a window, the oldest first. Null when none passes.
    static std::shared_ptr<HXWindowView> firstActiveWindowViewPassingTest(const std::function<bool(HXWindowView&)>&);

    // All unless set. It has the interface's orientation when it may, and otherwise lies on its side.
    OrientationMask supportedInterfaceOrientations() const { return m_supportedOrientations; }
    void setSupportedInterfaceOrientations(OrientationMask);

    // The controller whose view it shows, which it keeps alive.
    const ViewControllerPtr& controller() const { return m_controller; }
    void setController(ViewControllerPtr controller) { m_controller = std::move(controller); }

    // The view slides up from below.
    void addSubviewAndFillBounds(const ViewPtr&, Task onDone = {});
    void slideDownSubviewsAndRemoveFromSuperview(Task onDone = {});

    void didMoveToWindow() override;

protected:
    void setup() override;

private:
    void followOrientation();

    OrientationMask m_supportedOrientations = kAllOrientations;
    ViewControllerPtr m_controller;
    Lifetime m_screenTurn;
};

} // namespace lumora
