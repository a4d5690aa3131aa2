// Timed animations of whatever a block changes on views: `animate(0.3, [&] { view->setAlpha(0); }, completion);`
//
// The block runs at once and the model has its new values straight away. The completion always runs, from a later
// task of the main queue, also when the animation is interrupted or changed nothing.
#pragma once

#include "platform/ui/layer_animation.h"

namespace lumora {

class View;

struct AnimationOptions {
    double duration = 0.2;
    double delay = 0;
    TimingCurve curve = TimingCurve::easeInOut();
    bool beginsFromCurrentState = false;
    // Otherwise the animated views take no touches until the end.
    bool allowsUserInteraction = false;
    bool repeats = false;
    bool autoreverses = false;
    // From 0 to 1, which does not oscillate. Above 0, a spring that rests at the end takes the place of the curve.
    float springDamping = 0;
    // In whole distances a second.
    float initialSpringVelocity = 0;
};

void animate(double duration, const Task& changes, AnimationCompletion completion = {});
void animate(const AnimationOptions&, const Task& changes, AnimationCompletion completion = {});

} // namespace lumora
