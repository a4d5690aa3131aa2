/*
 * Supplies an animator with time, either once a frame or in a loop that does not wait. Both ways
 * go through tick, which stores the time before passing it on, so that now is up to date during
 * the advance.
 */
#include "kits/animation/kivo/driver.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

#include <QScopedValueRollback>

namespace lumora {

void KIVOAnimatorDriver::setPaused(bool paused)
{
    if (paused == m_isPaused)
        return;
    // Set before the hooks run, because the synchronized loop runs inside activated and tests this
    // flag.
    m_isPaused = paused;
    if (paused) {
        deactivated();
    } else {
        // Gives the synchronized driver the time from which it counts its first step.
        m_now = Clock::now();
        activated();
    }
}

double KIVOAnimatorDriver::now() const
{
    LUMORA_ASSERT(!isPaused(), "Can not give correct now-values while being paused");
    return m_now;
}

void KIVOAnimatorDriver::tick(double time)
{
    m_now = time;
    if (m_advance)
        m_advance(time);
}

void KIVOAnimatorDisplayLinkDriver::activated()
{
    m_frames.add(onEveryFrame([this](double time) { tick(time); }));
}

void KIVOAnimatorDisplayLinkDriver::deactivated() { m_frames.reset(); }

KIVOAnimatorSynchronizedDriver::KIVOAnimatorSynchronizedDriver(double fictiveTimeDelta)
    : m_fictiveTimeDelta(fictiveTimeDelta)
{
    LUMORA_ASSERT_PARAMETER(fictiveTimeDelta > 0);
}

void KIVOAnimatorSynchronizedDriver::activated()
{
    // An animation that is added by the end of another is picked up by the loop that is already running.
    if (m_isLooping)
        return;
    const QScopedValueRollback looping(m_isLooping, true);
    // Only a pause from within a tick ends this loop. An animation that is never done, such as a
    // basic one with a duration of 0, would keep it going.
    while (!isPaused())
        tick(now() + m_fictiveTimeDelta);
}

} // namespace lumora
