/*
 * Turns the frame clock into a timed series of calls to one closure. The constructor fixes the
 * start and expiry times, setup() subscribes to frames, and timerFired() drops the frames that are
 * paused, skipped or too early before it calls the closure. Expiry, a set `stop` and outside
 * callers all end in invalidate(), which cancels the subscription, releases the closure and runs
 * the completion.
 */
#include "kits/animation/block_display_link.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

#include <algorithm>
#include <limits>

namespace lumora {

TQBlockDisplayLinkPtr TQBlockDisplayLink::invalidateAfter(
    double expireDuration, Fire onFire, Task onInvalidate, double delay)
{
    return make<TQBlockDisplayLink>(expireDuration, std::move(onFire), std::move(onInvalidate), delay);
}

TQBlockDisplayLinkPtr TQBlockDisplayLink::untilStopped(Fire onFire, Task onInvalidate)
{
    // About 3.4e38 seconds, which no clock reaches, so only `stop` or invalidate() ends the link
    // and its progress stays practically 0.
    return invalidateAfter(std::numeric_limits<float>::max(), std::move(onFire), std::move(onInvalidate));
}

// m_expireTime is computed from m_scheduleTime, so m_scheduleTime must stay declared first in the
// class.
TQBlockDisplayLink::TQBlockDisplayLink(double expireDuration, Fire onFire, Task onInvalidate, double delay)
    : m_scheduleTime(Clock::now() + delay)
    , m_expireTime(m_scheduleTime + expireDuration)
    , m_onFire(std::make_shared<Fire>(std::move(onFire)))
    , m_onInvalidate(std::move(onInvalidate))
{
    LUMORA_ASSERT_PARAMETER(expireDuration > 0.0);
}

TQBlockDisplayLink::~TQBlockDisplayLink() { TQBlockDisplayLinkDeallocateNotification.post(); }

void TQBlockDisplayLink::setup()
{
    // The link owns the subscription and the subscription owns the link. This cycle keeps it alive
    // until invalidate() disposes m_frames.
    m_frames = onEveryFrame([self = strong(this)](double time) { self->timerFired(time); });
}

void TQBlockDisplayLink::invalidate()
{
    // Disposing m_frames can drop the last other reference to this object while the function still
    // needs its members.
    const auto alive = strong(this);
    m_frames.dispose();
    m_onFire.reset();
    // Emptying the member before the call makes a second or nested invalidate() find nothing to
    // run.
    if (const Task onInvalidate = std::exchange(m_onInvalidate, {}))
        onInvalidate();
}

void TQBlockDisplayLink::timerFired(double time)
{
    // Paused frames are not counted, because the test for the pause comes first. The expiry does
    // not move with a pause, so the first firing frame after a long one may already report
    // progress 1.
    if (m_isPaused || ++m_framesSinceFire < m_frameInterval)
        return;
    m_framesSinceFire = 0;
    m_timestamp = time;
    if (time < m_scheduleTime)
        return;

    const bool hasExpired = time >= m_expireTime;
    bool stop = hasExpired;
    if (const auto onFire = m_onFire; *onFire)
        (*onFire)(info(), stop);
    // hasExpired is tested again because the closure may have set `stop` back to false.
    if (stop || hasExpired)
        invalidate();
}

float TQBlockDisplayLink::progressToExpireTime() const
{
    if (m_timestamp >= m_expireTime)
        return 1;
    // Only the quotient is rounded: after a month, single precision resolves the clock to a quarter second.
    return float(std::max(0.0, (m_timestamp - m_scheduleTime) / (m_expireTime - m_scheduleTime)));
}

TQBlockDisplayLinkInfo TQBlockDisplayLink::info() const
{
    return {m_timestamp, kFrameDuration, m_timestamp - m_scheduleTime, progressToExpireTime()};
}

QString TQBlockDisplayLink::descriptionForState() const
{
    const TQBlockDisplayLinkInfo frame = info();
    const std::pair<QString, double> lines[] = {{"ScheduleTime", m_scheduleTime}, {"ExpireTime", m_expireTime},
        {"Timestamp", frame.timestamp}, {"Clock::now()", Clock::now()}, {"duration", frame.duration},
        {"totalDuration", frame.totalDuration}, {"ProgressToExpire", frame.progress}};
    QString text = "\n";
    for (const auto& [label, value] : lines)
        text += formatText("%@%f\n", label.leftJustified(24), value);
    return text;
}

} // namespace lumora
