/*
 * Moves a number towards its end position as a damped spring would. An advance is cut into fixed
 * steps, so the result depends little on the frame rate, and each step derives a new state from
 * the current one alone. The state before the last step is kept as well, to blend in a remainder
 * shorter than a step.
 */
#include "kits/animation/kivo/spring_solver.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

constexpr float kStep = 0.001f;
// Exactly 64 steps, so a capped advance leaves no remainder to blend.
constexpr float kLongestAdvance = 0.064f;

// The weights 1, 2, 2 and 1 add up to six, so four equal slopes give back that same slope.
float weightedMean(float a, float b, float c, float d) { return float(1.0 / 6 * (a + 2.0 * (b + c) + d)); }

float blend(float current, float previous, float share) { return current * share + previous * (1 - share); }

} // namespace

void KIVOSpringSolver::setStartPosition(float position)
{
    m_startPosition = position;
    m_current.position = position;
    // Without this, the next blend could mix in a position from before the jump.
    m_previous = m_current;
}

void KIVOSpringSolver::setEndPosition(float position)
{
    m_endPosition = position;
    // The new leg starts from wherever the spring is now, and its velocity carries over.
    setStartPosition(m_current.position);
}

void KIVOSpringSolver::advance(double seconds)
{
    double remaining = std::min<double>(seconds, kLongestAdvance);
    for (; remaining >= kStep; remaining -= kStep) {
        m_previous = m_current;
        m_current = stepFrom(m_current);
    }

    // What is left of the time blends the last two states, and is not carried over to the next advance.
    if (remaining > 0) {
        // For 16.7 ms, sixteen steps leave 0.7 ms, so the result is 0.7 of the last state and 0.3
        // of the one before.
        const auto share = float(remaining / kStep);
        m_current = {blend(m_current.position, m_previous.position, share),
            blend(m_current.velocity, m_previous.velocity, share)};
    }
}

// One step of the classical fourth-order Runge-Kutta method.
KIVOSpringSolverState KIVOSpringSolver::stepFrom(KIVOSpringSolverState state) const
{
    struct Slope {
        float velocity;
        float acceleration;
    };
    const auto slopeAfter = [&](Slope slope, float time) {
        const float position = state.position + slope.velocity * time;
        const float velocity = state.velocity + slope.acceleration * time;
        // The spring pulls in proportion to the distance and friction brakes in proportion to the
        // speed, for a mass of 1. With the defaults, a spring resting at 0 with its end at 1
        // starts with an acceleration of 180. Friction 7 is far below the critical 2 * sqrt(180),
        // about 26.8, so it overshoots.
        return Slope{velocity, m_tension * (m_endPosition - position) - m_friction * velocity};
    };
    // An empty slope over no time gives the slope at the state itself. The next three probe the
    // middle twice and then the end, each time from the original state.
    const Slope a = slopeAfter({}, 0);
    const Slope b = slopeAfter(a, kStep / 2);
    const Slope c = slopeAfter(b, kStep / 2);
    const Slope d = slopeAfter(c, kStep);
    return {state.position + weightedMean(a.velocity, b.velocity, c.velocity, d.velocity) * kStep,
        state.velocity + weightedMean(a.acceleration, b.acceleration, c.acceleration, d.acceleration) * kStep};
}

float KIVOSpringSolver::distanceFromEndPosition() const { return std::abs(m_endPosition - m_current.position); }

bool KIVOSpringSolver::isAtRest(float velocityThreshold, float positionThreshold) const
{
    // The speed must be strictly below its threshold, so a threshold of 0 is never met, while the
    // distance may equal its own.
    return std::abs(m_current.velocity) < velocityThreshold && distanceFromEndPosition() <= positionThreshold;
}

} // namespace lumora
