// A window on the manual clock, with a finger, a wheel and a keyboard that can be worked one step at a time.
#pragma once

#include "platform/base/clock.h"
#include "platform/ui/application.h"
#include "support/printers.h"

#include <QKeyEvent>

#include <gmock/gmock.h>

namespace lumora {

class InputTest : public testing::Test {
protected:
    InputTest() { window->makeKeyAndVisible(); }

    void wait(double seconds)
    {
        clock.advance(seconds);
        for (Window* each : Application::shared().windows())
            each->layoutIfNeeded();
    }
    void settle() { wait(5); }

    void press(Point at)
    {
        wait(0);
        Application::shared().sendTouches(TouchPhase::Began, {{0, finger = at}});
    }
    // In even steps, one a frame.
    void slide(Point by, int frames = 10)
    {
        const Point start = finger;
        for (int frame = 1; frame <= frames; ++frame) {
            wait(1.0 / 60);
            finger = start + by * float(frame) / float(frames);
            Application::shared().sendTouches(TouchPhase::Moved, {{0, finger}});
        }
    }
    void lift() { Application::shared().sendTouches(TouchPhase::Ended, {{0, finger}}); }

    void tap(Point at)
    {
        press(at);
        wait(0.05);
        lift();
    }
    void tap(const View& view)
    {
        wait(0);
        tap(view.convertPointTo(view.bounds().center(), nullptr));
    }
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
    // Two fingers go from `fromReach` to `toReach` on either side of the middle.
    void pinch(Point middle, Point fromReach, Point toReach)
    {
        const auto send = [&](TouchPhase phase, Point reach) {
            wait(1.0 / 60);
            Application::shared().sendTouches(phase, {{0, middle - reach}, {1, middle + reach}});
        };
        send(TouchPhase::Began, fromReach);
        for (int step = 1; step <= 10; ++step)
            send(TouchPhase::Moved, fromReach + (toReach - fromReach) * float(step) / 10);
        send(TouchPhase::Ended, toReach);
    }

    void wheel(Point at, Point delta, WheelEvent::Phase phase = WheelEvent::Phase::Notch)
    {
        wait(1.0 / 60);
        Application::shared().sendWheel({at, delta, phase, Clock::now()});
    }

    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        Application::shared().sendKey(QKeyEvent(QEvent::KeyPress, key, modifiers));
    }
    static void type(const QString& text)
    {
        for (const QChar letter : text)
            Application::shared().sendKey(QKeyEvent(QEvent::KeyPress, letter.toUpper().unicode(), {}, letter));
    }

    // What has been noted since the last look.
    QString takeLog() { return std::exchange(log, {}).join(' '); }

    ManualClock clock;
    QStringList log;
    WindowPtr window = make<Window>();
    Lifetime lifetime;
    Point finger;
};

} // namespace lumora
