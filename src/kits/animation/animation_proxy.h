// Runs a closure with a progress from 0 to 1, for a time or for a number of frames. Main thread only.
//
//     TQAnimationProxy::animateWithDuration(0.3f, 0, guarded(this, [this](float progress, bool& stop) { ... }));
#pragma once

#include "kits/animation/block_display_link.h"
#include "kits/animation/easing.h"

#include <vector>

namespace lumora {

class TQAnimationProxy;
class View;

enum class TQAnimationCurve { EaseIn, EaseOut, EaseInOut, Linear, EaseOutElastic };

class TQAnimationProxyDelegate {
public:
    virtual ~TQAnimationProxyDelegate() = default;
    virtual void animationDidFinish(TQAnimationProxy&) = 0;
};

class TQAnimationProxy final : public Object {
public:
    using OnAnimate = std::function<void(float progress, bool& stop)>;

    // The duration must be positive. `onComplete` runs once, after the last frame, also when that frame set `stop`.
    // The link need not be kept; invalidating it ends the animation early.
    static TQBlockDisplayLinkPtr animateWithDuration(float duration, float delay, OnAnimate, Task onComplete = {});
    static TQBlockDisplayLinkPtr animateForDuration(
        double duration, TQAnimationCurve, unsigned frameInterval, OnAnimate, Task onComplete = {});
    // Reports the curve at 1/n, 2/n ... 1 on exactly n frames.
    static TQBlockDisplayLinkPtr animateWithNumberOfUpdates(
        unsigned count, TQAnimationCurve, OnAnimate, Task onComplete = {});

    static EasingFunction functionForCurve(TQAnimationCurve);

    // An instance animates numbers of views, each named by its setter, such as `&View::setAlpha`. It keeps itself
    // alive while it runs, and a new start takes the place of what was running.
    using Setter = std::function<void(View&, float)>;

    // At the end the delegate is told, and then `finished` runs.
    void animateProperty(Setter, std::shared_ptr<View>, double duration, TQAnimationCurve, float startValue,
        float stopValue, Task finished = {});

    // The view is not kept alive.
    void addAnimationOnProperty(Setter, std::weak_ptr<View>, float startValue, float stopValue);
    // Animates all that were added. At the end the delegate is told; only without one does `finished` run.
    void startAnimation(TQAnimationCurve, double duration);

    void setDelegate(std::weak_ptr<TQAnimationProxyDelegate> delegate) { m_delegate = std::move(delegate); }
    void setFinished(Task finished) { m_finished = std::move(finished); }

private:
    struct AnimatedProperty {
        Setter set;
        std::weak_ptr<View> view;
        float startValue;
        float stopValue;
    };

    void run(std::vector<AnimatedProperty>, TQAnimationCurve, double duration, Task onEnd);
    bool tellDelegate();
    void callFinished();

    std::vector<AnimatedProperty> m_animations;
    std::weak_ptr<TQAnimationProxyDelegate> m_delegate;
    Task m_finished;
    Disposable m_frames;
};

} // namespace lumora
