// Arithmetic for layout and animation: scalars, points, rectangles, line segments and 3-D vectors. All of it is pure.
#pragma once

#include "platform/base/transform.h"

namespace lumora {

// Progress outside 0 to 1 extrapolates.
constexpr float HXKInterpolate(float from, float to, float progress) { return from + (to - from) * progress; }

// Not limited to 0 to 1. An empty range gives 0.
constexpr float HXKRemapToZeroOne(float value, float min, float max)
{
    const float range = max - min;
    return range == 0 ? 0 : (value - min) / range;
}

constexpr float HXKRemap(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    return HXKInterpolate(newMin, newMax, HXKRemapToZeroOne(value, oldMin, oldMax));
}

// Unlike std::clamp, this allows min > max: the upper limit is tested first.
constexpr float HXKClamp(float value, float min, float max) { return value > max ? max : value < min ? min : value; }

float HXKRadiansToDegrees(float radians);
float HXKDegreesToRadians(float degrees);
double HXKRoundToSixDecimals(float value);

constexpr Point HXKPointAdd(Point a, Point b) { return a + b; }
constexpr Point HXKPointSubtract(Point a, Point b) { return a - b; }
constexpr Point HXKPointMultiply(Point point, float factor) { return point * factor; }
constexpr float HXKPointDotProduct(Point a, Point b) { return a.x * b.x + a.y * b.y; }
constexpr float HXKPointCrossProduct(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline float HXKPointLength(Point point) { return point.length(); }
inline float HXKPointDistance(Point a, Point b) { return (b - a).length(); }
// The zero vector stays as it is.
Point HXKPointNormalize(Point);

constexpr Point HXKPointInterpolate(Point from, Point to, float progress) { return from + (to - from) * progress; }

constexpr Size HXKSizeInterpolate(Size from, Size to, float progress)
{
    return {HXKInterpolate(from.width, to.width, progress), HXKInterpolate(from.height, to.height, progress)};
}

constexpr Rect HXKRectMakeWithSize(Size size) { return Rect::ofSize(size); }

constexpr Rect HXKRectInterpolate(const Rect& from, const Rect& to, float progress)
{
    return Rect::at(HXKPointInterpolate(from.origin(), to.origin(), progress),
        HXKSizeInterpolate(from.size(), to.size(), progress));
}

struct HXKLine {
    Point start;
    Point end;
};

// Where two segments cross, ends included. Segments on one common line count as crossing, at a point that is NaN.
std::optional<Point> HXKLineIntersection(const HXKLine&, const HXKLine&);

struct HXKVector3D {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const HXKVector3D&) const = default;
};

float HXKVector3DLength(HXKVector3D);
// The zero vector stays as it is.
HXKVector3D HXKVector3DNormalize(HXKVector3D);
constexpr HXKVector3D HXKVector3DSubtract(HXKVector3D a, HXKVector3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr float HXKVector3DDotProduct(HXKVector3D a, HXKVector3D b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr HXKVector3D HXKVector3DCrossProduct(HXKVector3D a, HXKVector3D b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Neither of these applies perspective.
HXKVector3D HXKVector3DApplyTransformWithoutTranslation(HXKVector3D, const Transform3D&);
HXKVector3D HXKVector3DApplyTransform(HXKVector3D, const Transform3D&);

} // namespace lumora
