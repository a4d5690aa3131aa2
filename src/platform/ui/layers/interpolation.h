// Values part of the way between two others.
#pragma once

#include "platform/ui/layer_animation.h"

#include <QQuaternion>
#include <QVector4D>

namespace lumora {

// A transform as the steps it is made of, so that a turn stays a turn on the way. Skew in depth is lost.
struct TransformParts {
    QVector3D scale;
    QQuaternion rotation;
    QVector3D translation;
    QVector4D perspective;
    // How far the y axis leans along the x axis.
    float skew = 0;

    static TransformParts of(const Transform3D&);
    Transform3D composed() const;
};

// `progress` may lie outside 0 to 1. Values of different types give `to`.
LayerValue interpolate(const LayerValue& from, const LayerValue& to, float progress);

// `value` after `times` whole runs that each ended at `end`. Only numbers and transforms add up.
LayerValue accumulate(const LayerValue& value, const LayerValue& end, int times);

} // namespace lumora
