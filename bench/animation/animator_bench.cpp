// What a frame of the animator costs: no heap allocation, and time in proportion to the number of animations.
// The program fails if either does not hold.

#include "kits/animation/kivo.h"
#include "kits/animation/spring_engine.h"
#include "platform/base/frame_clock.h"
#include "platform/ui/view.h"
#include "support/ratio.h"

#include <algorithm>
#include <cstdlib>

namespace {

thread_local size_t allocationCount = 0;

} // namespace

void* operator new(size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

namespace lumora {
namespace {

constexpr int kFewAnimations = 16;
// Growth with the square would show as 4 already at the first step, and as 256 at the last.

struct Dot final : Object {
    Point place;
};

// With a threshold of 0 a spring never counts as at rest.
KIVOProperty restlessPlace()
{
    return KIVOProperty::of<Dot>(
        &Dot::place, [](Dot& dot, Point place) { dot.place = place; }, 0);
}

class Scene {
public:
    explicit Scene(int count)
    {
        for (int i = 0; i < count; ++i) {
            const auto spring = make<KIVOSpringAnimation>(restlessPlace());
            spring->setFriction(0);
            spring->setToValue(Point{100, 50});
            m_animator.add(spring, *m_dots.emplace_back(make<Dot>()), "place");
        }
    }

    double secondsPerAnimation(int ticks)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < ticks; ++i)
            m_animator.advance(m_time += kFrameDuration);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        return taken.count() / ticks / double(m_dots.size());
    }

private:
    KIVOAnimator m_animator{std::make_unique<KIVOAnimatorDisplayLinkDriver>()};
    std::vector<std::shared_ptr<Dot>> m_dots;
    double m_time = 1;
};

void require(benchmark::State& state, bool holds, const char* failure)
{
    if (!holds)
        state.SkipWithError(failure);
}

void springFrame(benchmark::State& state)
{
    const auto view = make<View>(Rect{0, 0, 100, 100});
    Layer& layer = *view->layer();
    AnimatableProperty scale = layerScaleXYProperty();
    scale.setThreshold(0);
    const size_t beforeAdding = allocationCount;
    addSpring(layer, "scale", {.property = scale, .to = Point{1.5, 1.2f}, .bounciness = 500});
    require(state, allocationCount > beforeAdding, "Allocations are not being counted");

    double time = 1;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = allocationCount;
        springAnimator().advance(time += kFrameDuration);
        allocations += allocationCount - before;
    }
    reportRatio(
        state, "Heap allocations in a spring's frame", double(allocations) / double(state.iterations()), atMost(0));
    require(state, hasSpring(layer, "scale") && !layer.transform().isIdentity(), "The spring did not keep moving");
    removeAllSprings(layer);
}

void tickGrowth(benchmark::State& state)
{
    const auto count = int(state.range());
    Scene few(kFewAnimations);
    Scene many(count);
    // Both do the same work in turn, so a busy machine slows them alike.
    std::vector<double> ratios;
    for (auto _ : state) {
        const double cost = many.secondsPerAnimation(1);
        ratios.push_back(cost / few.secondsPerAnimation(count / kFewAnimations));
        state.SetIterationTime(cost * count);
    }
    reportRatio(state, "Ticking one animation, against that among 16", median(ratios), atMost(1.5));
}

BENCHMARK(springFrame)->Iterations(20000);
BENCHMARK(tickGrowth)->RangeMultiplier(4)->Range(64, 4096)->Iterations(41)->UseManualTime();

} // namespace
} // namespace lumora
