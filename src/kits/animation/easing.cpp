/*
 * Pure functions that map linear progress to eased progress, with no shared state. Most are closed
 * formulas, some in pieces that meet at the same value. The Bezier curves take two steps instead:
 * HXSCubicBezierTiming() searches for the curve parameter whose x is the given time, then
 * evaluates y at that parameter. Elastic and back curves rise above 1 on the way, so callers must
 * accept such values.
 */
#include "kits/animation/easing.h"

#include <cmath>
#include <numbers>

namespace lumora {

namespace {

constexpr int kMostNewtonSteps = 5;
constexpr double kBezierTolerance = 0.001;

// One coordinate of a Bezier curve that runs from 0 to 1.
class UnitCubic {
public:
    // Expands the Bezier form with ends 0 and 1 into c*t + b*t^2 + a*t^3. Coordinates 0.25 and
    // 0.25 give c = 0.75, b = -0.75 and a = 1, which add up to 1 at t = 1. Each initializer uses
    // the ones before it, so the members must stay declared in the order c, b, a.
    UnitCubic(double first, double second)
        : m_c(3 * first)
        , m_b(3 * (second - first) - m_c)
        , m_a(1 - m_c - m_b)
    {
    }

    double valueAt(double t) const { return t * (m_c + t * (m_b + t * m_a)); }
    double slopeAt(double t) const { return m_c + t * (2 * m_b + 3 * m_a * t); }

private:
    double m_c, m_b, m_a;
};

} // namespace

float qelEaseLinear(float x) { return x; }

float qelEaseInQuadratic(float x) { return x * x; }

float qelEaseOutQuadratic(float x) { return -(x * (x - 2)); }

// The halves meet at x = 0.5, where both give 0.5.
float qelEaseInOutQuadratic(float x) { return x < 0.5f ? 2 * x * x : -2 * x * x + 4 * x - 1; }

float qelEaseOutCubic(float x)
{
    const float t = x - 1;
    return t * t * t + 1;
}

float qelEaseInOutQuintic(float x)
{
    if (x < 0.5f)
        return 16 * x * x * x * x * x;
    const float t = 2 * x - 2;
    return float(0.5 * t * t * t * t * t + 1);
}

float qelEaseOutElastic(float x)
{
    // A sine wave that fades by 2^(-10x) around 1. At 0 the sine is -1, which gives 0; at x = 2/13
    // the result is about 1.34.
    return float(std::sin(-13 * std::numbers::pi / 2 * (x + 1)) * std::pow(2.0, -10 * x) + 1);
}

double HXSCubicBezierTiming(double time, Point first, Point second)
{
    const UnitCubic x(first.x, second.x);
    double t = time;
    for (int step = 0; step < kMostNewtonSteps; ++step) {
        const double error = x.valueAt(t) - time;
        if (std::abs(error) < kBezierTolerance)
            break;
        // Newton's step: the error in x divided by the slope there. The search starts at t = time,
        // which is exact when x runs linearly.
        t -= error / x.slopeAt(t);
    }
    return UnitCubic(first.y, second.y).valueAt(t);
}

double HXSTimingEaseOutBack(double t) { return HXSCubicBezierTiming(t, {0.175f, 0.885f}, {0.32f, 1.275f}); }

double HXSTimingEaseOutQuad(double t) { return 1 - std::pow(1 - t, 2); }

double HXSTimingEaseInCubic(double t) { return std::pow(t, 3); }

double HXSTimingEaseOutCubic(double t) { return 1 - std::pow(1 - t, 3); }

double HXSTimingEaseOutSine(double t) { return std::sin(t * std::numbers::pi / 2); }

double HXSTimingEaseOutBounce(double t)
{
    // 7.5625 is 2.75 squared, so each arc reaches exactly 1 where the next begins. At t = 2/2.75
    // the second gives 0.5^2 + 0.75 = 1 and the third 0.25^2 + 0.9375 = 1.
    const auto bounce = [t](double apex, double height) { return 7.5625 * std::pow(t - apex / 2.75, 2) + height; };
    if (t < 1 / 2.75)
        return bounce(0, 0);
    if (t < 2 / 2.75)
        return bounce(1.5, 0.75);
    if (t < 2.5 / 2.75)
        return bounce(2.25, 0.9375);
    return bounce(2.625, 0.984375);
}

double KIVOAnimationCurveEase(double t) { return HXSCubicBezierTiming(t, {0.25f, 0.1f}, {0.25f, 1}); }

double KIVOAnimationCurveEaseInOut(double t) { return HXSCubicBezierTiming(t, {0.42f, 0}, {0.58f, 1}); }

} // namespace lumora
