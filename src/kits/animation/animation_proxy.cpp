/*
 * Drives animations in two ways. The static functions wrap the caller's closure in an adapter and
 * leave timing, stopping and completion to a TQBlockDisplayLink. An instance goes through run()
 * instead, which subscribes to frames itself, writes interpolated values to the views through
 * their setters and, on the last frame, calls the ending that animateProperty() or
 * startAnimation() passed in. m_frames holds the current run, so an instance has one run at a
 * time.
 */
#include "kits/animation/animation_proxy.h"

#include "kits/animation/progress_animation.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

namespace lumora {

TQBlockDisplayLinkPtr TQAnimationProxy::animateWithDuration(
    float duration, float delay, OnAnimate onAnimate, Task onComplete)
{
    const auto onFire = [onAnimate = std::move(onAnimate)](const TQBlockDisplayLinkInfo& frame, bool& stop) {
        onAnimate(frame.progress, stop);
        // Progress is single precision and can round up to 1 just before the expiry. Stopping here
        // keeps 1 from being reported on two frames.
        stop = stop || frame.progress >= 1;
    };
    return TQBlockDisplayLink::invalidateAfter(duration, onFire, std::move(onComplete), delay);
}

TQBlockDisplayLinkPtr TQAnimationProxy::animateForDuration(
    double duration, TQAnimationCurve curve, unsigned frameInterval, OnAnimate onAnimate, Task onComplete)
{
    const auto onFire = [ease = functionForCurve(curve), onAnimate = std::move(onAnimate)](
                            const TQBlockDisplayLinkInfo& frame, bool& stop) { onAnimate(ease(frame.progress), stop); };
    auto link = TQBlockDisplayLink::invalidateAfter(
        duration * HXSAnimationDragHelper::coefficient(), onFire, std::move(onComplete));
    // The link checks its expiry only on frames that fire, so with an interval of 3 it can end up
    // to two frames late.
    link->setFrameInterval(frameInterval);
    return link;
}

TQBlockDisplayLinkPtr TQAnimationProxy::animateWithNumberOfUpdates(
    unsigned count, TQAnimationCurve curve, OnAnimate onAnimate, Task onComplete)
{
    LUMORA_ASSERT_PARAMETER(count >= 1);
    count = unsigned(float(count) * HXSAnimationDragHelper::coefficient());
    // Counts frames and ignores their time, so slow frames stretch the animation instead of
    // skipping steps. Once `count` is 4, EaseIn reports 0.0625, 0.25, 0.5625 and 1.
    const auto onFire = [count, done = 0u, ease = functionForCurve(curve), onAnimate = std::move(onAnimate)](
                            const TQBlockDisplayLinkInfo&, bool& stop) mutable {
        onAnimate(ease(float(++done) / float(count)), stop);
        stop = stop || done >= count;
    };
    return TQBlockDisplayLink::untilStopped(onFire, std::move(onComplete));
}

EasingFunction TQAnimationProxy::functionForCurve(TQAnimationCurve curve)
{
    switch (curve) {
    case TQAnimationCurve::EaseIn:
        return qelEaseInQuadratic;
    case TQAnimationCurve::EaseOut:
        return qelEaseOutQuadratic;
    case TQAnimationCurve::EaseInOut:
        return qelEaseInOutQuadratic;
    case TQAnimationCurve::EaseOutElastic:
        return qelEaseOutElastic;
    case TQAnimationCurve::Linear:
        break;
    }
    return qelEaseLinear;
}

void TQAnimationProxy::animateProperty(Setter set, std::shared_ptr<View> view, double duration, TQAnimationCurve curve,
    float startValue, float stopValue, Task finished)
{
    m_finished = std::move(finished);
    // AnimatedProperty holds the view weakly, so this closure carries the strong reference that
    // lasts for the run.
    run({{std::move(set), view, startValue, stopValue}}, curve, duration, [this, keptAlive = view] {
        tellDelegate();
        callFinished();
    });
}

void TQAnimationProxy::addAnimationOnProperty(Setter set, std::weak_ptr<View> view, float startValue, float stopValue)
{
    m_animations.push_back({std::move(set), std::move(view), startValue, stopValue});
}

void TQAnimationProxy::startAnimation(TQAnimationCurve curve, double duration)
{
    // Passes a copy and leaves m_animations filled: a second start animates the same entries
    // again, and an entry added during a run waits for the next start.
    run(m_animations, curve, duration, [this] {
        if (!tellDelegate())
            callFinished();
    });
}

void TQAnimationProxy::run(
    std::vector<AnimatedProperty> properties, TQAnimationCurve curve, double duration, Task onEnd)
{
    // A run that is replaced here ends where it is: its views get no stop value and its onEnd is
    // not called.
    std::exchange(m_frames, Disposable()).dispose();
    m_frames.add(onEveryFrame([=, self = strong(this), frames = m_frames, start = Clock::now()](double time) {
        const double elapsed = std::max(0.0, time - start);
        const bool isOver = elapsed >= duration;
        // A duration of 0 is over on the first frame and so never reaches the division. With
        // EaseIn, 0.5 s into 2 s gives 0.25 * 0.25 = 0.0625.
        const float eased = isOver ? 1 : functionForCurve(curve)(float(elapsed / duration));
        for (const auto& [set, weakView, startValue, stopValue] : properties) {
            if (const auto view = weakView.lock())
                set(*view, isOver ? stopValue : HXKInterpolate(startValue, stopValue, eased));
        }
        if (isOver) {
            // `frames` is this run's own copy, so a run that a setter has just started is not
            // cancelled. Disposing comes before onEnd(), which may start the next run.
            frames.dispose();
            onEnd();
        }
    }));
}

bool TQAnimationProxy::tellDelegate()
{
    const auto delegate = m_delegate.lock();
    if (delegate)
        delegate->animationDidFinish(*this);
    return bool(delegate);
}

void TQAnimationProxy::callFinished()
{
    // A copy runs, because it may start the next animation and so replace itself.
    if (const Task finished = m_finished)
        finished();
}

} // namespace lumora
