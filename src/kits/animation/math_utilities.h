// Geometry for views that turn and zoom: rotations, size ratios, perspective and virtual anchor points.
//
// Angles are radians. Nothing is checked, so a zero length or size divides by zero.
#pragma once

#include "kits/geometry/fold_layer.h"
#include "kits/geometry/layer_geometry.h"

namespace lumora {

namespace TQMathUtilities {

enum class Axis { Horizontal = 0, Vertical = 1 };

Point rotatePoint(Point, float angle);
Point rotate90Deg(Point);
inline constexpr auto& rotate90DegCounterClockwise = rotate90Deg;
// At the origin, whatever the rectangle's own.
Rect boundingBoxForRectangle(const Rect&, float angle);

Size divideSize(Size, Size divisor);
float smallerSizeRatioForSize(Size, Size divisor);
float biggerSizeRatioForSize(Size, Size divisor);
float smallerSizeRatioForRectangle(const Rect&, const Rect& divisor);
float biggerSizeRatioForRectangle(const Rect&, const Rect& divisor);

// Of the vector with itself.
float dotProduct(Point);
Point normalizeVector(Point);
inline constexpr auto& lengthVector = HXKPointLength;
inline constexpr auto& distanceBetweenPoints = HXKPointDistance;
inline constexpr auto& pointLerpFrom = HXKPointInterpolate;
inline constexpr auto& rectLerpFrom = HXKRectInterpolate;
// Grown on every side.
Rect paddRect(const Rect&, float padding);

Point invertAnchor(Point);
// The nearest corner of the unit square, upside down.
Point clampToAnchorPoint(Point);

using HXFoldLayerHelper::applyMatrix;
using HXFoldLayerHelper::extractPositionFromTransform;
HXKVector3D applyMatrixWithoutPosition(const Transform3D&, HXKVector3D point);

// `amount` is the m34 of the perspective, which follows the layer's transform. Each call adds to the last.
void addPerspectiveToLayer(Layer&, float amount);
void addStandardPerspectiveToLayer(Layer&);

// See layer_geometry.h.
Point getOffsetForRotationOfLayer(const Layer&, Point virtualAnchor, float angle, Axis);
using lumora::offsetForRotationOfTransform;
inline constexpr auto& offsetForRotationOfLayer = applyTransformToOffsetRotationWithVirtualAnchorPoint;

QString stringFromTransform(const Transform3D&);
// Logs one line for each row.
void printTransform(const Transform3D&);

} // namespace TQMathUtilities

namespace MEMathUtilities = TQMathUtilities;

} // namespace lumora
