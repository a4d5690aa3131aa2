/*
 * Turns pushes of an input into one damped value, and a release into a timed animation to an edge
 * of the range. While pushed, currentValue moves at once and, with interpolation on,
 * m_interpolated follows it frame by frame and is what gets reported. end() picks the value and
 * velocity to release with, and settle() plans the motion in a Settling that the animation's
 * callbacks share. stepSettling() advances it until finishSettling() puts the value on the goal.
 * Starting, overriding or settling anew flags the old Settling as stopped, which its callbacks
 * check.
 */
#include "kits/animation/value_bouncer.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/remapping.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

#include <cmath>

namespace lumora {

using namespace TQRemappingFunctions;

namespace {

// Decay alone never reaches zero, so motion counts as over at this speed.
constexpr float kRestingVelocity = 1e-7f;
constexpr float kCreepingVelocity = 0.00001f;
constexpr float kShortestSettling = 0.001f;
// A release that is slower than this turns back unless it would coast this far into the range.
constexpr float kSlowRelease = 0.05f;
constexpr float kCommittedUpwards = 0.3f;
constexpr float kCommittedDownwards = 0.7f;

// These two sum the geometric series of a velocity that decays before every step.
float distanceForVelocity(float velocity, float decay) { return velocity / (1 - decay) - velocity; }

// Inverse of distanceForVelocity(): with a decay of 0.7 the steps add up to 2.33 times the
// velocity, so a distance of 0.3 needs about 0.129.
float velocityForDistance(float distance, float decay) { return distance / (1 / (1 - decay) - 1); }

// Solves |velocity| * decay^n = kRestingVelocity for n frames. A zero velocity gives minus
// infinity and one below the resting velocity a negative time; settle() replaces both.
float timeUntilRest(float velocity, float decay)
{
    return float(std::log(double(kRestingVelocity) / std::abs(velocity)) / std::log(double(decay)) * kFrameDuration);
}

// A copy runs, because a block may replace itself.
void report(TQValueBouncer::Block block, float value)
{
    if (block)
        block(value);
}

} // namespace

// Two motions, one on top of the other: a free one that decays, and an eased one that makes up the way to the goal.
struct TQValueBouncer::Settling {
    float start = 0;
    bool overshoots = false;
    float freeVelocity = 0;
    float freeDecay = 0;
    float travelled = 0;
    float counterDistance = 0;
    bool isStopped = false;
};

TQValueBouncer::TQValueBouncer(Block onValue)
    : animationBlock(std::move(onValue))
{
}

void TQValueBouncer::startWithValue(float input)
{
    stopSettling();
    m_lastInput = input;
    // A release before the first frame or push must find no movement, whatever unit the input is in.
    m_interpolated = m_previousInterpolated = m_valueBeforePush = currentValue;
    m_interpolationDifference = 0;
    m_lastPushTime = Clock::now();
    beingPushed = true;

    m_interpolation.reset();
    // Keep `interpolate` unchanged during a push, as end() reads it again: switched on midway,
    // m_interpolated would not have advanced and the value would jump back to it.
    if (interpolate)
        m_interpolation.add(onEveryFrame(guarded(this, [this](double) { interpolatePushing(); })));
}

void TQValueBouncer::pushValue(float input)
{
    // Damped by where the value already is: 0.05 beyond a range of 0 to 1, a damping distance of
    // 0.2 lets through three quarters of the movement.
    const float difference = (input - std::exchange(m_lastInput, input)) * getDampingFactorForValue(currentValue);
    m_velocity = velocityOver(difference, takeTimeDelta());
    // A push without movement keeps the previous direction, which the release needs.
    if (m_velocity != 0)
        up = m_velocity > 0;
    m_valueBeforePush = currentValue;
    currentValue += m_velocity;
    m_interpolationDifference = currentValue - m_interpolated;
    if (!interpolate)
        report(animationBlock, normalizedCurrentValue());
}

void TQValueBouncer::end()
{
    beingPushed = false;
    m_interpolation.reset();
    const double seconds = takeTimeDelta();
    if (interpolate) {
        // Releases from the value last shown, which may still trail the pushed one, to avoid a
        // jump.
        currentValue = m_interpolated;
        // One frame covers one step's share of a push, so a last frame of 0.02 with 3 steps means
        // a velocity of 0.06.
        m_velocity = limitVelocity((m_interpolated - m_previousInterpolated) * interpolationSteps);
    } else {
        m_velocity = velocityOver(currentValue - m_valueBeforePush, seconds);
    }
    settle();
}

void TQValueBouncer::overrideCurrentValue(float value)
{
    // Both are set, so that a push in progress goes on from here instead of gliding back.
    currentValue = m_interpolated = value;
    stopSettling();
}

void TQValueBouncer::forceOvershootInPercent(float share, float velocity)
{
    m_forcedOvershoot = share;
    m_forcedOvershootVelocity = velocity;
}

// The minimum and maximum must differ, as this divides by their distance.
float TQValueBouncer::normalizeValue(float value) const { return value / std::abs(maximum - minimum); }

float TQValueBouncer::denormalize(float value) const { return value * std::abs(maximum - minimum); }

float TQValueBouncer::getDampingFactorForValue(float value) const
{
    const float excess = std::max({value - maximum, minimum - value, 0.f});
    return excess == 0 ? 1 : 1 - remapClampFromZeroToOneValue(excess, 0, denormalize(dampingDistance));
}

// Reading the time also restarts it, so a second call for the same event would measure almost
// nothing.
double TQValueBouncer::takeTimeDelta()
{
    const double now = Clock::now();
    return now - std::exchange(m_lastPushTime, now);
}

float TQValueBouncer::velocityOver(float distance, double seconds) const
{
    return seconds > 0 ? limitVelocity(float(distance / seconds)) : 0;
}

float TQValueBouncer::limitVelocity(float velocity) const { return clampValue(velocity, denormalize(clampVelocity)); }

void TQValueBouncer::interpolatePushing()
{
    if (!beingPushed) {
        m_interpolation.reset();
        return;
    }
    // Saved before the step, so that end() can tell how far the last frame moved.
    m_previousInterpolated = m_interpolated;
    if (m_interpolationDifference > 0 ? m_interpolated < currentValue : m_interpolated > currentValue)
        m_interpolated += m_interpolationDifference * (1 / interpolationSteps);
    report(animationBlock, normalizeValue(m_interpolated));
}

// A fast release follows its direction; a slow one must also coast far enough. With a range of 0
// to 1 and a decay of 0.8, an upward release at 0.1 with velocity 0.02 coasts 0.08 to 0.18, short
// of 0.3, and returns to the minimum. `up` decides and not the velocity's sign, because settle()
// replaces zero by a positive velocity.
float TQValueBouncer::determineDestinationValue() const
{
    if (std::abs(normalizeValue(m_velocity)) < kSlowRelease) {
        const float coastsTo = normalizeValue(currentValue + distanceForVelocity(m_velocity, decay));
        if (up && coastsTo < kCommittedUpwards)
            return minimum;
        if (!up && coastsTo > kCommittedDownwards)
            return maximum;
    }
    return up ? maximum : minimum;
}

float TQValueBouncer::freeDistance() const
{
    const float distance = distanceForVelocity(m_velocity, decay);
    if (m_forcedOvershoot == 0 || std::abs(m_velocity) <= m_forcedOvershootVelocity)
        return distance;
    if (goal == 0)
        return std::min(distance, goal - denormalize(m_forcedOvershoot) - currentValue);
    if (goal == 1)
        return std::max(distance, goal + denormalize(m_forcedOvershoot) - currentValue);
    return distance;
}

float TQValueBouncer::limitOvershoot(float distance) const
{
    // With a goal and maximum of 1 and 0.2 allowed, a projection of 1.35 is 0.15 too far, which is
    // taken off the distance.
    const float projected = currentValue + distance;
    const float allowed = denormalize(dampingDistance);
    return projected > maximum ? distance + std::min(0.f, allowed + (goal - projected))
                               : distance - std::min(0.f, allowed - (goal - projected));
}

void TQValueBouncer::settle()
{
    stopSettling();
    if (m_velocity == 0)
        m_velocity = kRestingVelocity;
    goal = determineDestinationValue();

    const auto settling = std::make_shared<Settling>();
    m_settling = settling;
    settling->start = currentValue;
    float distance = freeDistance();
    settling->overshoots = currentValue + distance > maximum || currentValue + distance < minimum;
    distance = settling->overshoots ? limitOvershoot(distance) : 0;
    // What easing must make up after the free motion. From 0.9 with velocity 0.1 and the default
    // settings, coasting would reach 1.3, the limit makes that 1.2, and easing takes back 0.2 to
    // the goal of 1.
    settling->counterDistance = goal - (currentValue + distance);
    settling->freeDecay = overflowDecay;
    settling->freeVelocity = velocityForDistance(distance, overflowDecay);

    const float counterVelocity = velocityForDistance(settling->counterDistance, counterDecay);
    // The longer motion sets the time. Without an overshoot, the creeping velocity still gives
    // about nine frames at a counter decay of 0.6 when no distance is left.
    float duration = settling->overshoots
        ? std::max(timeUntilRest(settling->freeVelocity, overflowDecay), timeUntilRest(counterVelocity, counterDecay))
        : timeUntilRest(counterVelocity + kCreepingVelocity, counterDecay);
    if (!std::isfinite(duration) || duration <= 0)
        duration = kShortestSettling;

    const auto onFrame = [weakSelf = weak(this), settling](float progress, bool& stop) {
        if (const auto self = weakSelf.lock(); self && !settling->isStopped)
            self->stepSettling(*settling, progress);
        else
            stop = true;
    };
    TQAnimationProxy::animateWithDuration(
        duration, 0, onFrame, guarded(this, [this, settling] { finishSettling(*settling); }));
}

void TQValueBouncer::stepSettling(Settling& settling, float progress)
{
    const float eased = settling.overshoots ? easeWithBezierCurveInOut(progress, 0.5f)
                                            : getBezierValueForX(progress, {0.2f, 0.9f}, {0.5f, 1});
    // Decays before it moves, as velocityForDistance() assumes. This part advances by frame, while
    // the eased part follows the progress.
    settling.freeVelocity *= settling.freeDecay;
    settling.travelled += settling.freeVelocity;
    currentValue = settling.start + settling.travelled + eased * settling.counterDistance;
    report(animationBlock, normalizedCurrentValue());
    report(animationCorrectionBlock, progress);
}

void TQValueBouncer::finishSettling(const Settling& settling)
{
    if (!settling.isStopped) {
        // The decaying steps do not quite add up to the whole distance, so the last value is set
        // outright.
        currentValue = goal;
        report(animationBlock, normalizedCurrentValue());
    }
    report(animationCorrectionBlock, 1);
    // Checked again, because a block that just ran may have started a push or overridden the
    // value.
    if (!settling.isStopped)
        report(didDecelerateBlock, normalizedCurrentValue());
}

void TQValueBouncer::stopSettling()
{
    if (const auto settling = m_settling.lock())
        settling->isStopped = true;
}

} // namespace lumora
