// The values of a layer that can be animated, and the geometry that follows from them.
#pragma once

#include "platform/ui/layer_animation.h"

#include <QTransform>

namespace lumora {

struct LayerValues {
    Rect bounds;
    Point position;
    Point anchorPoint{0.5f, 0.5f};
    float anchorPointZ = 0;
    float zPosition = 0;
    Transform3D transform;
    Transform3D sublayerTransform;
    float opacity = 1;
    Color backgroundColor;
    float cornerRadius = 0;
    float shadowOpacity = 0;

    LayerValue value(LayerProperty) const;
    // A value of the wrong type for the property is ignored.
    void setValue(LayerProperty, const LayerValue&);

    Rect frame() const;
    // From the bounds to the space of the superlayer's sublayers.
    Transform3D toSuperlayer() const;
    // From the space of the sublayers to the bounds.
    Transform3D fromSublayers() const { return aboutAnchor(sublayerTransform); }
    Transform3D aboutAnchor(const Transform3D&) const;
};

// What a transform does to the plane z = 0 once depth is dropped. This is the one way from our matrices to Qt's.
QTransform planeMapping(const Transform3D&);

// Where a sublayer appears on the plane of a layer that preserves depth, and so shares the space around it.
QTransform planeMapping(const Transform3D& sublayerToLayer, const Transform3D& layerToOutside);

} // namespace lumora
