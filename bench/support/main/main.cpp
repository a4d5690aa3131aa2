// The entry of every benchmark program: a home folder of its own, and the display if there is one.
#include "platform/base/folders.h"
#include "platform/base/queue.h"
#include "platform/host/host_window.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    lumora::setHomeFolder(home.path());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    lumora::HostWindow::prepareProcess();
    const QGuiApplication application(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    lumora::stopPool();
    home.remove();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
