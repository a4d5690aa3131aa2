// Pulls a property towards a value on a damped spring, and ends within the property's threshold of it.
#pragma once

#include "kits/animation/kivo/animation.h"
#include "kits/animation/kivo/spring_solver.h"

namespace lumora {

// Everything may be changed while it runs. A new target keeps the velocity.
class KIVOSpringAnimation : public KIVOTargetedAnimation {
public:
    using KIVOTargetedAnimation::KIVOTargetedAnimation;

    void setFromValue(const KIVOValue&) override;
    void setToValue(const KIVOValue&) override;

    // A value of the property's kind, in its units a second.
    KIVOValue velocity() const;
    void setVelocity(const KIVOValue&);
    float tension() const { return m_tension; }
    void setTension(float);
    float friction() const { return m_friction; }
    void setFriction(float);

    // Also sends once a frame.
    KIVOPushSignal<KIVOValue> velocityChangedSignal() const { return m_velocityChanged.signal(); }
    KIVOPushSignal<float> tensionChangedSignal() const { return m_tensionChanged.signal(); }
    KIVOPushSignal<float> frictionChangedSignal() const { return m_frictionChanged.signal(); }

    void animationAdvance(const KIVOAnimationState&, Object&) override;
    bool animationIsDoneForObject(Object&) const override;

protected:
    bool isAtRest(float velocityThreshold) const;

private:
    void distribute(const KIVOValue&, void (KIVOSpringSolver::*set)(float));

    std::array<KIVOSpringSolver, kKIVOMostValues> m_solvers;
    float m_tension = kKIVODefaultTension;
    float m_friction = kKIVODefaultFriction;
    KIVOPushSubject<KIVOValue> m_velocityChanged;
    KIVOPushSubject<float> m_tensionChanged;
    KIVOPushSubject<float> m_frictionChanged;
};

} // namespace lumora
