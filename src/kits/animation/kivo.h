// Starts, finds, re-aims and stops the keyed animations of any object. Main thread only.
//
//     kivo_springAnimation(*layer, "position", KIVOLayerPositionProperty(), [&](KIVOSpringAnimation& spring, bool
//     isNew) {
//         spring.setToValue(Point{100, 40});
//         if (isNew)
//             spring.endSignal() | subscribe(lifetime(), [this] { didLand(); });
//     });
#pragma once

#include "kits/animation/kivo/animator.h"
#include "kits/animation/kivo/basic_animation.h"
#include "kits/animation/kivo/decay_animation.h"
#include "kits/animation/kivo/spring_animation.h"
#include "kits/animation/kivo/standard_properties.h"

namespace lumora {

// Runs at once: on a new animation before it starts, or on the one of its kind that is running under the key.
template<typename Animation>
using KIVOAdjustments = std::function<void(Animation&, bool isNew)>;

// A running spring or decay is adjusted in place, and so keeps its velocity. One of another kind is cancelled.
void kivo_springAnimation(
    Object&, const QString& key, const KIVOProperty&, const KIVOAdjustments<KIVOSpringAnimation>&);
void kivo_decayAnimation(Object&, const QString& key, const KIVOProperty&, const KIVOAdjustments<KIVODecayAnimation>&);
// A timed animation always starts afresh.
void kivo_basicAnimation(Object&, const QString& key, const KIVOProperty&, const KIVOAdjustments<KIVOBasicAnimation>&);

// Leaves whatever is running under the key alone.
void kivo_addAnimation(Object&, KIVOAnimationPtr, const QString& key);
KIVOAnimationPtr kivo_animationForKey(const Object&, const QString& key);
QStringList kivo_animationKeys(const Object&);
void kivo_removeAnimationForKey(const Object&, const QString& key);
void kivo_removeAllAnimations(const Object&);

} // namespace lumora
