// One number that follows a finger like a physical control: it resists beyond its range, and on release it settles
// at the minimum or the maximum, overshooting if it was flung. Main thread only.
#pragma once

#include "platform/base/object.h"

namespace lumora {

// Velocities are in units a frame. Its animations end when it does.
class TQValueBouncer final : public Object {
public:
    using Block = std::function<void(float)>;

    explicit TQValueBouncer(Block onValue = {});

    // Gets every new value, normalised.
    Block animationBlock;
    // Gets the progress of settling on each of its frames, and 1 at its end, also when it is cut short.
    Block animationCorrectionBlock;
    // Gets the normalised value when it has come to rest at its goal.
    Block didDecelerateBlock;

    float minimum = 0;
    float maximum = 1;
    // Spreads each push over that many frames.
    bool interpolate = true;
    float interpolationSteps = 3;
    // What is left of the velocity after a frame: of free motion, of the motion towards the goal, and of free motion
    // that leaves the range.
    float decay = 0.8f;
    float counterDecay = 0.6f;
    float overflowDecay = 0.7f;
    // The highest velocity, and how far beyond the range the value may go, as shares of the range.
    float clampVelocity = 0.15f;
    float dampingDistance = 0.2f;

    float currentValue = 0;
    float goal = 0;
    bool beingPushed = false;
    // The direction of the last push that moved.
    bool up = false;

    // A push is a start, any number of further input values, and an end. The start stops any settling.
    void startWithValue(float input);
    void pushValue(float input);
    void end();

    // Stops any settling at its next frame.
    void overrideCurrentValue(float);
    // A release that is faster than `velocity` overshoots its goal by at least that share of the range.
    void forceOvershootInPercent(float share, float velocity);

    // Divided by the width of the range. The minimum is not subtracted.
    float normalizeValue(float value) const;
    float denormalize(float value) const;
    float normalizedCurrentValue() const { return normalizeValue(currentValue); }
    // 1 within the range, falling to 0 at the damping distance beyond it.
    float getDampingFactorForValue(float value) const;

private:
    struct Settling;

    double takeTimeDelta();
    float velocityOver(float distance, double seconds) const;
    float limitVelocity(float) const;
    void interpolatePushing();
    float determineDestinationValue() const;
    float freeDistance() const;
    float limitOvershoot(float distance) const;
    void settle();
    void stepSettling(Settling&, float progress);
    void finishSettling(const Settling&);
    void stopSettling();

    float m_velocity = 0;
    float m_forcedOvershoot = 0;
    float m_forcedOvershootVelocity = 0;
    float m_lastInput = 0;
    float m_valueBeforePush = 0;
    double m_lastPushTime = 0;
    float m_interpolated = 0;
    float m_previousInterpolated = 0;
    float m_interpolationDifference = 0;
    Lifetime m_interpolation;
    // Each settling has its own stop flag, so that a stopped one cannot be revived by the next release.
    std::weak_ptr<Settling> m_settling;
};

} // namespace lumora
