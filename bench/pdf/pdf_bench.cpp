// What a page turn costs beyond drawing the page, and whether a long edition needs more memory than a short one.
#include "newsstand/newsstand.h"
#include "platform/base/clock.h"
#include "platform/base/orientation.h"
#include "screens/pdf/document/pdf_manager.h"
#include "screens/pdf/reader_controller.h"
#include "support/ratio.h"

#include <QFile>
#include <QPdfDocument>

#include <malloc.h>
#include <thread>

namespace lumora {
namespace {

// Measures the PDF reader in two ways: the time until a turned page has its picture, against Qt's
// own render, and the memory left in use after paging through a long and a short edition. No event
// loop runs here, so runUntil and finishRendering carry out the main thread's waiting tasks
// themselves. Each benchmark first downloads its editions, then opens a reader that has finished
// rendering before anything is measured.
template<typename Condition>
void runUntil(Condition condition)
{
    while (!condition()) {
        if (!runWaitingMainTasks())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void finishRendering()
{
    // A task that has just run may have started new work in the pool, so it takes a round with an
    // idle pool and no task to end the wait.
    runUntil([] { return isPoolIdle() && !runWaitingMainTasks(); });
}

QString download(int pageCount)
{
    Newsstand newsstand;
    newsstand.start();
    std::optional<QString> path;
    const QString url = newsstand.pdfUrl({.pageCount = pageCount});
    // Success and error both set the optional, so a failed download ends the wait too.
    QELPDFManager::sharedInstance().localFilePathForRemoteResource(url).requestSignal
        | subscribeDetached([&](const QString& local) { path = local; }, [&](const Error&) { path = ""; });
    runUntil([&] { return path; });
    return *path;
}

// In portrait, at the resolutions of a fine screen.
std::shared_ptr<TolvoViewController> openReader(const QString& path)
{
    setInterfaceOrientation(InterfaceOrientation::Portrait);
    TolvoConstants::instance().retinaDisplay = true;
    const auto reader = TolvoViewController::withTolvoDocument(TolvoDocument::withFilePath(path));
    reader->view();
    reader->showDocument();
    finishRendering();
    return reader;
}

// Goes to pages that are too far away to have been rendered ahead.
void turnPage(benchmark::State& state)
{
    constexpr int pageCount = 13;
    const QString path = download(pageCount);
    const auto reader = openReader(path);
    QPdfDocument bare;
    bare.load(path);

    ManualClock clock;
    int page = 1;
    Image picture;
    const auto turn = [&] {
        // Moves five pages on, round the end: 1, 6, 11, 3, 8, 13, 5 and so on. As 5 and 13 share
        // no factor, all 13 pages come up before one repeats.
        page = (page + 4) % pageCount + 1;
        const double seconds = secondsOf([&] {
            reader->openPage(page);
            runUntil([&] { return picture = reader->contentViews().at(page)->pageImage(PageSide::LeftOrOnly); });
        });
        // Outside the timed part, so rendering ahead does not run on into the next measurement.
        finishRendering();
        clock.advance(1);
        return seconds;
    };
    // Qt counts pages from 0 and the reader from 1. The size is that of the last turn's picture,
    // so a turn must come before the first render.
    const auto render
        = [&] { return secondsOf([&] { benchmark::DoNotOptimize(bare.render(page - 1, picture.pixels().size())); }); };
    reportRatio(
        state, "A page turn's picture, against a bare Qt PDF render", medianRatio(state, turn, render), atMost(1.5));
}

// What the process has allocated and touched; its code and mapped files are left out.
double residentKilobytes()
{
    // Hands freed heap back to the system first, as it would otherwise still count as resident.
    malloc_trim(0);
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    return QString(status.readAll()).section("RssAnon:", 1).section("kB", 0, 0).toDouble();
}

double memoryAfterReading(const QString& path)
{
    ManualClock clock;
    const auto reader = openReader(path);
    for (int page = 1; page < reader->document()->pageCount(); ++page) {
        reader->openPage(page);
        reader->mainPagebar()->showPagebar();
        finishRendering();
        reader->mainPagebar()->hidePagebar();
        clock.advance(1);
    }
    // The reader is still open at this point, so whatever it keeps for the pages it has shown is
    // included.
    return residentKilobytes();
}

void readWholeEdition(benchmark::State& state)
{
    const QString shortEdition = download(10);
    const QString longEdition = download(200);
    for ([[maybe_unused]] auto iteration : state) {
        const double reference = memoryAfterReading(shortEdition);
        reportRatio(state, "Memory after reading 200 PDF pages, against that after 10",
            memoryAfterReading(longEdition) / reference, atMost(1.2));
    }
}

BENCHMARK(readWholeEdition)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(turnPage)->Iterations(39)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
