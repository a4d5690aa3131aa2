// Lets a property coast to rest from a velocity.
#pragma once

#include "kits/animation/kivo/animation.h"

namespace lumora {

// It moves the object from wherever it is, so others may move it too in between.
class KIVODecayAnimation final : public KIVOPropertyAnimation {
public:
    using KIVOPropertyAnimation::KIVOPropertyAnimation;

    // A value of the property's kind, in its units a second.
    KIVOValue velocity() const { return property().boxValue(m_velocity); }
    void setVelocity(const KIVOValue&);
    // The share of the velocity that is left after a millisecond. It must lie between 0 and 1.
    float deceleration() const { return m_deceleration; }
    void setDeceleration(float);

    // Until rest, from the current velocity.
    double estimatedDuration() const;
    // Where the current velocity would carry the from value, which there must be.
    KIVOValue estimatedToValue() const;

    // Also sends once a frame.
    KIVOPushSignal<KIVOValue> velocityChangedSignal() const { return m_velocityChanged.signal(); }
    KIVOPushSignal<float> decelerationChangedSignal() const { return m_decelerationChanged.signal(); }

    void animationAdvance(const KIVOAnimationState&, Object&) override;
    bool animationIsDoneForObject(Object&) const override;

private:
    void decay(KIVOValues& values, KIVOValues& velocity, double seconds) const;
    float restingSpeed() const;
    float highestSpeed() const;

    KIVOValues m_velocity{};
    float m_deceleration = 0.998f;
    KIVOPushSubject<KIVOValue> m_velocityChanged;
    KIVOPushSubject<float> m_decelerationChanged;
};

} // namespace lumora
