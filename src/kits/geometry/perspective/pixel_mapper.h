// Draws pixels through a perspective transform in software, by taking the nearest source pixel for each.
#pragma once

#include "platform/base/transform.h"

#include <QImage>

namespace lumora {

// Only the transform's mapping of the plane counts, with m44 taken as 1.
class HXKTransformPixelMapper {
public:
    explicit HXKTransformPixelMapper(const Transform3D&);

    // The point that the transform carries onto `point`. It is not finite for a singular transform.
    Point projectedPointForModelPoint(Point point) const;

    // A picture of the same size. The transform works in points, of `scale` pixels each, and carries the source's
    // top-left corner to the result's centre when it is the identity. What no source pixel covers is transparent.
    QImage createMappedImageFrom(const QImage&, double scale) const;

private:
    Transform3D m_transform;
    double m_determinant;
};

} // namespace lumora
