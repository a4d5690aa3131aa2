/*
 * Counts taps, where a tap lasts from the first finger down to the last finger up. One timer
 * serves two limits in turn: how long fingers may press, and how long the pause before the next
 * tap may be. Too much movement, too many fingers, a tap too far away or a timer that runs out
 * fails the gesture, and the last tap required ends it.
 */
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include "platform/base/timer.h"

#include <algorithm>
#include <map>

namespace lumora {
namespace {

constexpr float kAllowedMovement = 10;
constexpr float kAllowedDistanceBetweenTaps = 45;
constexpr double kLongestPress = 1.5;
constexpr double kLongestPause = 0.3;

} // namespace

struct TapGestureRecognizer::Taps {
    int tapsRequired = 1;
    int touchesRequired = 1;

    int count = 0;
    int mostFingers = 0;
    // Rewritten after each tap that is not the last, so the third of three taps is measured
    // against the second.
    Point firstTapLocation;
    std::map<const Touch*, Point> starts;
    Timer deadline;
};

TapGestureRecognizer::TapGestureRecognizer()
    : m_taps(std::make_unique<Taps>())
{
}

TapGestureRecognizer::~TapGestureRecognizer() = default;

int TapGestureRecognizer::numberOfTapsRequired() const { return m_taps->tapsRequired; }
void TapGestureRecognizer::setNumberOfTapsRequired(int count) { m_taps->tapsRequired = count; }
int TapGestureRecognizer::numberOfTouchesRequired() const { return m_taps->touchesRequired; }
void TapGestureRecognizer::setNumberOfTouchesRequired(int count) { m_taps->touchesRequired = count; }

void TapGestureRecognizer::touchesBegan(const Touches& touches)
{
    for (const TouchPtr& touch : touches)
        m_taps->starts[touch.get()] = touch->screenLocation;
    m_taps->mostFingers = std::max(m_taps->mostFingers, numberOfTouches());

    const bool isFarFromFirstTap = m_taps->count > 0 && numberOfTouches() == m_taps->touchesRequired
        && (locationInView(nullptr) - m_taps->firstTapLocation).length() > kAllowedDistanceBetweenTaps;
    if (m_taps->mostFingers > m_taps->touchesRequired || isFarFromFirstTap)
        return setState(GestureState::Failed);
    // Takes over the timer from the pause between taps, and starts again when a further finger
    // lands.
    m_taps->deadline.start(kLongestPress, guarded(this, [this] { setState(GestureState::Failed); }));
}

void TapGestureRecognizer::touchesMoved(const Touches& touches)
{
    for (const TouchPtr& touch : touches) {
        if ((touch->screenLocation - m_taps->starts[touch.get()]).length() >= kAllowedMovement)
            return setState(GestureState::Failed);
    }
}

void TapGestureRecognizer::touchesEnded(const Touches& touches)
{
    for (const TouchPtr& touch : touches)
        m_taps->starts.erase(touch.get());
    if (!m_taps->starts.empty())
        return;

    m_taps->deadline.stop();
    // Fingers may land one after another, since the highest number counts. It goes back to 0 here
    // so that the next tap counts its own.
    if (std::exchange(m_taps->mostFingers, 0) != m_taps->touchesRequired)
        return setState(GestureState::Failed);
    if (++m_taps->count == m_taps->tapsRequired)
        return setState(GestureState::Ended);

    m_taps->firstTapLocation = locationInView(nullptr);
    setWaitsForMoreTouches(true);
    m_taps->deadline.start(kLongestPause, guarded(this, [this] { setState(GestureState::Failed); }));
}

void TapGestureRecognizer::reset()
{
    m_taps->count = m_taps->mostFingers = 0;
    m_taps->starts.clear();
    m_taps->deadline.stop();
}

// The first tap of a double tap must leave the double tap its chance.
bool TapGestureRecognizer::canPrevent(const GestureRecognizer& other) const
{
    const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&other);
    // With two taps required here, a recognizer for one tap can be prevented but one for three
    // cannot. Equal counts can prevent each other.
    return !tap || tap->numberOfTapsRequired() <= numberOfTapsRequired();
}

} // namespace lumora
