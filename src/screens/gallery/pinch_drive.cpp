#include "screens/gallery/pinch_drive.h"

#include "kits/animation/remapping.h"
#include "kits/animation/value_bouncer.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

namespace lumora {

namespace {

// Fingers can spread much further than they can close, so a pinch counts for more the more open it starts.
constexpr float kGainWhenOpen = 6;
// Reports that come closer than this are too close to time, and go into the next push.
constexpr double kShortestInterval = kFrameDuration / 4;

} // namespace

void PinchDrive::start(TQValueBouncer& bouncer, float scale)
{
    m_gain = TQRemappingFunctions::remapClampValue(bouncer.normalizedCurrentValue(), 0, 1, 1, kGainWhenOpen);
    m_input = m_gain * scale * m_valuePerScale * float(kFrameDuration);
    m_lastScale = scale;
    m_lastTime = Clock::now();
    bouncer.startWithValue(m_input);
}

// The bouncer moves by the change of its input divided by the time since the last push, so the change is multiplied by
// that time. With a fixed frame in its place, a fast mouse would fling the value and a busy machine hardly stir it.
void PinchDrive::push(TQValueBouncer& bouncer, float scale)
{
    const double now = Clock::now();
    if (now - m_lastTime < kShortestInterval)
        return;
    const auto interval = float(now - std::exchange(m_lastTime, now));
    m_input += m_gain * (scale - std::exchange(m_lastScale, scale)) * m_valuePerScale * interval;
    bouncer.pushValue(m_input);
}

} // namespace lumora
