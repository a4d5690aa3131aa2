/*
 * Computes the frames, transforms and offsets that let a layer appear to turn about a virtual
 * anchor while its real one stays put. The transform functions turn the arm between the two
 * anchors and append the resulting shift, whereas the X and Y rotation offsets come from sine and
 * cosine alone. Angle conversion sends two points through the view hierarchy and compares
 * directions.
 */
#include "kits/geometry/layer_geometry.h"

#include "kits/geometry/functions.h"

#include <cmath>

namespace lumora {

namespace {

Point offsetForRotation(float length, float angle, float anchorDistance)
{
    return {(length - length * std::cos(angle)) * anchorDistance, -length * anchorDistance * std::sin(angle)};
}

} // namespace

Rect frameAsIfNoTransformIsApplied(const Layer& layer)
{
    const Size size = layer.bounds().size();
    const Point anchor = layer.anchorPoint();
    // Size 100x40, anchor (0.5,0.5) and position (200,100) give the origin (150,80).
    return Rect::at(layer.position() - Point{size.width * anchor.x, size.height * anchor.y}, size);
}

Rect frameAsIfNoTransformIsApplied(const View& view) { return frameAsIfNoTransformIsApplied(*view.layer()); }

void removeAllSublayers(Layer& layer)
{
    // Loops over a copy, since each removal changes the layer's own list.
    for (const LayerPtr& sublayer : std::vector(layer.sublayers()))
        sublayer->removeFromSuperlayer();
}

void ensureAnchorPointIs(Layer& layer, Point anchor)
{
    if (layer.anchorPoint() == anchor)
        return;
    // Must be read before the anchor changes, which would move the frame.
    const Rect frame = layer.frame();
    layer.setAnchorPoint(anchor);
    layer.setFrame(frame);
}

void ensureAnchorPointIsSetToZero(Layer& layer) { ensureAnchorPointIs(layer, {}); }

Transform3D offsetForRotationOfTransform(const Transform3D& transform, const Layer& layer, Point virtualAnchor)
{
    const Point anchor = layer.anchorPoint();
    if (anchor == virtualAnchor)
        return transform;
    const Size size = layer.bounds().size();
    const HXKVector3D arm{size.width * (anchor.x - virtualAnchor.x), size.height * (virtualAnchor.y - anchor.y), 0};
    // With a width of 100, anchor x 0.5 and virtual x 0, the arm's x is 50; a half turn about the
    // vertical axis makes it -50, so the shift is -100.
    const HXKVector3D shift = HXKVector3DSubtract(HXKVector3DApplyTransformWithoutTranslation(arm, transform), arm);
    return transform * Transform3D::translation(shift.x, shift.y, shift.z);
}

Transform3D transformToOffsetRotationWithVirtualAnchorPoint(const Layer& layer, Point virtualAnchor)
{
    return offsetForRotationOfTransform(layer.transform(), layer, virtualAnchor);
}

void applyTransformToOffsetRotationWithVirtualAnchorPoint(Layer& layer, Point virtualAnchor)
{
    // The shift is added to the transform already set, so a second call adds it again.
    if (virtualAnchor != layer.anchorPoint())
        layer.setTransform(transformToOffsetRotationWithVirtualAnchorPoint(layer, virtualAnchor));
}

Point offsetForXRotation(const Layer& layer, float angle, Point virtualAnchor)
{
    return offsetForRotation(layer.bounds().height, angle, layer.anchorPoint().y - virtualAnchor.y);
}

Point offsetForYRotation(const Layer& layer, float angle, Point virtualAnchor)
{
    return offsetForRotation(layer.bounds().width, angle, virtualAnchor.x - layer.anchorPoint().x);
}

float convertAngle(const View& view, float angle, const View* other)
{
    // A long probe keeps the rounding of the two converted points out of the direction.
    constexpr Point probe{0, 1000};
    const Point here = HXKPointNormalize(probe);
    // Subtracting the converted origin cancels translation and leaves only direction.
    const Point there = HXKPointNormalize(view.convertPointTo(probe, other) - view.convertPointTo({}, other));
    // Rounding can push the product just past 1, where acos would give NaN.
    const float turn = std::acos(HXKClamp(HXKPointDotProduct(here, there), -1, 1)) + angle;
    return HXKPointCrossProduct(here, there) > 0 ? -turn : turn;
}

float convertAngleOfViewInRelationToView(const View& view, const View* other) { return convertAngle(view, 0, other); }

} // namespace lumora
