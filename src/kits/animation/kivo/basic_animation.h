// Moves a property from one value to another in a fixed time, along a curve.
#pragma once

#include "kits/animation/easing.h"
#include "kits/animation/kivo/animation.h"

namespace lumora {

class KIVOBasicAnimation final : public KIVOTargetedAnimation {
public:
    using KIVOTargetedAnimation::KIVOTargetedAnimation;

    // Counted from the first tick. While it is 0, the animation stays at its start.
    double duration() const { return m_duration; }
    void setDuration(double);
    // Ease-in-out unless set.
    void setAnimationCurve(KIVOAnimationCurve curve) { m_curve = std::move(curve); }
    // Of the latest tick, before the curve.
    float progress() const { return m_progress; }

    KIVOPushSignal<double> durationChangedSignal() const { return m_durationChanged.signal(); }
    KIVOPushSignal<float> progressChangedSignal() const { return m_progressChanged.signal(); }

    void animationAdvance(const KIVOAnimationState&, Object&) override;
    bool animationIsDoneForObject(Object&) const override { return m_progress >= 1; }

private:
    double m_duration = 0;
    float m_progress = 0;
    KIVOAnimationCurve m_curve = KIVOAnimationCurveEaseInOut;
    KIVOPushSubject<double> m_durationChanged;
    KIVOPushSubject<float> m_progressChanged;
};

} // namespace lumora
