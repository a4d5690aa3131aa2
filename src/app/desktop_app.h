// The app as a desktop program: it launches in a window, and takes the commands that stand in for a device's system.
//
//     DesktopApp::prepare();
//     HostWindow host;
//     DesktopApp app(host);
#pragma once

#include "platform/base/disposable.h"
#include "platform/net/command_line.h"

namespace lumora {

class HostWindow;
class QELAppDelegate;

class DesktopApp final {
public:
    // Installs the application object, which the window follows from its first moment.
    static void prepare();

    // Launches the app. Once for each process.
    explicit DesktopApp(HostWindow&);

    QELAppDelegate& delegate() const { return *m_delegate; }
    void handle(const AppCommand&);

private:
    void handle(const OpenCommand&);
    void handle(const PushCommand&);
    void handle(const EventCommand&);
    void comeToFront();

    HostWindow& m_host;
    const std::shared_ptr<QELAppDelegate> m_delegate;
    Lifetime m_lifetime;
};

} // namespace lumora
