// Easing curves. Each gives 0 at 0 and 1 at 1, and none limits its argument.
#pragma once

#include "kits/geometry/functions.h"

#include <functional>

namespace lumora {

using EasingFunction = float (*)(float);
// Any of the curves below, or one of the caller's own.
using TimingFunction = std::function<double(double)>;

float qelEaseLinear(float);
float qelEaseInQuadratic(float);
float qelEaseOutQuadratic(float);
float qelEaseInOutQuadratic(float);
float qelEaseOutCubic(float);
float qelEaseInOutQuintic(float);
float qelEaseOutElastic(float);

// The cubic Bezier curve from (0, 0) to (1, 1) with these control points, at x = `time`, to a thousandth.
double HXSCubicBezierTiming(double time, Point first, Point second);
double HXSTimingEaseOutBack(double);
double HXSTimingEaseOutQuad(double);
double HXSTimingEaseInCubic(double);
double HXSTimingEaseOutCubic(double);
double HXSTimingEaseOutSine(double);
double HXSTimingEaseOutBounce(double);

using KIVOAnimationCurve = TimingFunction;
inline constexpr auto& KIVOAnimationCurveCubicBezier = HXSCubicBezierTiming;
inline constexpr auto& KIVOAnimationCurveEaseInCubic = HXSTimingEaseInCubic;
double KIVOAnimationCurveEase(double);
double KIVOAnimationCurveEaseInOut(double);

// The animation packages' own names for the geometry kit's functions.
inline constexpr auto& HXSInterpolate = HXKInterpolate;
inline constexpr auto& HXSRemapToZeroOne = HXKRemapToZeroOne;
inline constexpr auto& HXSRemapToRange = HXKRemap;
inline constexpr auto& KIVOInterpolate = HXKInterpolate;
inline constexpr auto& KIVORemapToZeroOne = HXKRemapToZeroOne;
inline constexpr auto& KIVORemap = HXKRemap;

} // namespace lumora
