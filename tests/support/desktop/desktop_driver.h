// A UiDriver that opens a real window, works it with the mouse, touch screen and keyboard, and reads its pixels.
// For test folders that say WINDOW or WEB. Make it before any view.
#pragma once

#include "platform/host/host_window.h"
#include "support/ui/ui_driver.h"

class QPointingDevice;

namespace lumora {

class DesktopDriver final : public UiDriver {
public:
    DesktopDriver();
    explicit DesktopDriver(ManualClock&);

    HostWindow& host() { return m_host; }
    // In the window's own units. Returns once the desktop has done it.
    void resizeWindow(QSize);

    // As many notches as come closest to the delta, and at least one.
    void wheel(Point, Point delta) override;
    void pressKey(Qt::Key, Qt::KeyboardModifiers = {}, const QString& text = {}) override;
    QImage screenshot() override { return m_host.grab(); }

    // The keys that are held while the mouse is used.
    Qt::KeyboardModifiers mouseModifiers;

protected:
    // One finger is the mouse; more are on the touch screen.
    void sendTouches(TouchPhase, const std::vector<Finger>&) override;

private:
    void open();

    HostWindow m_host;
};

} // namespace lumora
