/*
 * Small pure functions on points, sizes, rectangles and transforms, plus a few that read or change
 * a layer. Rotations build on a quarter turn, and the size ratios all come down to one division by
 * component. The text helpers share one formatter, so the string and the log show the same rows.
 */
#include "kits/animation/math_utilities.h"

#include "platform/base/log.h"

#include <cmath>

namespace lumora::TQMathUtilities {

namespace {

// Used as m34, this gives a point at z = 350 a w of 1 - 350 / 3500 = 0.9, so dividing by w
// enlarges it about 1.11 times.
constexpr float kStandardPerspective = -1.f / 3500;

QStringList rowTexts(const Transform3D& t)
{
    return {formatText("m11 %f m12 %f m13 %f m14 %f", t.m11, t.m12, t.m13, t.m14),
        formatText("m21 %f m22 %f m23 %f m24 %f", t.m21, t.m22, t.m23, t.m24),
        formatText("m31 %f m32 %f m33 %f m34 %f", t.m31, t.m32, t.m33, t.m34),
        formatText("m41 %f m42 %f m43 %f m44 %f", t.m41, t.m42, t.m43, t.m44)};
}

} // namespace

// Mixes the point with its own quarter turn: at an angle of 0 only the point is left, at pi / 2
// only the turned one, so (1, 0) becomes (0, 1).
Point rotatePoint(Point point, float angle) { return point * std::cos(angle) + rotate90Deg(point) * std::sin(angle); }

Point rotate90Deg(Point point) { return {-point.y, point.x}; }

Rect boundingBoxForRectangle(const Rect& rect, float angle)
{
    // The two turned edges span the whole shape, so the sums of their absolute extents are the
    // size of the box. A 4 by 2 rectangle turned by pi / 2 gives (0, 4) and (-2, 0), and so a box
    // of 2 by 4.
    const Point across = rotatePoint({rect.width, 0}, angle);
    const Point down = rotatePoint({0, rect.height}, angle);
    return {0, 0, std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)};
}

Size divideSize(Size size, Size divisor) { return {size.width / divisor.width, size.height / divisor.height}; }

// The scale at which the divisor just fits inside the size: 100 by 50 over 50 by 50 gives the
// ratios 2 and 1, and so 1.
float smallerSizeRatioForSize(Size size, Size divisor)
{
    const Size ratios = divideSize(size, divisor);
    return std::min(ratios.width, ratios.height);
}

// The scale at which the divisor just covers the size, which is 2 for the same numbers.
float biggerSizeRatioForSize(Size size, Size divisor)
{
    const Size ratios = divideSize(size, divisor);
    return std::max(ratios.width, ratios.height);
}

float smallerSizeRatioForRectangle(const Rect& rect, const Rect& divisor)
{
    return smallerSizeRatioForSize(rect.size(), divisor.size());
}

float biggerSizeRatioForRectangle(const Rect& rect, const Rect& divisor)
{
    return biggerSizeRatioForSize(rect.size(), divisor.size());
}

// This is the squared length: (3, 4) gives 25.
float dotProduct(Point vector) { return HXKPointDotProduct(vector, vector); }

Point normalizeVector(Point vector) { return vector / vector.length(); }

Rect paddRect(const Rect& rect, float padding) { return rect.insetBy(-padding, -padding); }

Point invertAnchor(Point anchor) { return {1 - anchor.x, 1 - anchor.y}; }

Point clampToAnchorPoint(Point point)
{
    // Clamping comes first, so points outside the square also land on a corner. (0.3, 0.2) becomes
    // (0, 1), because y is flipped before it is rounded.
    return {std::round(HXKClamp(point.x, 0, 1)), std::round(1 - HXKClamp(point.y, 0, 1))};
}

HXKVector3D applyMatrixWithoutPosition(const Transform3D& transform, HXKVector3D point)
{
    return HXKVector3DApplyTransformWithoutTranslation(point, transform);
}

void addPerspectiveToLayer(Layer& layer, float amount)
{
    layer.setTransform(layer.transform() * Transform3D{.m34 = amount});
}

void addStandardPerspectiveToLayer(Layer& layer) { addPerspectiveToLayer(layer, kStandardPerspective); }

Point getOffsetForRotationOfLayer(const Layer& layer, Point virtualAnchor, float angle, Axis axis)
{
    return axis == Axis::Horizontal ? offsetForXRotation(layer, angle, virtualAnchor)
                                    : offsetForYRotation(layer, angle, virtualAnchor);
}

QString stringFromTransform(const Transform3D& transform) { return rowTexts(transform).join(QString()); }

void printTransform(const Transform3D& transform)
{
    for (const QString& row : rowTexts(transform))
        LOG_INFO("%@", row);
}

} // namespace lumora::TQMathUtilities
