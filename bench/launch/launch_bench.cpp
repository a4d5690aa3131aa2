// How long the reader looks at nothing: from starting the program until its splash is on the display.
#include "newsstand/newsstand.h"
#include "platform/base/folders.h"
#include "support/ratio.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

namespace lumora {
namespace {

// Both programs paint their window blue, and an X server without a window manager puts it in the top left corner.
bool isDisplayBlue()
{
    const QColor color = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 1, 1).toImage().pixelColor(0, 0);
    return color.blue() > color.red() + 40;
}

bool waitUntilDisplayIsBlue(bool blue)
{
    for (const QDeadlineTimer deadline(10'000); !deadline.hasExpired(); QThread::msleep(1)) {
        if (isDisplayBlue() == blue)
            return true;
    }
    return false;
}

double secondsToFirstFrame(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    QProcess process;
    bool didShow = false;
    const double seconds = secondsOf([&] {
        process.start(QCoreApplication::applicationDirPath() + '/' + program, arguments);
        didShow = waitUntilDisplayIsBlue(true);
    });
    process.terminate();
    process.waitForFinished();
    if (!didShow || !waitUntilDisplayIsBlue(false))
        state.SkipWithError("The window was not seen on the display");
    return seconds;
}

void timeToSplash(benchmark::State& state)
{
    if (QGuiApplication::platformName() != "xcb")
        return state.SkipWithError("It needs an X server");
    Newsstand newsstand;
    newsstand.start();
    const auto app = [&] {
        return secondsToFirstFrame(state, "lumora", {"--home", homeFolder(), "--server", newsstand.baseUrl()});
    };
    const auto bare = [&] { return secondsToFirstFrame(state, "bare_window", {}); };

    // Once unmeasured, so that both find their libraries and shaders in the caches.
    app();
    bare();
    if (state.error_occurred())
        return;
    reportRatio(state, "Start to splash, against a bare Qt Quick window's first frame", medianRatio(state, app, bare),
        atMost(1.5));
}
BENCHMARK(timeToSplash)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
