#include "platform/ui/gestures/long_press_gesture_recognizer.h"

#include "platform/base/timer.h"

namespace lumora {

struct LongPressGestureRecognizer::Press {
    double minimumDuration = 0.5;
    float allowableMovement = 10;
    Point start;
    Timer wait;
};

LongPressGestureRecognizer::LongPressGestureRecognizer()
    : m_press(std::make_unique<Press>())
{
}

LongPressGestureRecognizer::~LongPressGestureRecognizer() = default;

void LongPressGestureRecognizer::setMinimumPressDuration(double seconds) { m_press->minimumDuration = seconds; }
void LongPressGestureRecognizer::setAllowableMovement(float distance) { m_press->allowableMovement = distance; }

void LongPressGestureRecognizer::touchesBegan(const Touches& touches)
{
    if (state() != GestureState::Possible) {
        for (const TouchPtr& touch : touches)
            ignoreTouch(touch);
        return;
    }
    if (numberOfTouches() > 1)
        return setState(GestureState::Failed);

    m_press->start = locationInView(nullptr);
    if (m_press->minimumDuration <= 0)
        return setState(GestureState::Began);
    m_press->wait.start(m_press->minimumDuration, guarded(this, [this] { setState(GestureState::Began); }));
}

void LongPressGestureRecognizer::touchesMoved(const Touches&)
{
    const float distance = (locationInView(nullptr) - m_press->start).length();
    if (state() == GestureState::Possible && distance > m_press->allowableMovement)
        setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchesEnded(const Touches&)
{
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void LongPressGestureRecognizer::reset() { m_press->wait.stop(); }

} // namespace lumora
