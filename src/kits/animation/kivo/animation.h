// What the animator needs of an animation, and the base of those that move a property.
#pragma once

#include "kits/animation/kivo/property.h"

namespace lumora {

// In seconds on the driver's clock.
struct KIVOAnimationState {
    // The time of the animation's first tick.
    double added = 0;
    double now = 0;
    // Since the previous tick; 0 on the first.
    double delta = 0;
};

// After its start, an animation hears exactly one of end and cancellation, by when the animator has let go of it.
class KIVOAnimation : public Object {
public:
    virtual void animationStartForObject(Object&) = 0;
    virtual void animationAdvance(const KIVOAnimationState&, Object&) = 0;
    // Asked after every advance.
    virtual bool animationIsDoneForObject(Object&) const = 0;
    virtual void animationEndForObject(Object&) = 0;
    virtual void animationCancelled() = 0;
};
using KIVOAnimationPtr = std::shared_ptr<KIVOAnimation>;

class KIVOPropertyAnimation : public KIVOAnimation {
public:
    explicit KIVOPropertyAnimation(const KIVOProperty& property)
        : m_property(property)
    {
    }

    const KIVOProperty& property() const { return m_property; }
    void setProperty(const KIVOProperty&);

    // The object jumps to it at the start. Without one, the start takes the object's value.
    const std::optional<KIVOValue>& fromValue() const { return m_fromValue; }
    virtual void setFromValue(const KIVOValue&);

    KIVOPushSignal<> startSignal() const { return m_started.signal(); }
    KIVOPushSignal<> endSignal() const { return m_ended.signal(); }
    KIVOPushSignal<> cancelSignal() const { return m_cancelled.signal(); }
    KIVOPushSignal<KIVOProperty> propertyChangedSignal() const { return m_propertyChanged.signal(); }
    KIVOPushSignal<KIVOValue> fromValueChangedSignal() const { return m_fromValueChanged.signal(); }

    void animationStartForObject(Object&) final;
    void animationEndForObject(Object&) override { m_ended.sendNext(); }
    void animationCancelled() override { m_cancelled.sendNext(); }

protected:
    // Just before the start is announced, with the value that the object had when the animation was added.
    virtual void willStart(const KIVOValue&) {}

private:
    KIVOProperty m_property;
    std::optional<KIVOValue> m_fromValue;
    KIVOPushSubject<> m_started;
    KIVOPushSubject<> m_ended;
    KIVOPushSubject<> m_cancelled;
    KIVOPushSubject<KIVOProperty> m_propertyChanged;
    KIVOPushSubject<KIVOValue> m_fromValueChanged;
};

// A property animation that heads for a given value.
class KIVOTargetedAnimation : public KIVOPropertyAnimation {
public:
    using KIVOPropertyAnimation::KIVOPropertyAnimation;

    // Without one, the start takes the object's value. A new one counts from the next tick.
    const std::optional<KIVOValue>& toValue() const { return m_toValue; }
    virtual void setToValue(const KIVOValue&);
    KIVOPushSignal<KIVOValue> toValueChangedSignal() const { return m_toValueChanged.signal(); }

private:
    void willStart(const KIVOValue& current) override;

    std::optional<KIVOValue> m_toValue;
    KIVOPushSubject<KIVOValue> m_toValueChanged;
};

} // namespace lumora
