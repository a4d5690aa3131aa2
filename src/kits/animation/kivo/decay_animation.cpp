/*
 * Moves a property by a velocity that shrinks by the same factor every millisecond. Each tick
 * reads the object, applies a closed formula for the time that has passed and writes the result
 * back. The estimates run the same formula on copies. It is done once its fastest component drops
 * below a speed taken from the property's threshold.
 */
#include "kits/animation/kivo/decay_animation.h"

#include "platform/base/assert.h"

#include <cmath>
#include <limits>

namespace lumora {

namespace {

constexpr float kMillisecondsPerSecond = 1000;
constexpr float kRestingSpeedInThresholds = 5;

} // namespace

void KIVODecayAnimation::setVelocity(const KIVOValue& velocity)
{
    m_velocity = property().unboxValue(velocity);
    m_velocityChanged.sendNext(velocity);
}

void KIVODecayAnimation::setDeceleration(float deceleration)
{
    // At 1, the formulas below would divide by 0, both as log(1) and as 1 - 1.
    LUMORA_ASSERT_PARAMETER(deceleration > 0 && deceleration < 1);
    m_deceleration = deceleration;
    m_decelerationChanged.sendNext(deceleration);
}

double KIVODecayAnimation::estimatedDuration() const
{
    // Solves highest speed * deceleration ^ milliseconds = resting speed. From 1000 down to 5 at
    // 0.998, that is log(0.005) / log(0.998), or about 2646 milliseconds.
    const double duration
        = std::log(restingSpeed() / highestSpeed()) / (kMillisecondsPerSecond * std::log(m_deceleration));
    // A speed that is already below the resting one gives a negative duration, which is raised to
    // a tiny positive one.
    return std::max<double>(std::numeric_limits<float>::min(), duration);
}

KIVOValue KIVODecayAnimation::estimatedToValue() const
{
    LUMORA_ASSERT(fromValue(), "A resting value cannot be estimated without a from value");
    KIVOValues values = property().unboxValue(*fromValue());
    KIVOValues velocity = m_velocity;
    decay(values, velocity, estimatedDuration());
    return property().boxValue(values);
}

void KIVODecayAnimation::animationAdvance(const KIVOAnimationState& state, Object& object)
{
    KIVOValues values = property().read(object);
    // The first tick has a delta of 0, which moves nothing and leaves the velocity whole.
    decay(values, m_velocity, state.delta);
    if (m_velocityChanged.isRequested())
        m_velocityChanged.sendNext(velocity());
    property().write(object, values);
}

bool KIVODecayAnimation::animationIsDoneForObject(Object&) const { return highestSpeed() < restingSpeed(); }

void KIVODecayAnimation::decay(KIVOValues& values, KIVOValues& velocity, double seconds) const
{
    // At a deceleration of 0.5, 2 milliseconds leave 0.25 of the velocity and count as 0.5 + 0.25
    // = 0.75 milliseconds of travel. Two steps of 1 millisecond add up to the same, so apart from
    // rounding the frame rate does not change the path.
    const float remaining = std::pow(m_deceleration, float(seconds) * kMillisecondsPerSecond);
    // The sum of the geometric series of each millisecond's share.
    const float milliseconds = m_deceleration * (1 - remaining) / (1 - m_deceleration);
    for (unsigned i = 0, count = property().valueCount(); i < count; ++i) {
        values[i] += velocity[i] / kMillisecondsPerSecond * milliseconds;
        velocity[i] *= remaining;
    }
}

float KIVODecayAnimation::restingSpeed() const { return kRestingSpeedInThresholds * property().threshold(); }

float KIVODecayAnimation::highestSpeed() const
{
    float highest = 0;
    for (const float velocity : m_velocity)
        highest = std::max(highest, std::abs(velocity));
    return highest;
}

} // namespace lumora
