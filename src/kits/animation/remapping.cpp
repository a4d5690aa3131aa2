/*
 * Computes linear remaps, staggered progress and easing curves from plain numbers, and keeps no
 * state. The linear remaps share one scale and offset. A Bézier easing turns its control points
 * into one cubic for x and one for y, solves the first for the parameter t, and evaluates the
 * second there.
 */
#include "kits/animation/remapping.h"

#include "kits/geometry/functions.h"

#include <cmath>
#include <numbers>

namespace lumora::TQRemappingFunctions {

namespace {

// There is no test for convergence, so that every frame costs the same.
constexpr int kNewtonSteps = 5;

struct Cubic {
    float a, b, c, d;
};

Cubic bezierCoefficients(float p0, float p1, float p2, float p3)
{
    // The Bézier form multiplied out to a * t^3 + b * t^2 + c * t + d.
    return {p3 - 3 * p2 + 3 * p1 - p0, 3 * p2 - 6 * p1 + 3 * p0, 3 * p1 - 3 * p0, p0};
}

float remap(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    const auto [scale, offset] = remapMinWithPoint(oldMin, oldMax, newMin, newMax);
    return value * scale - offset;
}

} // namespace

float clampValue(float value, float range) { return HXKClamp(value, -range, range); }

float lerpFrom(float from, float to, float at) { return HXKInterpolate(from, to, at); }

Point remapMinWithPoint(float oldMin, float oldMax, float newMin, float newMax)
{
    // For 10 to 20 onto 0 to 1 the scale is 0.1 and the offset 1, so 15 becomes 1.5 - 1 = 0.5.
    const float scale = (newMax - newMin) / (oldMax - oldMin);
    return {scale, oldMin * scale - newMin};
}

float remapFromZeroToOneValue(float value, float oldMin, float oldMax) { return remap(value, oldMin, oldMax, 0, 1); }

float remapClampFromZeroToOneValue(float value, float oldMin, float oldMax)
{
    return remapClampValue(value, oldMin, oldMax, 0, 1);
}

float remapClampValue(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    float result = remap(value, oldMin, oldMax, newMin, newMax);
    // The lower limit is applied last and so wins over a reversed range: 5 in 0 to 10 onto 1 to 0
    // gives 0.5, then 0 here, then 1.
    if (result > newMax)
        result = newMax;
    return result < newMin ? newMin : result;
}

float splitFactorForFactor(float factor, float min, float max)
{
    const float length = max - min;
    // With min 0.25 and max 0.75, a factor of 0.5 gives 1 - 0.5 = 0.5.
    return HXKClamp(factor / length - min / length, 0, 1);
}

float getSplitFactorForNumber(int number, int overallNumber, float overlap, float overallFactor)
{
    const float stagger = 1 - overlap;
    // The overall factor is stretched to the time that all parts need, counted in lengths of one
    // part. Three parts with overlap 0.5 need 2, so at 0.5 the first is at 1, the second at 0.5
    // and the third at 0.
    return HXKClamp(overallFactor * (float(overallNumber - 1) * stagger + 1) - float(number) * stagger, 0, 1);
}

float easeWithSinForFactor(float factor)
{
    // The sine starts at its lowest point, so factors 0, 0.5 and 1 give 0, 1 and 0.
    return std::sin(float(2 * std::numbers::pi * factor - std::numbers::pi / 2)) * 0.5f + 0.5f;
}

float easeSineWithBottom(float bottom, float top, float factor)
{
    const float half = (top - bottom) / 2;
    return bottom + half + half * std::sin(float((factor + 18) / -std::numbers::pi * 20));
}

float easeBackAt(float time, float overshoot)
{
    const float left = time - 1;
    // Ends at exactly 1 but passes it on the way: with overshoot 2, time 0.5 gives 0.25 * 0.5 + 1
    // = 1.125.
    return left * left * ((overshoot + 1) * left + overshoot) + 1;
}

float xFromT(float t, float a, float b, float c, float d) { return a * (t * t * t) + b * (t * t) + c * t + d; }

float slopeFromT(float t, float a, float b, float c) { return float(1 / (3.0 * a * t * t + 2.0 * b * t + c)); }

float getBezierValueForX(float x, Point p0, Point p1, Point p2, Point p3)
{
    // A progress of 0 / 0 comes from a step that takes no time, and such a step is over.
    if (std::isnan(x))
        return 1;

    const Cubic across = bezierCoefficients(p0.x, p1.x, p2.x, p3.x);
    const Cubic up = bezierCoefficients(p0.y, p1.y, p2.y, p3.y);
    // As x itself runs from about 0 to 1, it serves as the first guess for t.
    float t = x;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const float error = xFromT(t, across.a, across.b, across.c, across.d) - x;
        // Where the curve is nearly flat a step can be huge, and the clamp brings it back onto the
        // curve.
        t = HXKClamp(t - error * slopeFromT(t, across.a, across.b, across.c), 0, 1);
    }
    return yFromT(t, up.a, up.b, up.c, up.d);
}

float getBezierValueForX(float x, Point firstPoint, Point secondPoint)
{
    return getBezierValueForX(x, {0, 0}, firstPoint, secondPoint, {1, 1});
}

float easeWithBezierCurveIn(float x) { return getBezierValueForX(x, {0.9f, 0}, {0.8f, 0.6f}); }

float easeWithBezierCurveOut(float x) { return getBezierValueForX(x, {0.2f, 0.4f}, {0.1f, 1}); }

float easeWithBezierCurveInOut(float x, float force) { return getBezierValueForX(x, {force, 0}, {1 - force, 1}); }

float easeWithBezierCurveTangent1(Point t1, Point t2, Point joint, float t3x, Point t4, float jointTime, float factor)
{
    const float inFirst = remapClampFromZeroToOneValue(factor, 0, jointTime);
    // Past jointTime the clamp holds inFirst at 1, which selects the second segment.
    if (inFirst != 1)
        return getBezierValueForX(inFirst, {0, 0}, t1, t2, joint);
    const float inSecond = remapClampFromZeroToOneValue(factor, jointTime, 1);
    // This segment's x starts from 0 again. Its first control point mirrors t2's height about the
    // joint: heights 0.5 and 0.4 give 0.6.
    return getBezierValueForX(inSecond, {0, joint.y}, {t3x, 2 * joint.y - t2.y}, t4, {1, 1});
}

// The absolute value keeps a fractional power from giving NaN when x is above 1.
float easeOut(float x, float power) { return 1 - std::pow(std::abs(1 - x), power); }

// The inverse is the same curve with the reciprocal power: for power 2, distance 0.75 gives 0.5,
// and easeOut(0.5, 2) gives 0.75.
float timeForDistanceAtEaseOut(float distance, float power) { return easeOut(distance, 1 / power); }

float makeFactorPingPong(float factor)
{
    // This stays at 1 through the first half, which tells the next line to use the rising side. A
    // factor of 0.75 gives 0.5.
    const float falling = 1 - remapClampFromZeroToOneValue(factor, 0.5f, 1);
    return falling == 1 ? remapClampFromZeroToOneValue(factor, 0, 0.5f) : falling;
}

} // namespace lumora::TQRemappingFunctions
