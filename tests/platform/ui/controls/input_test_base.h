// A window on the manual clock, with a finger and a wheel that can be worked one step at a time.
#pragma once

#include "support/printers.h"
#include "support/ui/ui_driver.h"

#include <gmock/gmock.h>

namespace lumora {

class InputTest : public testing::Test {
protected:
    InputTest() { window->makeKeyAndVisible(); }

    void wait(double seconds) { ui.wait(seconds); }
    void settle() { wait(5); }

    void press(Point at) { ui.touchDown(finger = at); }
    // In even steps, one a frame.
    void slide(Point by, int frames = 10)
    {
        const Point start = finger;
        for (int frame = 1; frame <= frames; ++frame) {
            wait(1.0 / 60);
            ui.touchMove(finger = start + by * float(frame) / float(frames));
        }
    }
    void lift() { ui.touchUp(); }

    void fling(Point from, Point by)
    {
        press(from);
        slide(by, 6);
        lift();
    }
    // The finger rests before it lifts.
    void drag(Point from, Point by)
    {
        press(from);
        slide(by);
        wait(0.2);
        lift();
    }

    void wheel(Point at, Point delta, WheelEvent::Phase phase = WheelEvent::Phase::Notch)
    {
        wait(1.0 / 60);
        Application::shared().sendWheel({at, delta, phase, Clock::now()});
    }

    // What has been noted since the last look.
    QString takeLog() { return std::exchange(log, {}).join(' '); }

    ManualClock clock;
    UiDriver ui{clock};
    QStringList log;
    WindowPtr window = make<Window>();
    Lifetime lifetime;
    Point finger;
};

} // namespace lumora
