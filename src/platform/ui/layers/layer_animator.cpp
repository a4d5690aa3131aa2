/*
 * Runs a layer's animations from the clock instead of stepping them: presented() works out the
 * progress at the moment of the call and lays basic and keyframe effects over the given values, in
 * the order they were added. add() sets a timer for an animation that will end, and finish() then
 * erases it or keeps it as over. Removal goes through interrupt(), which cancels the timer and
 * reports false. A change to the list calls didChange(), which keeps the shared registry of
 * animated layers in step and marks the layer for compositing.
 */
#include "platform/ui/layers/layer_animator.h"

#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"
#include "platform/ui/compositing/software_renderer.h"
#include "platform/ui/layers/interpolation.h"
#include "platform/ui/layers/layer_state.h"

#include <cmath>

namespace lumora {

namespace {

struct Registry {
    std::unordered_set<Layer*> layers;
};

std::unordered_set<Layer*>& registry() { return neverDestroyed<Registry>().layers; }

double runLength(const LayerAnimation& animation) { return animation.duration * (animation.autoreverses ? 2 : 1); }

// How many runs have passed, with the fraction of the current one.
double runsAt(const RunningAnimation& animation, double time)
{
    const double elapsed = time - animation.startTime - animation.description.delay;
    // Without a duration there is nothing to divide by: the animation jumps from its start to its
    // end once the delay has passed.
    if (animation.description.duration <= 0)
        return elapsed < 0 ? 0 : 1;
    // A run includes the way back. With a duration of 0.25, autoreversal and a repeat count of 2,
    // a run takes 0.5 seconds and the whole 1; after 0.75 seconds, 1.5 runs have passed.
    return std::clamp(elapsed, 0.0, animation.length()) / runLength(animation.description);
}

// Needs at least one value; presented() skips empty lists.
LayerValue keyframeValue(const KeyframeAnimation& animation, float progress)
{
    const size_t count = animation.values.size();
    if (count == 1)
        return animation.values.front();
    const auto timeOf = [&](size_t index) {
        return animation.keyTimes.size() == count ? animation.keyTimes[index] : float(index) / float(count - 1);
    };
    size_t step = 0;
    // Stops at the last step, so `step + 1` stays a valid index. With three evenly spread values,
    // progress 0.6 falls in step 1, and `within` is (0.6 - 0.5) / 0.5 = 0.2.
    while (step + 2 < count && progress >= timeOf(step + 1))
        ++step;
    const float span = timeOf(step + 1) - timeOf(step);
    // Two keyframes at the same time make a jump straight to the later one.
    const float within = span > 0 ? (progress - timeOf(step)) / span : 1;
    const TimingCurve curve = step < animation.curves.size() ? animation.curves[step] : TimingCurve::linear();
    return interpolate(animation.values[step], animation.values[step + 1], curve.valueAt(within));
}

void interrupt(RunningAnimation& animation)
{
    animation.endTimer.dispose();
    // Queued rather than called, so that a completion cannot change the list while it is being
    // walked. The exchange ensures that it is reported once.
    if (auto completion = std::exchange(animation.description.completion, nullptr))
        mainQueue().async([completion = std::move(completion)] { completion(false); });
}

} // namespace

double RunningAnimation::length() const
{
    if (description.duration <= 0)
        return 0;
    return runLength(description) * (description.repeatCount > 0 ? description.repeatCount : 1);
}

// A run that ends exactly now still counts as the current one. At 2 runs this gives 1, leaving a
// fraction of 1, so the end value shows instead of the start of a next run.
int RunningAnimation::finishedRunsAt(double time) const { return std::max(0, int(std::ceil(runsAt(*this, time))) - 1); }

float RunningAnimation::progressAt(double time) const
{
    float fraction = float(runsAt(*this, time) - finishedRunsAt(time));
    // Folds the run into there and back: 0.25 gives 0.5, 0.5 gives 1 and 1 gives 0.
    if (description.autoreverses)
        fraction = 1 - std::abs(2 * fraction - 1);
    return pace ? pace(fraction) : description.curve.valueAt(fraction);
}

LayerAnimator::~LayerAnimator()
{
    for (const auto& animation : m_animations)
        interrupt(*animation);
    // The registry holds plain pointers, so the layer must leave it before it is gone.
    registry().erase(&m_layer);
}

const std::unordered_set<Layer*>& LayerAnimator::animatedLayers() { return registry(); }

void LayerAnimator::add(RunningAnimation animation)
{
    auto& effect = animation.description.effect;
    // The start value and the snapshot are both taken before remove(), so an animation that
    // replaces another with the same key sets out from what is on show now.
    if (auto* basic = std::get_if<BasicAnimation>(&effect); basic && !basic->from)
        basic->from = presented(m_layer.state().model).value(basic->property);
    if (std::holds_alternative<TransitionAnimation>(effect))
        animation.snapshot = renderLayerToImage(m_layer, 0);
    remove(animation.key);

    animation.startTime = Clock::now();
    // Held by pointer so that its address, which the timer keeps, survives growth of the vector.
    auto* added = m_animations.emplace_back(std::make_unique<RunningAnimation>(std::move(animation))).get();
    if (const double end = added->description.delay + added->length(); std::isfinite(end))
        added->endTimer = mainQueue().after(end, [this, added] { finish(added); });
    didChange();
}

const RunningAnimation* LayerAnimator::find(const QString& key) const
{
    for (const auto& animation : m_animations) {
        if (animation->key == key)
            return animation.get();
    }
    return nullptr;
}

void LayerAnimator::remove(const QString& key)
{
    // Animations without a key do not replace each other and cannot be removed by key.
    if (!key.isEmpty())
        removeIf([&](const RunningAnimation& animation) { return animation.key == key; });
}

void LayerAnimator::removeAll()
{
    removeIf([](const RunningAnimation&) { return true; });
}

void LayerAnimator::removeIf(const std::function<bool(const RunningAnimation&)>& matches)
{
    for (const auto& animation : m_animations) {
        if (matches(*animation))
            interrupt(*animation);
    }
    if (std::erase_if(m_animations, [&](const auto& animation) { return matches(*animation); }))
        didChange();
}

void LayerAnimator::finish(const RunningAnimation* finished)
{
    const auto place = std::find_if(
        m_animations.begin(), m_animations.end(), [&](const auto& animation) { return animation.get() == finished; });
    // Taken out first, because erasing destroys the animation. It is called last, when the list
    // and registry are settled, as it may itself add or remove animations.
    const AnimationCompletion completion = std::exchange((*place)->description.completion, nullptr);
    if (finished->description.holdsEndValue)
        (*place)->isOver = true;
    else
        m_animations.erase(place);
    didChange();
    if (completion)
        completion(true);
}

void LayerAnimator::didChange()
{
    // An animation that merely holds its end value does not count as running.
    if (std::any_of(m_animations.begin(), m_animations.end(), [](const auto& animation) { return !animation->isOver; }))
        registry().insert(&m_layer);
    else
        registry().erase(&m_layer);
    m_layer.state().markChanged();
}

LayerValues LayerAnimator::presented(LayerValues values) const
{
    if (m_animations.empty())
        return values;
    const double now = Clock::now();
    for (const auto& animation : m_animations) {
        const float progress = animation->progressAt(now);
        if (const auto* basic = std::get_if<BasicAnimation>(&animation->description.effect)) {
            // Read from `values`, which already hold what earlier animations in the list have
            // written. `from` needs no such fallback, because add() filled it in.
            const LayerValue to = basic->to.value_or(values.value(basic->property));
            values.setValue(basic->property, interpolate(*basic->from, to, progress));
        } else if (const auto* keyframes = std::get_if<KeyframeAnimation>(&animation->description.effect)) {
            if (keyframes->values.empty())
                continue;
            // With numbers from 0 to 90, halfway through the third run the result is 45 + 2 * 90 =
            // 225.
            const int earlierRuns = keyframes->isCumulative ? animation->finishedRunsAt(now) : 0;
            values.setValue(keyframes->property,
                accumulate(keyframeValue(*keyframes, progress), keyframes->values.back(), earlierRuns));
        }
    }
    return values;
}

const RunningAnimation* LayerAnimator::transition() const
{
    const RunningAnimation* latest = nullptr;
    for (const auto& animation : m_animations) {
        if (!animation->isOver && std::holds_alternative<TransitionAnimation>(animation->description.effect))
            latest = animation.get();
    }
    return latest;
}

bool LayerAnimator::blocksTouches() const
{
    return std::any_of(
        m_animations.begin(), m_animations.end(), [](const auto& animation) { return animation->blocksTouches; });
}

bool LayerAnimator::isEndless() const
{
    // Also true when there are no animations at all.
    return std::all_of(m_animations.begin(), m_animations.end(),
        [](const auto& animation) { return animation->isOver || std::isinf(animation->length()); });
}

} // namespace lumora
