// A progress from 0 to 1, taken from the clock on every frame and handed to closures. Main thread only.
//
//     m_fade = HXSAnimation::after(0, 0.3, {}, guarded(this, [this](HXSAnimation& fade) { show(fade.progress()); }));
#pragma once

#include "platform/base/object.h"

#include <QFlags>

#include <vector>

namespace lumora {

enum class HXSAnimationState { Idle, Running, Cancelled, Done };

enum class HXSAnimationOption {
    // Runs again and again, until it is cancelled.
    Repeat = 1,
    // Runs from 1 to 0.
    Reverse = 2,
};
using HXSAnimationOptions = QFlags<HXSAnimationOption>;
constexpr HXSAnimationOptions operator|(HXSAnimationOption a, HXSAnimationOption b)
{
    return HXSAnimationOptions(a) | b;
}

// The factor on the length of every animation.
struct HXSAnimationDragHelper {
    static constexpr float coefficient() { return 1; }
};

class HXSAnimation;
using HXSAnimationPtr = std::shared_ptr<HXSAnimation>;

// It keeps itself alive until it ends or is cancelled.
class HXSAnimation final : public Object {
public:
    using Update = std::function<void(HXSAnimation&)>;
    // Runs exactly once. `finished` is false after cancel().
    using Done = std::function<void(bool finished)>;
    using ChildUpdate = std::function<void(double progress)>;

    // Starts one. The first update comes with the first frame after the delay; a duration of 0 ends there.
    static HXSAnimationPtr after(double delay, double duration, HXSAnimationOptions, Update, Done = {});

    HXSAnimation(double delay, double duration, HXSAnimationOptions, Update, Done);

    // Adds a child that gets its own 0 to 1 on the frames whose progress lies from `start` to `start + length`.
    void afterRelative(double start, double length, ChildUpdate);

    // Does nothing once the animation has ended.
    void cancel();

    double progress() const { return m_progress; }
    unsigned numberOfUpdates() const { return m_numberOfUpdates; }
    HXSAnimationState state() const { return m_state; }
    HXSAnimationOptions options() const { return m_options; }
    HXSAnimationOptions optionsWithInverseFlagForReverse() const { return m_options ^ HXSAnimationOption::Reverse; }

    // Goes on as if that share of the duration had passed.
    void setProgress(double progress, HXSAnimationOptions newOptions);
    void reverseDirection() { setProgress(m_progress, optionsWithInverseFlagForReverse()); }
    void restart() { setProgress(0, m_options); }

private:
    struct Child {
        double start;
        double length;
        ChildUpdate onUpdates;
    };

    void setup() override;
    void tick(double time);
    double progressAt(double time) const;
    void end(HXSAnimationState);

    const double m_delay;
    const double m_duration;
    double m_startTime;
    HXSAnimationOptions m_options;
    Update m_onUpdates;
    Done m_onDone;
    std::vector<Child> m_children;
    HXSAnimationState m_state = HXSAnimationState::Idle;
    double m_progress = 0;
    unsigned m_numberOfUpdates = 0;
    bool m_isUpdating = false;
    Disposable m_frames;
};

// Reports a progress on every frame of `duration`, which must be positive, until it is over or `stop` is set.
Disposable hxs_displayLinkActiveAfter(double delay, double duration,
    std::function<void(double progress, bool& stop)> onFrame, HXSAnimation::Done onCompleted = {});

} // namespace lumora
