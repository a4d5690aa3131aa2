// The desktop window that shows a screen, scaled to fit, and feeds the application with input. Main thread only.
//
//     HostWindow::prepareProcess();
//     QGuiApplication qt(argc, argv);
//     HostWindow host;                      // Before any view, since it sets the pixel density.
//     Application::shared().launch();
//     host.show();
#pragma once

#include "platform/ui/screen.h"

class QImage;
class QWindow;

namespace lumora {

class ScreenWindow;

class HostWindow final {
public:
    // Chooses how Qt draws, and how the heap gives memory back. Call it before the QGuiApplication is made.
    static void prepareProcess();

    // Minimising the main screen's window sends the app to the background, and closing it ends the app. It opens
    // a second window whenever the external screen has something to show.
    explicit HostWindow(Screen& = Screen::main());
    ~HostWindow();

    void show();
    // Brings it to the front, also when it is minimised.
    void raise();
    QWindow& window() const;

    // Where a point of the screen lies in the window, in the window's own units.
    QPointF mapFromScreen(Point) const;
    // The screen as it is drawn now, at the real pixel density, without the margins around it.
    QImage grab();
    // How many frames have been drawn.
    int frameCount() const;

private:
    void followExternalScreen();

    const std::unique_ptr<ScreenWindow> m_window;
    std::unique_ptr<HostWindow> m_externalHost;
    Lifetime m_lifetime;
};

} // namespace lumora
