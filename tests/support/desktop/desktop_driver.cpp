/*
 * Drives the app's window with Qt events, as a user at a desktop would. Both constructors end in
 * open(), which waits for the first frame and then for the window to become active, because the
 * keyboard belongs to the active window. After that, touches and wheel turns are mapped from
 * screen to window coordinates, and they and the keys are delivered directly to the host's window.
 */
#include "support/desktop/desktop_driver.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora {

DesktopDriver::DesktopDriver() { open(); }

DesktopDriver::DesktopDriver(ManualClock& clock)
    : UiDriver(clock)
{
    open();
}

void DesktopDriver::open()
{
    m_host.show();
    EXPECT_TRUE(waitUntil([&] { return m_host.frameCount() > 0; })) << "The window drew nothing";
    m_host.window().requestActivate();
    EXPECT_TRUE(waitUntil([&] { return m_host.window().isActive(); })) << "The window did not get the keyboard";
}

void DesktopDriver::resizeWindow(QSize size)
{
    // Counted before the resize, so the wait needs a frame drawn after the request and not just
    // the new size.
    const int frames = m_host.frameCount();
    m_host.window().resize(size);
    EXPECT_TRUE(waitUntil([&] { return m_host.window().size() == size && m_host.frameCount() > frames; }));
}

void DesktopDriver::sendTouches(TouchPhase phase, const std::vector<Finger>& fingers)
{
    QWindow& window = m_host.window();
    // One finger acts as the left mouse button. A move names no button as its cause but reports
    // the left one held; a release names the left one and reports none held.
    if (fingers.size() == 1) {
        const QPointF point = m_host.mapFromScreen(fingers.front().screenLocation);
        const bool isMove = phase == TouchPhase::Moved;
        const bool isDown = isMove || phase == TouchPhase::Began;
        const auto type = isMove ? QEvent::MouseMove : isDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
        QMouseEvent event(type, point, window.mapToGlobal(point), isMove ? Qt::NoButton : Qt::LeftButton,
            isDown ? Qt::LeftButton : Qt::NoButton, mouseModifiers);
        QCoreApplication::sendEvent(&window, &event);
        return;
    }

    static QPointingDevice* const touchScreen = QTest::createTouchDevice();
    // The sequence sends its points as one event when it goes out of scope, so fingers listed
    // together arrive together.
    auto sequence = QTest::touchEvent(&window, touchScreen);
    for (const Finger& finger : fingers) {
        const QPoint point = m_host.mapFromScreen(finger.screenLocation).toPoint();
        if (phase == TouchPhase::Began)
            sequence.press(finger.id, point);
        else if (phase == TouchPhase::Moved)
            sequence.move(finger.id, point);
        else
            sequence.release(finger.id, point);
    }
}

void DesktopDriver::wheel(Point location, Point delta)
{
    constexpr float kPointsPerNotch = 90;
    const auto angle = [](float points) {
        // Wheels turn in whole notches: 200 points are 2.2 notches, rounded to 2 and sent as -240.
        // A move of 10 points still counts as one notch, and 0 stays 0.
        const float notches = points == 0 ? 0 : std::max(1.f, std::round(std::abs(points) / kPointsPerNotch));
        return -int(std::copysign(notches, points)) * QWheelEvent::DefaultDeltasPerStep;
    };
    const QPointF point = m_host.mapFromScreen(location);
    QWheelEvent event(point, m_host.window().mapToGlobal(point), {}, {angle(delta.x), angle(delta.y)}, Qt::NoButton,
        mouseModifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m_host.window(), &event);
    wait(0);
}

void DesktopDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(&m_host.window(), &event);
    }
    wait(0);
}

} // namespace lumora
