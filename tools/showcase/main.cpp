// Opens one component, or one screen that the app has no way to, by name and in a real window.
#include "platform/base/device.h"
#include "platform/base/folders.h"
#include "platform/base/queue.h"
#include "platform/host/host_window.h"
#include "showcase/stage.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace lumora;

int main(int argc, char** argv)
{
    // The name and options are needed before the application object exists, so the arguments are
    // gathered by hand and given to parse().
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QCommandLineOption device("device", "", "kind", "tablet");
    const QCommandLineOption screenshot("screenshot", "", "file");
    const QCommandLineOption after("after", "", "seconds", "1.5");
    QCommandLineParser parser;
    parser.addOptions({device, screenshot, after});

    // A parse error, a missing name and an unknown name all lead to the list below.
    const QString name = parser.parse(arguments) ? parser.positionalArguments().value(0) : QString();
    if (!Exhibit::all().contains(name)) {
        std::puts("Usage: showcase [--device tablet|phone] [--screenshot FILE [--after SECONDS]] NAME\n\nThe names:");
        for (const auto& [known, setUp] : Exhibit::all())
            std::printf("    %s\n", qPrintable(known));
        // Without arguments the list is what was asked for, so the status is 0. Otherwise it is 1.
        return argc > 1;
    }

    QTemporaryDir home;
    setHomeFolder(home.path());
    // Any value other than "phone" means a tablet.
    Device::setKind(parser.value(device) == "phone" ? DeviceKind::Phone : DeviceKind::Tablet);

    HostWindow::prepareProcess();
    const QGuiApplication application(argc, argv);
    HostWindow host;
    const Stage stage(name);
    Application::shared().launch();
    host.show();
    if (parser.isSet(screenshot)) {
        // Capturing by reference works because these locals last until exec() returns. The status
        // is 0 only if the picture was saved.
        mainQueue().after(parser.value(after).toDouble(),
            [&] { QCoreApplication::exit(host.grab().save(parser.value(screenshot)) ? 0 : 1); });
    }

    const int status = QGuiApplication::exec();
    stopPool();
    // _Exit runs no destructors, so the temporary folder has to be removed by hand, after the pool
    // has stopped.
    home.remove();
    std::_Exit(status);
}
