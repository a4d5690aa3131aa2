/*
 * Drives one solver for each float that the property's value unpacks into. The setters split a
 * boxed value over the solvers, each frame advances them and writes the joined positions to the
 * object, and the animation is done when every solver in use rests. Tension and friction are kept
 * here and reach the solvers at the next advance.
 */
#include "kits/animation/kivo/spring_animation.h"

#include <algorithm>

namespace lumora {

void KIVOSpringAnimation::setFromValue(const KIVOValue& value)
{
    // The solvers change first, so whatever the base setter sets off already finds them at the new
    // value.
    distribute(value, &KIVOSpringSolver::setStartPosition);
    KIVOTargetedAnimation::setFromValue(value);
}

void KIVOSpringAnimation::setToValue(const KIVOValue& value)
{
    distribute(value, &KIVOSpringSolver::setEndPosition);
    KIVOTargetedAnimation::setToValue(value);
}

KIVOValue KIVOSpringAnimation::velocity() const
{
    // Needs no initial value, because all sixteen slots are overwritten.
    KIVOValues values;
    std::transform(m_solvers.begin(), m_solvers.end(), values.begin(), std::mem_fn(&KIVOSpringSolver::velocity));
    return property().boxValue(values);
}

void KIVOSpringAnimation::setVelocity(const KIVOValue& value)
{
    distribute(value, &KIVOSpringSolver::setVelocity);
    m_velocityChanged.sendNext(value);
}

void KIVOSpringAnimation::setTension(float tension)
{
    m_tension = tension;
    m_tensionChanged.sendNext(tension);
}

void KIVOSpringAnimation::setFriction(float friction)
{
    m_friction = friction;
    m_frictionChanged.sendNext(friction);
}

void KIVOSpringAnimation::animationAdvance(const KIVOAnimationState& state, Object& object)
{
    KIVOValues positions{};
    for (unsigned i = 0, count = property().valueCount(); i < count; ++i) {
        KIVOSpringSolver& solver = m_solvers[i];
        solver.setFriction(m_friction);
        solver.setTension(m_tension);
        solver.advance(state.delta);
        positions[i] = solver.currentPosition();
    }
    // Boxing the velocity is skipped until somebody has asked for the signal. Subscribers hear of
    // it before the object gets its new value.
    if (m_velocityChanged.isRequested())
        m_velocityChanged.sendNext(velocity());
    property().write(object, positions);
}

// One threshold serves both tests: with 0.01, each component must be within 0.01 of its target and
// slower than 0.01 a second.
bool KIVOSpringAnimation::animationIsDoneForObject(Object&) const { return isAtRest(property().threshold()); }

bool KIVOSpringAnimation::isAtRest(float velocityThreshold) const
{
    const float threshold = property().threshold();
    return std::all_of(m_solvers.begin(), m_solvers.begin() + property().valueCount(),
        [&](const KIVOSpringSolver& solver) { return solver.isAtRest(velocityThreshold, threshold); });
}

void KIVOSpringAnimation::distribute(const KIVOValue& value, void (KIVOSpringSolver::*set)(float))
{
    // Point{0, 40} gives 0 to the first solver and 40 to the second; the other fourteen are left
    // alone.
    const KIVOValues values = property().unboxValue(value);
    for (unsigned i = 0, count = property().valueCount(); i < count; ++i)
        (m_solvers[i].*set)(values[i]);
}

} // namespace lumora
