/*
 * Turns the interface in two ways. rotateInterface() changes the orientation and refits windows to
 * the new screen size, between a notification before and one after. holdScreenSideways() leaves
 * the orientation alone and turns the windows themselves; holds are counted, so the first lays
 * them down and release of the last stands them up.
 */
#include "platform/ui/rotation.h"

#include "platform/base/device.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace lumora {

namespace {

constexpr Transform3D kQuarterTurnBack{.m11 = 0, .m12 = -1, .m21 = 1, .m22 = 0};

int sidewaysHolds = 0;

std::vector<WindowPtr> windows()
{
    std::vector<WindowPtr> all;
    // Strong references are collected first, so that the windows outlive the loops that change
    // them.
    for (Window* window : Screen::main().windows()) {
        if (const WindowPtr alive = strong(window))
            all.push_back(alive);
    }
    return all;
}

// A window goes on spanning the screen in each direction in which it did.
void refit(Window& window, Size formerScreen)
{
    const Size screen = Screen::main().bounds().size();
    Rect frame = window.frame();
    // When a screen of 320 by 480 becomes 480 by 320, a window of 320 by 100 becomes 480 by 100.
    frame.width = frame.width == formerScreen.width ? screen.width : frame.width;
    frame.height = frame.height == formerScreen.height ? screen.height : frame.height;
    window.setFrame(frame);
    window.layoutIfNeeded();
}

void layWindowsDown()
{
    for (const WindowPtr& window : windows()) {
        window->setTransform(kQuarterTurnBack);
        // On a screen 320 wide, the centre (160, 100) moves to (100, 160). standWindowsUp()
        // reverses this: (320 - 160, 100).
        window->setCenter({window->center().y, Device::screenSize().width - window->center().x});
    }
    kScreenDidTurnNotification.post();
}

void standWindowsUp()
{
    const Size upright = Device::screenSize();
    for (const WindowPtr& window : windows()) {
        // One that was opened meanwhile, such as an alert's, was made for the turned screen.
        if (window->transform() != kQuarterTurnBack) {
            refit(*window, {upright.height, upright.width});
            continue;
        }
        window->setTransform({});
        window->setCenter({upright.width - window->center().y, window->center().x});
    }
    kScreenDidTurnNotification.post();
}

} // namespace

void rotateInterface(InterfaceOrientation orientation)
{
    if (orientation == interfaceOrientation())
        return;
    kInterfaceWillRotateNotification.post(orientation);
    const Size formerScreen = Device::screenSize();
    setInterfaceOrientation(orientation);
    // If the size stays the same, the windows still fit and no turn is announced.
    if (Device::screenSize() != formerScreen) {
        for (const WindowPtr& window : windows())
            refit(*window, formerScreen);
        kScreenDidTurnNotification.post();
    }
    kInterfaceDidRotateNotification.post(orientation);
}

Disposable holdScreenSideways()
{
    if (++sidewaysHolds == 1)
        withoutAnimation(layWindowsDown);
    return Disposable([] {
        if (--sidewaysHolds == 0)
            withoutAnimation(standWindowsUp);
    });
}

bool isScreenHeldSideways() { return sidewaysHolds > 0; }

} // namespace lumora
