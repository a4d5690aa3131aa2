/*
 * Turns frame times into a progress and hands it to closures. Progress is worked out anew from the
 * start time on each frame, so dropped frames do not slow an animation down, and moving the start
 * time is enough to seek. HXSAnimation goes through tick() on each frame and leaves through end(),
 * whether it finishes or is cancelled. The free function at the bottom does the same for a single
 * closure without an object.
 */
#include "kits/animation/progress_animation.h"

#include "kits/geometry/functions.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "platform/base/queue.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The frame clock stays silent during the delay.
void startFramesAfter(double delay, const Disposable& frames, std::function<void(double)> onFrame)
{
    // The timer and the frames it later starts belong to the same disposable, so disposing it
    // stops the animation during the delay too.
    if (delay > 0)
        frames.add(mainQueue().after(delay, [frames, onFrame] { frames.add(onEveryFrame(onFrame)); }));
    else
        frames.add(onEveryFrame(std::move(onFrame)));
}

} // namespace

HXSAnimationPtr HXSAnimation::after(
    double delay, double duration, HXSAnimationOptions options, Update onUpdates, Done onDone)
{
    return make<HXSAnimation>(delay, duration, options, std::move(onUpdates), std::move(onDone));
}

// The start time uses m_delay, which must therefore stay declared before it. It lies at the end of
// the delay, so a first frame that comes late starts with a progress above 0.
HXSAnimation::HXSAnimation(double delay, double duration, HXSAnimationOptions options, Update onUpdates, Done onDone)
    : m_delay(delay * HXSAnimationDragHelper::coefficient())
    , m_duration(duration * HXSAnimationDragHelper::coefficient())
    , m_startTime(Clock::now() + m_delay)
    , m_options(options)
    , m_onUpdates(std::move(onUpdates))
    , m_onDone(std::move(onDone))
{
}

void HXSAnimation::setup()
{
    // This strong reference keeps the animation alive until end() disposes the frames.
    startFramesAfter(m_delay, m_frames, [self = strong(this)](double time) { self->tick(time); });
}

void HXSAnimation::afterRelative(double start, double length, ChildUpdate onUpdates)
{
    // Adding to the vector while tick() walks through it could invalidate the loop.
    LUMORA_ASSERT(!m_isUpdating, "Children cannot be added during an update");
    m_children.push_back({start, length, std::move(onUpdates)});
}

void HXSAnimation::cancel()
{
    if (m_state == HXSAnimationState::Idle || m_state == HXSAnimationState::Running)
        end(HXSAnimationState::Cancelled);
}

void HXSAnimation::setProgress(double progress, HXSAnimationOptions newOptions)
{
    m_options = newOptions;
    // Puts the start in the past: for a duration of 2 and a progress of 0.25, half a second ago.
    // progress() keeps its old value until the next frame.
    m_startTime = Clock::now() - HXKInterpolate(0, float(m_duration), float(progress));
}

double HXSAnimation::progressAt(double time) const
{
    // A duration of 0 counts as fully passed, which also avoids dividing by it.
    double share = 1;
    if (m_duration != 0) {
        const double elapsed = time - m_startTime;
        // With Repeat and a duration of 0.3, an elapsed time of 0.7 leaves 0.1, a third of a
        // cycle.
        share = (m_options & HXSAnimationOption::Repeat ? std::fmod(elapsed, m_duration) : elapsed) / m_duration;
    }
    return HXKClamp(float(m_options & HXSAnimationOption::Reverse ? 1 - share : share), 0, 1);
}

void HXSAnimation::tick(double time)
{
    m_state = HXSAnimationState::Running;
    ++m_numberOfUpdates;
    m_progress = progressAt(time);
    {
        const QScopedValueRollback updating(m_isUpdating, true);
        if (m_onUpdates)
            m_onUpdates(*this);
        for (const Child& child : m_children) {
            // A child with start 0.5 and length 0.25 gets 0.4 when the parent is at 0.6. Its last
            // value may fall short of 1, since frames past its end are skipped.
            const float progress
                = HXKRemapToZeroOne(float(m_progress), float(child.start), float(child.start + child.length));
            // The state is checked for each child, as the update or an earlier child may have
            // cancelled the animation.
            if (m_state == HXSAnimationState::Running && progress >= 0 && progress <= 1)
                child.onUpdates(progress);
        }
    }

    // A frame that lands on the seam of two cycles must not end a repeating animation.
    const bool isAtEnd = m_progress == (m_options & HXSAnimationOption::Reverse ? 0 : 1)
        && (!(m_options & HXSAnimationOption::Repeat) || m_duration == 0);
    if (m_state == HXSAnimationState::Cancelled)
        m_onUpdates = {};
    else if (isAtEnd)
        end(HXSAnimationState::Done);
}

void HXSAnimation::end(HXSAnimationState state)
{
    // Disposing the frames may drop the last reference to this object, and its members are still
    // needed below.
    const auto alive = strong(this);
    m_state = state;
    m_frames.dispose();
    // A closure that cancels its own animation is still running; tick() drops it afterwards.
    if (!m_isUpdating)
        m_onUpdates = {};
    // Taking the closure out first ensures that it runs only once, even if it calls back into the
    // animation.
    if (const Done onDone = std::exchange(m_onDone, {}))
        onDone(state == HXSAnimationState::Done);
}

Disposable hxs_displayLinkActiveAfter(
    double delay, double duration, std::function<void(double, bool&)> onFrame, HXSAnimation::Done onCompleted)
{
    LUMORA_ASSERT(duration > 0, "Duration must be greater than 0");
    const Disposable frames;
    // The returned handle shares its state with this closure. Disposing it from outside ends the
    // frames without calling onCompleted.
    startFramesAfter(delay, frames, [=, start = Clock::now() + delay](double time) {
        const double progress = std::clamp((time - start) / duration, 0.0, 1.0);
        bool stop = false;
        onFrame(progress, stop);
        if (progress < 1 && !stop)
            return;
        frames.dispose();
        // Reports false only if `stop` was set before the end; on the last frame the progress is 1
        // and it reports true either way.
        if (onCompleted)
            onCompleted(progress >= 1);
    });
    return frames;
}

} // namespace lumora
