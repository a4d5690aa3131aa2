// What scrolling the archive costs with 1,000 issues, against 20: time for each frame, and memory. It needs a display.
#include "core/services/set_up_services.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/endpoint_provider.h"
#include "newsstand/newsstand.h"
#include "platform/base/frame_clock.h"
#include "platform/host/host_window.h"
#include "platform/ui/window.h"
#include "screens/archive/cells/super_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "support/ratio.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/remote_image_view.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWindow>

#include <malloc.h>

namespace lumora {
namespace {

// Measures the archive screen itself, fed by a newsstand in the same process: processor time for
// each scrolled frame, and heap still in use after a full scroll. Stage is built on first use and
// shared, so both benchmarks work with one window and one server. Its show() puts up a new screen
// and returns once the grid has its items; the measuring functions then move that grid's offset.
// Waiting goes through runFrames, which keeps the event loop turning meanwhile.
constexpr int fewIssues = 20;
constexpr int manyIssues = 1000;

// Calls `step` at every frame, until it answers false.
void runFrames(const std::function<bool()>& step)
{
    QEventLoop loop;
    // The subscription is dropped before the loop is told to quit, so `step` is not called again
    // after it answers false.
    Lifetime running;
    running.add(onEveryFrame([&](double) {
        if (!step()) {
            running.reset();
            loop.quit();
        }
    }));
    loop.exec();
}

void rest(int frames)
{
    // The count falls before the test: rest(30) returns at the 30th frame, and rest(0) still takes
    // one.
    runFrames([&] { return --frames > 0; });
}

double processorSecondsOfThisThread()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double heapBytes()
{
    // Large blocks that malloc maps separately are counted in hblkhd and not in uordblks, so big
    // pictures could go unseen without the sum.
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

// The window, and a newsstand that has an archive of each length. The long one repeats the short one's pictures, so
// that the server, which shares this process, does not grow with it.
class Stage {
public:
    static Stage& shared()
    {
        // Never deleted, so its members are not torn down at exit. If the constructor throws, the
        // next call tries again.
        static auto* const stage = new Stage;
        return *stage;
    }

    CollectionView& show(int issueCount)
    {
        const auto screen = make<QELIssueGroupViewController>(QELIssueGroupViewType::Issues, publicationId(issueCount));
        m_window->setRootController(screen);
        CollectionView& grid = *screen->collectionView();
        // There is no time limit here. The grid belongs to this screen, so the reference must not
        // be used after the next call.
        runFrames([&] { return grid.numberOfItems(0) != issueCount; });
        rest(30);
        return grid;
    }

    void forgetRequests() { m_newsstand.clearRequests(); }

private:
    Stage()
    {
        if (!applyAppStylesheet() || !m_newsstand.start())
            throw std::runtime_error("No stylesheet, or no newsstand");
        for (const int issueCount : {fewIssues, manyIssues})
            publish(issueCount);
        QELEndpointProvider::setUpEndpointProviderWithConfigurationURL(m_newsstand.configurationUrl());
        setUpServices();
        m_window->makeKeyAndVisible();
        m_host.window().show();
        runFrames([] { return !QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get(); });
    }

    static QString publicationId(int issueCount) { return QString("archive%1").arg(issueCount); }

    void publish(int issueCount)
    {
        QJsonObject publication = m_newsstand.publication(sample::daily);
        const QJsonArray real = publication["issues"].toArray();
        QJsonArray issues = real;
        // With 20 real issues, index 20 copies the first as "copy20" and index 999 the last as
        // "copy999", so ids stay distinct. `real` must not be empty, as its size is the divisor.
        while (issues.size() < issueCount) {
            QJsonObject copy = real[issues.size() % real.size()].toObject();
            copy["id"] = QString("copy%1").arg(issues.size());
            issues.append(copy);
        }
        publication["id"] = publicationId(issueCount);
        publication["issues"] = issues;
        m_newsstand.serve("/api/v1/publications/" + publicationId(issueCount), QJsonDocument(publication).toJson());
    }

    Newsstand m_newsstand{{.issueCount = fewIssues}};
    HostWindow m_host;
    const WindowPtr m_window = make<Window>();
};

// Both archives are flung over their last rows, down and up again, so that as many covers pass in each.
double secondsPerFrame(int issueCount)
{
    constexpr int frameCount = 120;
    constexpr int framesPerSweep = 30;
    constexpr float pointsPerFrame = 45;
    CollectionView& grid = Stage::shared().show(issueCount);
    const float end = grid.maximumContentOffset().y;
    grid.setContentOffset({0, end});
    rest(30);

    int frame = 0;
    const double start = processorSecondsOfThisThread();
    runFrames([&] {
        // A triangle wave: 0 at frame 0, 30 at frame 30 and 0 again at frame 60. The offset thus
        // moves 1,350 points away from the end and back, twice in 120 frames, and the archive must
        // scroll at least that far for it not to turn negative.
        const int framesFromEnd = framesPerSweep - std::abs(frame % (2 * framesPerSweep) - framesPerSweep);
        grid.setContentOffset({0, end - pointsPerFrame * float(framesFromEnd)});
        return ++frame < frameCount;
    });
    return (processorSecondsOfThisThread() - start) / frameCount;
}

void scrollFrame(benchmark::State& state)
{
    // The first passes compile shaders and fetch the pictures.
    secondsPerFrame(manyIssues);
    secondsPerFrame(fewIssues);
    double longArchive = 0;
    // The counter shows the latest pass over the long archive, while the ratio is a median.
    const double ratio = medianRatio(
        state, [&] { return longArchive = secondsPerFrame(manyIssues); }, [] { return secondsPerFrame(fewIssues); });
    state.counters["ms_per_frame"] = longArchive * 1000;
    reportRatio(state, "A frame of archive scrolling with 1,000 issues, against 20", ratio, atMost(1.2));
}

// Throws on a failed cover, as answering false would keep the caller waiting. With no cells in
// view the answer is true.
bool showsAllItsPictures(CollectionView& grid)
{
    return std::ranges::all_of(grid.visibleCells(), [](const CollectionViewCellPtr& cell) {
        const QELImageView& cover = *static_cast<QELIssueGroupViewSuperCell&>(*cell).coverImageView();
        if (cover.downloadError.get())
            throw std::runtime_error("A cover did not load");
        return bool(cover.downloadedImage.get());
    });
}

// The list of issues grows, by a few kB each. Their pictures, at 270 kB each, must not be kept.
double heapAfterSeeingEveryCover(int issueCount)
{
    CollectionView& grid = Stage::shared().show(issueCount);
    while (grid.contentOffset().y < grid.maximumContentOffset().y) {
        // The cap lets the last step land exactly on the end, which stops the loop. Waiting after
        // each step gives the covers time to load before they scroll away.
        grid.setContentOffset({0, std::min(grid.contentOffset().y + 620, grid.maximumContentOffset().y)});
        runFrames([&] { return !showsAllItsPictures(grid); });
    }
    rest(60);
    // The newsstand's record of requests shares this heap, and would grow with the number of
    // covers fetched.
    Stage::shared().forgetRequests();
    return heapBytes();
}

void memory(benchmark::State& state)
{
    double few = 0;
    double many = 0;
    for ([[maybe_unused]] auto iteration : state) {
        few = heapAfterSeeingEveryCover(fewIssues);
        many = heapAfterSeeingEveryCover(manyIssues);
    }
    state.counters["kB_per_issue"] = (many - few) / 1000 / (manyIssues - fewIssues);
    reportRatio(state, "Memory after scrolling through 1,000 issues, against 20", many / few, atMost(1.5));
}

BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(scrollFrame)->Iterations(5)->Unit(benchmark::kSecond);

} // namespace
} // namespace lumora
