/*
 * Places the property between its from and to values on each tick, worked out afresh from the time
 * since the first tick, so errors do not add up.
 */
#include "kits/animation/kivo/basic_animation.h"

namespace lumora {

void KIVOBasicAnimation::setDuration(double duration)
{
    m_duration = duration;
    m_durationChanged.sendNext(duration);
}

void KIVOBasicAnimation::animationAdvance(const KIVOAnimationState& state, Object& object)
{
    // With a duration of 0.5, a tick 0.2 seconds after the first gives 0.4, and one after 0.6
    // seconds is held at 1. The test for 0 avoids dividing by it.
    m_progress = m_duration == 0 ? 0 : HXKClamp(float((state.now - state.added) / m_duration), 0, 1);
    m_progressChanged.sendNext(m_progress);

    const auto eased = float(m_curve(m_progress));
    const KIVOValues from = property().unboxValue(*fromValue());
    KIVOValues values = property().unboxValue(*toValue());
    // The end is the target itself, which the interpolation could miss by a rounding.
    if (eased != 1) {
        for (unsigned i = 0, count = property().valueCount(); i < count; ++i)
            values[i] = KIVOInterpolate(from[i], values[i], eased);
    }
    property().write(object, values);
}

} // namespace lumora
