// Turns an animation's progress or a finger's position into the values that views are set to.
//
// Nothing is checked: an empty range divides by zero, and the clamps let NaN through.
#pragma once

#include "platform/base/geometry.h"

namespace lumora {

namespace TQRemappingFunctions {

// Limits to -range ... range.
float clampValue(float value, float range);
float lerpFrom(float from, float to, float at);

// The scale (x) and the offset (y) with which `value * x - y` maps the old range onto the new.
Point remapMinWithPoint(float oldMin, float oldMax, float newMin, float newMax);
float remapFromZeroToOneValue(float value, float oldMin, float oldMax);
float remapClampFromZeroToOneValue(float value, float oldMin, float oldMax);
// With newMin above newMax the result is always newMin.
float remapClampValue(float value, float oldMin, float oldMax, float newMin, float newMax);

// The progress, from 0 to 1, of a part that runs while `factor` goes from `min` to `max`.
float splitFactorForFactor(float factor, float min, float max);
// The progress of one of several staggered parts. Overlap 0 runs them in turn, overlap 1 all at once.
float getSplitFactorForNumber(int number, int overallNumber, float overlap, float overallFactor);

// Rises from 0 to 1 and falls back.
float easeWithSinForFactor(float factor);
float easeSineWithBottom(float bottom, float top, float factor);
float easeBackAt(float time, float overshoot);

float xFromT(float t, float a, float b, float c, float d);
inline constexpr auto& yFromT = xFromT;
// The reciprocal of the cubic's slope.
float slopeFromT(float t, float a, float b, float c);

// The curve's y at `x`, found by five Newton steps. An x that is NaN gives 1.
float getBezierValueForX(float x, Point p0, Point p1, Point p2, Point p3);
// For a curve from (0, 0) to (1, 1).
float getBezierValueForX(float x, Point firstPoint, Point secondPoint);

float easeWithBezierCurveIn(float x);
float easeWithBezierCurveOut(float x);
float easeWithBezierCurveInOut(float x, float force);
// Two segments that meet smoothly at the height of `joint`, when `factor` reaches `jointTime`.
float easeWithBezierCurveTangent1(Point t1, Point t2, Point joint, float t3x, Point t4, float jointTime, float factor);

float easeOut(float x, float power);
// The x at which easeOut() reaches `distance`.
float timeForDistanceAtEaseOut(float distance, float power);
// Rises straight from 0 to 1 over the first half and falls back over the second.
float makeFactorPingPong(float factor);

} // namespace TQRemappingFunctions

namespace MERemappingFunctions = TQRemappingFunctions;

} // namespace lumora
