// The program: it either becomes the running app for its home folder, or hands its command to the one that is.
#include "app/desktop_app.h"
#include "platform/base/app_info.h"
#include "platform/base/queue.h"
#include "platform/base/user_defaults.h"
#include "platform/host/host_window.h"
#include "platform/host/quit_signals.h"
#include "platform/net/single_instance.h"
#include "platform/ui/application.h"

#include <QGuiApplication>

using namespace lumora;

namespace {

bool hasDisplay()
{
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
        [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); });
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Launch launch = beginLaunch(arguments);
    if (!launch.instance)
        return launch.exitCode;
    if (!hasDisplay()) {
        std::fputs("lumora: there is no display to open a window on\n", stderr);
        return EXIT_FAILURE;
    }

    // The arguments may hold an address from anywhere, so Qt and the web engine are not to read them as options.
    int programNameOnly = 1;
    HostWindow::prepareProcess();
    const QGuiApplication application(programNameOnly, argv);
    QGuiApplication::setApplicationVersion(AppInfo::shortVersion());
    QGuiApplication::setDesktopFileName(AppInfo::identifier());
    onQuitSignal([] { Application::shared().terminate(); });

    DesktopApp::prepare();
    HostWindow host;
    DesktopApp app(host);
    host.show();
    launch.instance->listen([&](const AppCommand& command) { app.handle(command); });
    if (launch.commandLine.command)
        app.handle(*launch.commandLine.command);

    const int status = QGuiApplication::exec();

    // The singletons are not torn down under the threads that use them: all is saved, and the process just ends.
    Application::shared().terminate();
    UserDefaults::standard().synchronize();
    stopPool();
    std::fflush(nullptr);
    std::_Exit(status);
}
