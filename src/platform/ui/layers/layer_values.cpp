/*
 * Reads and writes a layer's animatable values by property, and derives its frame and matrices
 * from them. Rotation and scale have no fields of their own: value() reads them out of the
 * transform, and setValue() splits the transform, replaces one part and composes it again.
 * Matrices act on row vectors, so in a product the leftmost step comes first.
 */
#include "platform/ui/layers/layer_values.h"

#include "platform/ui/layers/interpolation.h"

#include <cmath>

namespace lumora {

namespace {

// A quarter turn in single precision leaves this much where there should be nothing.
float withoutRoundingError(float cell) { return std::abs(cell) < 1e-6f ? 0 : cell; }

// The anchor point is a fraction of the bounds: with x = 10, a width of 100 and an anchor of 0.5,
// it lies at 60.
Point anchorInBounds(const LayerValues& values)
{
    const Rect& bounds = values.bounds;
    return {bounds.x + values.anchorPoint.x * bounds.width, bounds.y + values.anchorPoint.y * bounds.height};
}

template<typename T>
void assign(T& target, const LayerValue& value)
{
    if (const T* typed = std::get_if<T>(&value))
        target = *typed;
}

// Replaces the whole part: setting a turn about one axis discards turns about the others, and a
// scale applies to all three axes. Translation, perspective and skew are kept.
Transform3D withComponent(const Transform3D& transform, LayerProperty component, float value)
{
    TransformParts parts = TransformParts::of(transform);
    if (component == LayerProperty::Scale) {
        parts.scale = {value, value, value};
    } else {
        // The comparisons give 0 or 1, and so a unit vector along the chosen axis.
        const QVector3D axis(component == LayerProperty::RotationX, component == LayerProperty::RotationY,
            component == LayerProperty::RotationZ);
        // Layer angles are in radians, while Qt expects degrees here.
        parts.rotation = QQuaternion::fromAxisAndAngle(axis, qRadiansToDegrees(value));
    }
    return parts.composed();
}

} // namespace

LayerValue LayerValues::value(LayerProperty property) const
{
    switch (property) {
    case LayerProperty::Position:
        return position;
    case LayerProperty::Bounds:
        return bounds;
    case LayerProperty::Transform:
        return transform;
    case LayerProperty::SublayerTransform:
        return sublayerTransform;
    case LayerProperty::Opacity:
        return opacity;
    case LayerProperty::BackgroundColor:
        return backgroundColor;
    case LayerProperty::CornerRadius:
        return cornerRadius;
    case LayerProperty::ShadowOpacity:
        return shadowOpacity;
    case LayerProperty::RotationX:
        // The angles are exact for a turn about that one axis and lie between -π and π, so three
        // quarters of a turn reads as -π/2.
        return std::atan2(transform.m23, transform.m22);
    case LayerProperty::RotationY:
        return std::atan2(-transform.m13, transform.m11);
    case LayerProperty::RotationZ:
        return std::atan2(transform.m12, transform.m11);
    case LayerProperty::Scale:
        // The length of the transformed x axis stands for the whole scale; it is never negative,
        // even for a mirrored layer.
        return std::hypot(transform.m11, transform.m12, transform.m13);
    }
    return 0.f;
}

void LayerValues::setValue(LayerProperty property, const LayerValue& value)
{
    switch (property) {
    case LayerProperty::Position:
        return assign(position, value);
    case LayerProperty::Bounds:
        return assign(bounds, value);
    case LayerProperty::Transform:
        return assign(transform, value);
    case LayerProperty::SublayerTransform:
        return assign(sublayerTransform, value);
    case LayerProperty::Opacity:
        return assign(opacity, value);
    case LayerProperty::BackgroundColor:
        return assign(backgroundColor, value);
    case LayerProperty::CornerRadius:
        return assign(cornerRadius, value);
    case LayerProperty::ShadowOpacity:
        return assign(shadowOpacity, value);
    case LayerProperty::RotationX:
    case LayerProperty::RotationY:
    case LayerProperty::RotationZ:
    case LayerProperty::Scale:
        // The new transform builds on the current one, so a component set after the whole
        // transform modifies it, while the reverse order overwrites the component.
        if (const float* number = std::get_if<float>(&value))
            transform = withComponent(transform, property, *number);
    }
}

Rect LayerValues::frame() const
{
    // Laid out with the anchor at the origin, since the transform turns about it. The origin of
    // the bounds plays no part: a size of 100 by 40 with a centred anchor at position (200, 100)
    // gives the frame (150, 80, 100, 40).
    const Rect aroundAnchor = Rect::at({-anchorPoint.x * bounds.width, -anchorPoint.y * bounds.height}, bounds.size());
    if (transform.isIdentity())
        return aroundAnchor.offsetBy(position.x, position.y);

    // A copy is cleaned of rounding errors, so that a quarter turn of 100 by 40 measures 40 by
    // 100; the stored transform keeps its cells.
    Transform3D exact = Transform3D::translation(0, 0, -anchorPointZ) * transform;
    for (float* cell : {&exact.m11, &exact.m12, &exact.m21, &exact.m22})
        *cell = withoutRoundingError(*cell);
    return exact.mapRect(aroundAnchor).offsetBy(position.x, position.y);
}

Transform3D LayerValues::toSuperlayer() const
{
    const Point anchor = anchorInBounds(*this);
    // The same result as the full product below, without multiplying matrices.
    if (transform.isIdentity())
        return Transform3D::translation(position.x - anchor.x, position.y - anchor.y, zPosition - anchorPointZ);
    // Moves the anchor to the origin, transforms about it, then moves it to the position.
    return Transform3D::translation(-anchor.x, -anchor.y, -anchorPointZ) * transform
        * Transform3D::translation(position.x, position.y, zPosition);
}

Transform3D LayerValues::aboutAnchor(const Transform3D& step) const
{
    if (step.isIdentity())
        return step;
    const Point anchor = anchorInBounds(*this);
    return Transform3D::translation(-anchor.x, -anchor.y) * step * Transform3D::translation(anchor.x, anchor.y);
}

QTransform planeMapping(const Transform3D& t)
{
    // The third row is left out because z is 0 on the plane, and the third column because depth is
    // dropped. The fourth column becomes Qt's third, which keeps the perspective.
    return {withoutRoundingError(t.m11), withoutRoundingError(t.m12), t.m14, withoutRoundingError(t.m21),
        withoutRoundingError(t.m22), t.m24, t.m41, t.m42, t.m44};
}

QTransform planeMapping(const Transform3D& sublayerToLayer, const Transform3D& layerToOutside)
{
    // Goes all the way outside in three dimensions, then back through the layer's own flat
    // mapping. Applying that mapping again afterwards cancels the inverse, so the sublayer lands
    // where the full product puts it. Flattening each step separately would lose its depth. If the
    // layer is edge-on, its mapping has no inverse and Qt supplies the identity.
    return planeMapping(sublayerToLayer * layerToOutside) * planeMapping(layerToOutside).inverted();
}

} // namespace lumora
