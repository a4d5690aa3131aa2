/*
 * Adds up the movement of the fingers into one running sum on the screen and reports it as a
 * single drag. Translation is that sum less an origin which the caller can shift, and velocity
 * comes from samples of the sum. The gesture begins once enough fingers are down and the sum has
 * left its start by the required distance, and it ends or fails when too few fingers remain.
 */
#include "platform/ui/gestures/pan_gesture_recognizer.h"

#include "platform/ui/gestures/velocity_tracker.h"
#include "platform/ui/view.h"

#include <climits>
#include <map>

namespace lumora {
namespace {

constexpr float kDistanceToBegin = 10;

// How a step on the screen that ends at `end` looks from within the view.
Point stepInView(Point step, Point end, const View* view)
{
    // Both ends are converted, because in perspective the same step has another length in another
    // place. The difference also cancels the view's own offset.
    return view ? view->convertPointFrom(end, nullptr) - view->convertPointFrom(end - step, nullptr) : step;
}

} // namespace

// Everything is on the screen, so that a view that moves with the finger does not disturb the measure.
struct PanGestureRecognizer::Pan {
    int minimumTouches = 1;
    int maximumTouches = INT_MAX;

    std::map<const Touch*, Point> lastLocations;
    Point travelled;
    Point origin;
    Point velocity;
    VelocityTracker tracker;
};

PanGestureRecognizer::PanGestureRecognizer()
    : m_pan(std::make_unique<Pan>())
{
}

PanGestureRecognizer::~PanGestureRecognizer() = default;

Point PanGestureRecognizer::translationInView(const View* view) const
{
    return stepInView(m_pan->travelled - m_pan->origin, locationInView(nullptr), view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view)
{
    if (view) {
        const Point end = locationInView(view);
        translation = view->convertPointTo(end, nullptr) - view->convertPointTo(end - translation, nullptr);
    }
    // The sum itself stays, so neither the velocity nor the distance to begin is disturbed. With
    // 50 travelled, a translation of 0 puts the origin at 50, and a further step of 5 reads as 5.
    m_pan->origin = m_pan->travelled - translation;
}

Point PanGestureRecognizer::velocityInView(const View* view) const
{
    // A short step, since a whole second's worth could reach beyond the horizon of a view in perspective.
    constexpr float kStepsPerSecond = 64;
    return stepInView(m_pan->velocity / kStepsPerSecond, locationInView(nullptr), view) * kStepsPerSecond;
}

void PanGestureRecognizer::setMinimumNumberOfTouches(int count) { m_pan->minimumTouches = count; }
void PanGestureRecognizer::setMaximumNumberOfTouches(int count) { m_pan->maximumTouches = count; }

void PanGestureRecognizer::touchesBegan(const Touches& touches)
{
    for (const TouchPtr& touch : touches) {
        if (std::ssize(m_pan->lastLocations) < m_pan->maximumTouches)
            m_pan->lastLocations[touch.get()] = touch->screenLocation;
        else
            ignoreTouch(touch);
    }
    m_pan->tracker.add(touches.front()->timestamp, m_pan->travelled);
}

void PanGestureRecognizer::touchesMoved(const Touches& touches)
{
    for (const TouchPtr& touch : touches) {
        const auto last = m_pan->lastLocations.find(touch.get());
        if (last == m_pan->lastLocations.end())
            continue;
        const Point step = touch->screenLocation - std::exchange(last->second, touch->screenLocation);
        // Sharing the step makes the sum follow the middle of the fingers: if one of two moves by
        // 10, the drag moves by 5.
        m_pan->travelled += step / float(m_pan->lastLocations.size());
    }
    const double time = touches.front()->timestamp;
    m_pan->tracker.add(time, m_pan->travelled);
    m_pan->velocity = m_pan->tracker.velocityAt(time);

    if (state() == GestureState::Possible && numberOfTouches() >= m_pan->minimumTouches
        && m_pan->travelled.length() >= kDistanceToBegin)
        setState(GestureState::Began);
}

void PanGestureRecognizer::touchesEnded(const Touches& touches)
{
    for (const TouchPtr& touch : touches)
        m_pan->lastLocations.erase(touch.get());
    if (std::ssize(m_pan->lastLocations) >= m_pan->minimumTouches)
        return;
    // Measured anew at the time of lifting, so that a finger that rested for longer than the
    // tracker's memory leaves no speed behind.
    m_pan->velocity = m_pan->tracker.velocityAt(touches.front()->timestamp);
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PanGestureRecognizer::reset()
{
    *m_pan = {.minimumTouches = m_pan->minimumTouches, .maximumTouches = m_pan->maximumTouches};
}

} // namespace lumora
