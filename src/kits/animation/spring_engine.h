// Springs that are described by how they feel, and land exactly on their target. Main thread only.
//
//     addSpring(*layer(), "scale", {.property = layerScaleXYProperty(), .to = Point{1, 1}, .bounciness = 11});
//
// They change the model values, frame by frame. Their keys are apart from those of layer and KIVO animations.
#pragma once

#include "kits/animation/kivo/standard_properties.h"
#include "platform/ui/layer_animation.h"

namespace lumora {

class KIVOAnimator;

// Make one of your own with `AnimatableProperty::of<MyView>(&MyView::scale, &MyView::setScale, 0.01f)`.
using AnimatableProperty = KIVOProperty;

// A Point. The layer's translation, and a rotation of less than a quarter turn, are kept.
const AnimatableProperty& layerScaleXYProperty();
const AnimatableProperty& layerTranslationXProperty();
const AnimatableProperty& layerTranslationYProperty();
const AnimatableProperty& layerOpacityProperty();
inline constexpr auto& viewAlphaProperty = KIVOViewAlphaProperty;

struct Spring {
    AnimatableProperty property;
    KIVOValue to;
    // From 0, which does not overshoot, to 20.
    float bounciness = 4;
    // From 0 upwards. The default arrives in about a quarter second.
    float speed = 12;
    // Runs exactly once. `finished` is false when the spring was replaced or removed, or its object went away.
    AnimationCompletion completion = {};
};

// Starts at rest from the current value, in place of the spring under that key. The replaced spring's completion runs
// last, so a spring that it adds under the key replaces this one in turn. The object is not kept alive.
void addSpring(Object&, const QString& key, Spring);
bool hasSpring(const Object&, const QString& key);

// The values stay where they are, and the completions run at once.
void removeSpring(const Object&, const QString& key);
void removeAllSprings(const Object&);

// What runs them.
KIVOAnimator& springAnimator();

} // namespace lumora
