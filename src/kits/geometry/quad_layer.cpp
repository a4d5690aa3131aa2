/*
 * A layer shows a quadrilateral through its transform alone, while its bounds and position stay as
 * they are. transformOnto() and quadOf() convert between the two in opposite directions, and both
 * count on an anchor point of zero, where the position is the origin of the transform. Animations
 * work out a transform per frame beforehand, and the layer's own transform is set separately.
 */
#include "kits/geometry/quad_layer.h"

#include "kits/geometry/layer_geometry.h"
#include "platform/base/assert.h"
#include "platform/base/queue.h"

namespace lumora {

namespace {

Transform3D transformOnto(const HXKQuad& quad, Size layerSize, Point layerPosition)
{
    // The layer adds its position after the transform, so it is taken off here. At position (50,
    // 50), a top left corner at (60, 70) becomes a translation by (10, 20).
    return HXKTransform3DWithQuadFromBounds(
        HXKQuadMove(quad, -layerPosition.x, -layerPosition.y), Rect::ofSize(layerSize));
}

HXKQuad quadOf(Size size, const Transform3D& transform, Point position)
{
    return HXKQuadMakeWithSize(size).mapped([&](Point corner) { return transform.map(corner) + position; });
}

} // namespace

HXKQuad quadrilateral(const Layer& layer)
{
    if (layer.anchorPoint() != Point{}) {
        raiseInconsistency("When reading quadrilateral value from a layer the anchor point must be [0.0, 0.0]. "
                           "You may for convenience use `ensureAnchorPointIsSetToZero()`");
    }
    return quadOf(layer.bounds().size(), layer.transform(), layer.position());
}

void setQuadrilateral(Layer& layer, const HXKQuad& quad)
{
    // The zero quadrilateral has finite corners, so it is tested for by itself.
    if (quad == HXKQuadZero || !HXKQuadIsValid(quad))
        return;
    // Moving the anchor changes the position, so it comes first.
    ensureAnchorPointIsSetToZero(layer);
    layer.setTransform(transformOnto(quad, layer.bounds().size(), layer.position()));
}

HXKQuad convertHXKQuadFromLayer(const Layer& layer, const HXKQuad& quad, const Layer* other)
{
    return quad.mapped([&](Point corner) { return layer.convertPointFrom(corner, other); });
}

HXKQuad convertHXKQuadToLayer(const Layer& layer, const HXKQuad& quad, const Layer* other)
{
    return quad.mapped([&](Point corner) { return layer.convertPointTo(corner, other); });
}

LayerAnimation animationBetweenQuadrilaterals(
    const HXKQuad& from, const HXKQuad& to, Size layerSize, Point layerPosition, const HXKQuadAnimation& timing)
{
    KeyframeAnimation frames{.property = LayerProperty::Transform};
    for (unsigned i = 0; i < timing.numberOfFrames; ++i) {
        // Four frames lie at 0, 0.25, 0.5 and 0.75 before easing. An easing that overshoots gives
        // progress beyond 0 to 1, which is passed on as it is.
        const auto progress = float(timing.ease(double(i) / timing.numberOfFrames));
        frames.values.emplace_back(transformOnto(HXKQuadInterpolate(from, to, progress), layerSize, layerPosition));
    }
    return {.effect = std::move(frames),
        .duration = timing.duration,
        .delay = timing.delay,
        .holdsEndValue = true,
        .completion = timing.onComplete};
}

void animateFromQuadrilateral(
    Layer& layer, const HXKQuad& from, const HXKQuad& to, const QString& key, const HXKQuadAnimation& timing)
{
    // With the anchor already at zero, setQuadrilateral() leaves the position alone, so the frames
    // worked out below still fit once the target is set.
    if (layer.anchorPoint() != Point{}) {
        raiseInconsistency("Before using any quadrilaterals the layers anchorPoint property must be {0, 0}. "
                           "You may use the function ensureAnchorPointIsSetToZero()");
    }

    // The target is captured by value because the task may run after this function has returned.
    // Implicit animation is off so that it does not compete with the one added here.
    const Task showTarget = guarded(&layer, [&layer, to] { withoutAnimation([&] { setQuadrilateral(layer, to); }); });
    const Disposable start = timing.delay > 0 ? mainQueue().after(timing.delay, showTarget) : Disposable();

    LayerAnimation animation
        = animationBetweenQuadrilaterals(from, to, layer.bounds().size(), layer.position(), timing);
    // The model holds the target by the end, so nothing need be held, or removed under a key that may be reused.
    animation.holdsEndValue = false;
    // This replaces the completion that was taken from `timing`, so it has to call that one
    // itself. If it runs before the delay is over, it gives up the pending change to the target.
    animation.completion = [start, onComplete = timing.onComplete](bool finished) {
        start.dispose();
        if (onComplete)
            onComplete(finished);
    };
    // The animation is added before the target is set, so that it already covers the layer when
    // the transform jumps to its end.
    layer.addAnimation(std::move(animation), key);
    if (timing.delay <= 0)
        showTarget();
}

void animateFromPresentedStateToQuadrilateral(
    Layer& layer, const HXKQuad& to, const QString& key, const HXKQuadAnimation& timing)
{
    // Starting from what is on screen lets a new animation take over from a running one without a
    // jump.
    const Presentation shown = layer.presentation();
    animateFromQuadrilateral(layer, quadOf(shown.bounds.size(), shown.transform, shown.position), to, key, timing);
}

} // namespace lumora
