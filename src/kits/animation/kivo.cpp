/*
 * Puts keyed animations on the shared animator. The three functions that take a property go
 * through one helper, which adjusts a running animation of the wanted type or else cancels what it
 * found and starts a new one. The others hand their arguments straight to the animator.
 */
#include "kits/animation/kivo.h"

namespace lumora {

namespace {

template<typename Animation>
void adjustOrCreate(
    Object& object, const QString& key, const KIVOProperty& property, const KIVOAdjustments<Animation>& adjust)
{
    // The cast gives null both when nothing runs under the key and when the animation is of
    // another type, so both cases go on to the creation below.
    if (const auto running = std::dynamic_pointer_cast<Animation>(kivo_animationForKey(object, key))) {
        // The property argument has no effect here: the running animation keeps its own unless
        // adjust sets another.
        adjust(*running, false);
        return;
    }
    kivo_removeAnimationForKey(object, key);
    const auto animation = make<Animation>(property);
    // Adjusting has to come before adding, because adding starts the animation at once, and the
    // start fills in values that are still missing.
    adjust(*animation, true);
    kivo_addAnimation(object, animation, key);
}

} // namespace

void kivo_springAnimation(Object& object, const QString& key, const KIVOProperty& property,
    const KIVOAdjustments<KIVOSpringAnimation>& adjust)
{
    adjustOrCreate(object, key, property, adjust);
}

void kivo_decayAnimation(
    Object& object, const QString& key, const KIVOProperty& property, const KIVOAdjustments<KIVODecayAnimation>& adjust)
{
    adjustOrCreate(object, key, property, adjust);
}

void kivo_basicAnimation(
    Object& object, const QString& key, const KIVOProperty& property, const KIVOAdjustments<KIVOBasicAnimation>& adjust)
{
    kivo_removeAnimationForKey(object, key);
    adjustOrCreate(object, key, property, adjust);
}

void kivo_addAnimation(Object& object, KIVOAnimationPtr animation, const QString& key)
{
    KIVOAnimator::shared().add(std::move(animation), object, key);
}

KIVOAnimationPtr kivo_animationForKey(const Object& object, const QString& key)
{
    return KIVOAnimator::shared().animationForObject(object, key);
}

QStringList kivo_animationKeys(const Object& object) { return KIVOAnimator::shared().animationKeysForObject(object); }

void kivo_removeAnimationForKey(const Object& object, const QString& key)
{
    KIVOAnimator::shared().cancelAnimationForObject(object, key);
}

void kivo_removeAllAnimations(const Object& object) { KIVOAnimator::shared().cancelAnimationsForObject(object); }

} // namespace lumora
