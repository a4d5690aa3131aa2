/*
 * Implements the geometry helpers that need a square root, a library call or several steps; the
 * vector functions build on one another, length on the dot product and the full transform on the
 * one without translation.
 */
#include "kits/geometry/functions.h"

#include <QByteArray>

#include <cmath>
#include <numbers>

namespace lumora {

float HXKRadiansToDegrees(float radians) { return float(radians * 180 / std::numbers::pi); }

float HXKDegreesToRadians(float degrees) { return float(degrees * std::numbers::pi / 180); }

// Rounds by printing six decimals and parsing the text, so the result is the double nearest to
// that decimal.
double HXKRoundToSixDecimals(float value) { return QByteArray::number(value, 'f', 6).toDouble(); }

Point HXKPointNormalize(Point point)
{
    const float length = point.length();
    return length == 0 ? point : point / length;
}

std::optional<Point> HXKLineIntersection(const HXKLine& first, const HXKLine& second)
{
    const Point firstDirection = first.end - first.start;
    const Point secondDirection = second.end - second.start;
    const Point between = second.start - first.start;
    const double divisor = HXKPointCrossProduct(firstDirection, secondDirection);
    const double alongFirst = HXKPointCrossProduct(between, secondDirection) / divisor;
    const double alongSecond = HXKPointCrossProduct(between, firstDirection) / divisor;
    // Both values are fractions of their segment's length. From (0,0)-(4,0) and (1,-1)-(1,3) the
    // divisor is 16 and both fractions are 0.25, giving (1,0). Parallel segments on separate lines
    // divide by zero, and the infinite fractions are rejected here.
    if (alongFirst < 0 || alongFirst > 1 || alongSecond < 0 || alongSecond > 1)
        return std::nullopt;
    return first.start + firstDirection * float(alongFirst);
}

float HXKVector3DLength(HXKVector3D vector) { return std::sqrt(HXKVector3DDotProduct(vector, vector)); }

HXKVector3D HXKVector3DNormalize(HXKVector3D vector)
{
    const float length = HXKVector3DLength(vector);
    return length == 0 ? vector : HXKVector3D{vector.x / length, vector.y / length, vector.z / length};
}

HXKVector3D HXKVector3DApplyTransformWithoutTranslation(HXKVector3D v, const Transform3D& t)
{
    // The vector is a row multiplied from the left, which is why translation sits in m41 to m43.
    return {v.x * t.m11 + v.y * t.m21 + v.z * t.m31, v.x * t.m12 + v.y * t.m22 + v.z * t.m32,
        v.x * t.m13 + v.y * t.m23 + v.z * t.m33};
}

HXKVector3D HXKVector3DApplyTransform(HXKVector3D vector, const Transform3D& transform)
{
    const HXKVector3D turned = HXKVector3DApplyTransformWithoutTranslation(vector, transform);
    return {turned.x + transform.m41, turned.y + transform.m42, turned.z + transform.m43};
}

} // namespace lumora
