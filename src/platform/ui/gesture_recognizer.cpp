#include "platform/ui/gesture_recognizer.h"

#include "platform/base/queue.h"
#include "platform/ui/gestures/recognizer_tracking.h"
#include "platform/ui/view.h"

namespace lumora {

Point GestureRecognizer::Tracking::screenLocation() const
{
    if (touches.empty())
        return lastScreenLocation;
    Point sum;
    for (const TouchPtr& touch : touches)
        sum += touch->screenLocation;
    return sum / float(touches.size());
}

// A gesture that others have heard of is cancelled; one that they have not just fails.
void GestureRecognizer::Tracking::giveUp()
{
    if (!isAdmitted) {
        state = GestureState::Failed;
    } else if (isUnderWay()) {
        state = GestureState::Cancelled;
        owesAction = true;
    }
}

void GestureRecognizer::Tracking::wake() const
{
    // A copy, since the arbiter may let go of the recognizer.
    if (const Task task = wakeArbiter)
        task();
}

GestureRecognizer::GestureRecognizer()
    : m_tracking(std::make_unique<Tracking>())
{
}

GestureRecognizer::~GestureRecognizer() = default;

Signal<Unit> GestureRecognizer::actions() const { return m_tracking->actions.signal(); }

void GestureRecognizer::addAction(Lifetime& owner, Task action) { actions() | subscribe(owner, std::move(action)); }

GestureState GestureRecognizer::state() const { return m_tracking->state; }

View* GestureRecognizer::view() const { return m_tracking->view; }

void GestureRecognizer::didMoveToView(View* view)
{
    if (std::exchange(m_tracking->view, view) == view || !m_tracking->wakeArbiter)
        return;
    m_tracking->giveUp();
    // The old view may be in its destructor, which is no place to run actions.
    mainQueue().async(m_tracking->wakeArbiter);
}

void GestureRecognizer::setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate)
{
    m_tracking->delegate = std::move(delegate);
}

bool GestureRecognizer::isEnabled() const { return m_tracking->isEnabled; }

void GestureRecognizer::setEnabled(bool enabled)
{
    m_tracking->isEnabled = enabled;
    if (enabled || !m_tracking->wakeArbiter)
        return;
    m_tracking->giveUp();
    m_tracking->lastScreenLocation = m_tracking->screenLocation();
    m_tracking->touches.clear();
    m_tracking->wake();
}

void GestureRecognizer::setCancelsTouchesInView(bool cancels) { m_tracking->cancelsTouchesInView = cancels; }

void GestureRecognizer::setDelaysTouchesBegan(bool delays)
{
    m_tracking->delaysTouchesBegan = delays;
    m_tracking->wake();
}

void GestureRecognizer::setDelaysTouchesEnded(bool delays) { m_tracking->delaysTouchesEnded = delays; }

void GestureRecognizer::requireToFail(const GestureRecognizerPtr& other)
{
    std::erase_if(m_tracking->mustFail, [&](const auto& known) { return known.expired() || known.lock() == other; });
    if (other && other.get() != this)
        m_tracking->mustFail.push_back(other);
}

int GestureRecognizer::numberOfTouches() const { return int(m_tracking->touches.size()); }

Point GestureRecognizer::locationInView(const View* view) const
{
    const Point location = m_tracking->screenLocation();
    return view ? view->convertPointFrom(location, nullptr) : location;
}

void GestureRecognizer::setState(GestureState state)
{
    Tracking& tracking = *m_tracking;
    if (state == GestureState::Failed || state == GestureState::Cancelled) {
        tracking.giveUp();
    } else if (tracking.takesTouches() && state != GestureState::Possible) {
        if (tracking.state == GestureState::Possible && state != GestureState::Ended)
            tracking.owesBegan = true;
        if (state != GestureState::Began)
            tracking.owesAction = true;
        tracking.state = state;
    }
    tracking.wake();
}

void GestureRecognizer::ignoreTouch(const TouchPtr& touch)
{
    const TouchPtr ignored = touch;
    std::erase(m_tracking->touches, ignored);
    std::erase(m_tracking->history, ignored);
}

const Touches& GestureRecognizer::touches() const { return m_tracking->touches; }

void GestureRecognizer::setWaitsForMoreTouches(bool waits) { m_tracking->waitsForMoreTouches = waits; }

void GestureRecognizer::touchesCancelled(const Touches&) { setState(GestureState::Cancelled); }

} // namespace lumora
