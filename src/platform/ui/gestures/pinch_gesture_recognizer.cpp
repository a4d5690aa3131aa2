/*
 * Measures the line between two fingers and turns its changes into a scale and a rotation. Each
 * move compares the new line with the one before and multiplies or adds the difference, so an
 * owner may reset the values midway. The shared base class does the measuring, and the subclasses
 * decide how much change is enough to begin.
 */
#include "platform/ui/gestures/pinch_gesture_recognizer.h"

#include "platform/ui/gestures/velocity_tracker.h"

#include <cmath>
#include <numbers>

namespace lumora {
namespace {

constexpr float kStretchToBegin = 8;
constexpr float kTurnToBegin = 0.15f;

Point lineBetween(const Touches& touches)
{
    const Point line = touches[1]->screenLocation - touches[0]->screenLocation;
    // Fingers that meet would make the scale 0, from which it could never grow again.
    return line.length() < 1 ? Point{1, 0} : line;
}

} // namespace

struct TwoFingerGestureRecognizer::Fingers {
    Change change;
    Point line;
    // The whole scale and rotation, which the owner cannot reset, as x and y.
    Point total{1, 0};
    VelocityTracker tracker;

    void updateVelocities(double time)
    {
        const Point velocity = tracker.velocityAt(time);
        change.scaleVelocity = velocity.x;
        change.rotationVelocity = velocity.y;
    }
};

TwoFingerGestureRecognizer::TwoFingerGestureRecognizer()
    : m_fingers(std::make_unique<Fingers>())
{
}

TwoFingerGestureRecognizer::~TwoFingerGestureRecognizer() = default;

TwoFingerGestureRecognizer::Change& TwoFingerGestureRecognizer::change() const { return m_fingers->change; }

void TwoFingerGestureRecognizer::touchesBegan(const Touches& newTouches)
{
    // The loop relies on ignoreTouch() to take the touch out of the list. The two oldest entries
    // stay.
    while (numberOfTouches() > 2)
        ignoreTouch(touches().back());
    if (numberOfTouches() < 2 || state() != GestureState::Possible)
        return;
    *m_fingers = {.line = lineBetween(touches())};
    m_fingers->change.initialDistance = m_fingers->line.length();
    m_fingers->tracker.add(newTouches.front()->timestamp, m_fingers->total);
}

void TwoFingerGestureRecognizer::touchesMoved(const Touches& moved)
{
    if (numberOfTouches() < 2)
        return;
    Fingers& fingers = *m_fingers;
    const Point before = std::exchange(fingers.line, lineBetween(touches()));
    const float stretch = fingers.line.length() / before.length();
    // The angle jumps at half a turn, and the remainder undoes that: from 3.1 to -3.1 the plain
    // difference is -6.2, which becomes about 0.08.
    const float turn = std::remainder(
        std::atan2(fingers.line.y, fingers.line.x) - std::atan2(before.y, before.x), 2 * std::numbers::pi_v<float>);

    fingers.change.scale *= stretch;
    fingers.change.rotation += turn;
    fingers.total = {fingers.total.x * stretch, fingers.total.y + turn};
    fingers.tracker.add(moved.front()->timestamp, fingers.total);
    fingers.updateVelocities(moved.front()->timestamp);

    if (state() == GestureState::Possible && isEnoughToBegin(fingers.change))
        setState(GestureState::Began);
}

void TwoFingerGestureRecognizer::touchesEnded(const Touches& ended)
{
    // A lifted finger does not fail a gesture that has not begun. Another may come down, and the
    // measure then starts afresh.
    if (state() == GestureState::Possible)
        return;
    m_fingers->updateVelocities(ended.front()->timestamp);
    setState(GestureState::Ended);
}

void TwoFingerGestureRecognizer::reset() { *m_fingers = {}; }

bool PinchGestureRecognizer::isEnoughToBegin(const Change& change) const
{
    // Converts the scale back into a distance on the screen. Fingers that began 100 apart must
    // reach 108 or 92, whatever the scale says for closer ones.
    return std::abs(change.scale - 1) * change.initialDistance >= kStretchToBegin;
}

bool RotationGestureRecognizer::isEnoughToBegin(const Change& change) const
{
    return std::abs(change.rotation) >= kTurnToBegin;
}

} // namespace lumora
