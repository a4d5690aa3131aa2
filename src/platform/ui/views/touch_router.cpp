/*
 * Follows each finger from press to release and gives the windows the touches that changed. send()
 * passes every finger to begin() or follow(), gathers the results by window, and dispatches them
 * once all are up to date. m_down holds the fingers that are down together with the window they
 * began in, which stays theirs wherever they move. m_lastTap carries the tap count over to the
 * next press.
 */
#include "platform/ui/views/touch_router.h"

#include "platform/base/clock.h"
#include "platform/ui/gesture_arbiter.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/screen.h"

namespace lumora {

namespace {

// Taps that are this close in time and place count as one series.
constexpr double kTapSeriesInterval = 0.35;
constexpr float kTapSeriesDistance = 30;

} // namespace

View* interactiveViewAt(Point screenLocation)
{
    commitIfRequested();
    View* hit = Screen::main().hitTest(screenLocation);
    // An animation on any superview blocks the touch as well. The result is then null, and no view
    // further back is tried.
    for (const View* view = hit; view; view = view->superview()) {
        if (view->layer()->state().animator.blocksTouches())
            return nullptr;
    }
    return hit;
}

void TouchRouter::send(TouchPhase phase, const std::vector<Finger>& fingers)
{
    // Fingers that this call does not mention stay stationary; follow() overwrites the phase of
    // the others.
    for (const Tracked& tracked : m_down)
        tracked.touch->phase = TouchPhase::Stationary;

    std::vector<std::pair<WindowPtr, Touches>> batches;
    for (const Finger& finger : fingers) {
        const auto tracked = phase == TouchPhase::Began ? begin(finger) : follow(phase, finger);
        const WindowPtr window = tracked ? tracked->window.lock() : nullptr;
        if (!window)
            continue;
        // Only neighbouring fingers are joined. Windows in the order A, A, B give two batches, but
        // A, B, A give three.
        if (batches.empty() || batches.back().first != window)
            batches.emplace_back(window, Touches{});
        batches.back().second.push_back(tracked->touch);
    }
    for (const auto& [window, touches] : batches)
        window->gestureArbiter().dispatch(touches);
}

void TouchRouter::cancelAll()
{
    // The list is built first because follow() erases from m_down while send() runs.
    std::vector<Finger> fingers;
    for (const Tracked& tracked : m_down)
        fingers.push_back({tracked.touch->id, tracked.touch->screenLocation});
    send(TouchPhase::Cancelled, fingers);
}

std::optional<TouchRouter::Tracked> TouchRouter::begin(const Finger& finger)
{
    const Point location = finger.screenLocation;
    // The desktop can lose a release. The gestures that wait for it must not wait for ever.
    if (std::any_of(m_down.begin(), m_down.end(), [&](const Tracked& each) { return each.touch->id == finger.id; }))
        send(TouchPhase::Cancelled, {finger});

    View* view = interactiveViewAt(location);
    if (!view || !view->window())
        return std::nullopt;
    const double now = Clock::now();
    // The interval runs from the release of the last tap to this press. A press 0.3 later and 10
    // away makes a tap count of 2, while one 0.4 later starts again at 1.
    const bool continuesSeries = m_lastTap && now - m_lastTap->timestamp <= kTapSeriesInterval
        && (location - m_lastTap->screenLocation).length() <= kTapSeriesDistance;
    const Touch touch{finger.id, TouchPhase::Began, location, location, now,
        continuesSeries ? m_lastTap->tapCount + 1 : 1, weak(view)};
    return m_down.emplace_back(Tracked{std::make_shared<Touch>(touch), weak(view->window()), location});
}

std::optional<TouchRouter::Tracked> TouchRouter::follow(TouchPhase phase, const Finger& finger)
{
    const auto place
        = std::find_if(m_down.begin(), m_down.end(), [&](const Tracked& each) { return each.touch->id == finger.id; });
    if (place == m_down.end())
        return std::nullopt;
    // A copy, because the erase below invalidates the iterator. The Touch itself is shared, so the
    // changes reach everyone who holds it.
    const Tracked tracked = *place;
    Touch& touch = *tracked.touch;
    touch.phase = phase;
    touch.previousScreenLocation = std::exchange(touch.screenLocation, finger.screenLocation);
    touch.timestamp = Clock::now();

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m_down.erase(place);
        // Only the distance between start and end matters, so a finger that wanders off and comes
        // back has still tapped. A drag or a cancelled touch ends the series.
        const bool wasTap
            = phase == TouchPhase::Ended && (touch.screenLocation - tracked.start).length() <= kTapSeriesDistance;
        m_lastTap = wasTap ? std::optional(touch) : std::nullopt;
    }
    return tracked;
}

} // namespace lumora
