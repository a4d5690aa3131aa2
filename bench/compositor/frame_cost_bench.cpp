// What it costs to work out a frame, in trees of a thousand to a hundred thousand layers.
//
// "ratio" is the time against that for the same change in the smallest tree, measured in turn with it. "steps" and
// "pixels" are what the renderer is then given to paint.
#include "platform/ui/compositing/compositor.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/screen.h"
#include "platform/ui/view.h"
#include "support/ratio.h"

#include <QElapsedTimer>

namespace lumora {
namespace {

constexpr int kSmallestTree = 1000;
constexpr int kFanOut = 10;
constexpr float kRowHeight = 16;

// A column of rows that is far taller than the screen, grouped by tens like an issue's sections and cards.
class Scene {
public:
    Scene(Screen& screen, int rowCount)
        : m_compositor(screen, [] {})
        , m_scroller(make<View>(Rect{0, 0, 1024, 720}))
    {
        m_scroller->setClipsToBounds(true);
        addRows(*m_scroller, 0, rowCount);
        screen.rootLayer().addSublayer(m_scroller->layer());
        commitIfRequested();
        m_compositor.takeFrame();
    }

    // Returns the seconds it took.
    double planFrame(int changedRows)
    {
        QElapsedTimer timer;
        timer.start();
        const float phase = float(++m_frames % 2);
        if (changedRows == 0)
            m_scroller->setBounds(Rect::at({0, phase}, m_scroller->bounds().size()));
        for (int row = 0; row < changedRows; ++row)
            m_rows[row]->setBackgroundColor(Color::gray(phase));
        m_scroller->layoutIfNeeded();
        m_compositor.update();
        lastFrame = m_compositor.takeFrame().value();
        return double(timer.nsecsElapsed()) / 1e9;
    }

    Compositor::Frame lastFrame;

private:
    void addRows(View& parent, float top, int count)
    {
        const auto view = parent.add<View>(Rect{0, top, 1024, kRowHeight * float(count)});
        if (count == 1) {
            view->setBackgroundColor(Color::gray(0.5f));
            m_rows.push_back(view);
        }
        for (int part = 0; count > 1 && part < kFanOut; ++part)
            addRows(*view, kRowHeight * float(part * count / kFanOut), count / kFanOut);
    }

    Compositor m_compositor;
    ViewPtr m_scroller;
    std::vector<ViewPtr> m_rows;
    int m_frames = 0;
};

void planFrames(benchmark::State& state, int changedRows)
{
    Scene scene(Screen::main(), int(state.range(0)));
    Scene smallest(Screen::external(), kSmallestTree);
    std::vector<double> ratios;
    for ([[maybe_unused]] auto iteration : state) {
        const double seconds = scene.planFrame(changedRows);
        ratios.push_back(seconds / smallest.planFrame(changedRows));
        state.SetIterationTime(seconds);
    }
    reportRatio(
        state, "Planning a frame, against the same change in a tree of 1,000 layers", median(ratios), atMost(2));
    state.counters["steps"] = double(scene.lastFrame.steps.size());
    state.counters["pixels"] = scene.lastFrame.area.width() * scene.lastFrame.area.height();
}

void treeSizes(benchmark::internal::Benchmark* run)
{
    run->RangeMultiplier(kFanOut)->Range(kSmallestTree, 100 * kSmallestTree)->Iterations(2000)->UseManualTime();
}

BENCHMARK_CAPTURE(planFrames, oneRowChanges, 1)->Apply(treeSizes);
BENCHMARK_CAPTURE(planFrames, fortyRowsChange, 40)->Apply(treeSizes);
BENCHMARK_CAPTURE(planFrames, scrolling, 0)->Apply(treeSizes);

} // namespace
} // namespace lumora
