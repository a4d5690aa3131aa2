// The curves and constants that the gallery's animations share.
#pragma once

#include "kits/animation/remapping.h"

#include <cmath>
#include <numbers>

namespace lumora::gallery_motion {

inline constexpr float kDegree = std::numbers::pi_v<float> / 180;
// The physics counts in frames.
inline constexpr float kFramesPerSecond = 60;
inline constexpr float kUnderCoverAngle = -5 * kDegree;
inline constexpr float kTapDuration = 0.7f;

// What a tap runs along: 2 % past the goal at 40 % of the time, and then back to exactly 1.
inline float tapCurve(float progress)
{
    if (progress >= 1)
        return 1;
    return TQRemappingFunctions::easeWithBezierCurveTangent1(
        {0.2f, 0.9f}, {0.4f, 1.02f}, {1, 1.02f}, 0.4f, {0.4f, 1}, 0.4f, progress);
}

// What a leftover tilt, angle or offset dies out along.
inline float settleCurve(float progress)
{
    return TQRemappingFunctions::getBezierValueForX(progress, {0.2f, 0.9f}, {0.5f, 1});
}

// A speed that is already below its goal needs a negative time, which no animation can take.
inline float usableDuration(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.001f; }

} // namespace lumora::gallery_motion
