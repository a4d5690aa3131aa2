// Each event goes first to the recognizers, which only make claims. settle() then admits or refuses those claims,
// sends the actions, and lets the touched views have what is left for them.
#include "platform/ui/gesture_arbiter.h"

#include "platform/ui/gestures/recognizer_tracking.h"
#include "platform/ui/view.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace lumora {
namespace {

template<typename T>
bool contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool hasLifted(const TouchPtr& touch)
{
    return touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled;
}

// What the touched view has been told of one touch, and what it has yet to hear.
struct Delivery {
    TouchPtr touch;
    Point start;
    bool hasBegun = false;
    bool hasMoved = false;
    bool isFinished = false;
};

// News that was held back is told in the phase that it was about.
void tellViews(const Touches& touches, TouchPhase phase, void (View::*tell)(const Touches&))
{
    Touches remaining = touches;
    while (!remaining.empty()) {
        const ViewPtr view = remaining.front()->view.lock();
        Touches own;
        std::vector<TouchPhase> truePhases;
        for (const TouchPtr& touch : std::exchange(remaining, {}))
            (touch->view.lock() == view ? own : remaining).push_back(touch);
        for (const TouchPtr& touch : own)
            truePhases.push_back(std::exchange(touch->phase, phase));
        if (view)
            (*view.*tell)(own);
        for (size_t i = 0; i < own.size(); ++i) {
            if (own[i]->phase == phase)
                own[i]->phase = truePhases[i];
        }
    }
}

} // namespace

struct GestureArbiter::State : std::enable_shared_from_this<State> {
    using Tracking = GestureRecognizer::Tracking;

    static Tracking& of(const GestureRecognizerPtr& recognizer) { return *recognizer->m_tracking; }

    void dispatch(const Touches&);
    void enlistRecognizers(const TouchPtr&);
    bool viewAccepts(const TouchPtr&) const;
    void feed(const GestureRecognizerPtr&, const Touches&, TouchPhase);

    void settle();
    void judge(const GestureRecognizerPtr&);
    bool isWaiting(const GestureRecognizerPtr&) const;
    bool mayBegin(const GestureRecognizerPtr&) const;
    void admit(const GestureRecognizerPtr&);
    static bool requiresFailureOf(const GestureRecognizerPtr&, const GestureRecognizerPtr& other);
    static bool prevents(const GestureRecognizerPtr& winner, const GestureRecognizerPtr& other);
    static void sendActions(const GestureRecognizerPtr&);
    void dropLiftedTouches(const GestureRecognizerPtr&);
    void retireFinishedRecognizers();
    static void retire(const GestureRecognizerPtr&);

    bool isHeldBack(const TouchPtr&, bool Tracking::*delays) const;
    void cancelTakenTouches();
    void deliverToViews();
    template<typename Predicate>
    Touches select(Predicate);

    // Those on deeper views come first, and so win a tie.
    std::vector<GestureRecognizerPtr> recognizers;
    std::vector<Delivery> deliveries;
    bool isBusy = false;
    bool isUnsettled = false;
};

void GestureArbiter::State::dispatch(const Touches& touches)
{
    const TouchPhase phase = touches.front()->phase;
    {
        const QScopedValueRollback busy(isBusy, true);
        if (phase == TouchPhase::Began) {
            for (const TouchPtr& touch : touches) {
                enlistRecognizers(touch);
                if (viewAccepts(touch))
                    deliveries.push_back({touch, touch->screenLocation});
            }
        }
        for (Delivery& delivery : deliveries)
            delivery.hasMoved |= phase == TouchPhase::Moved && contains(touches, delivery.touch);
        for (const GestureRecognizerPtr& recognizer : std::vector(recognizers))
            feed(recognizer, touches, phase);
    }
    settle();
}

void GestureArbiter::State::enlistRecognizers(const TouchPtr& touch)
{
    for (ViewPtr view = touch->view.lock(); view; view = strong(view->superview())) {
        const std::vector<GestureRecognizerPtr> own = view->gestureRecognizers();
        for (auto each = own.rbegin(); each != own.rend(); ++each) {
            Tracking& tracking = of(*each);
            if (!tracking.isEnabled || !tracking.takesTouches())
                continue;
            const auto delegate = tracking.delegate.lock();
            if (delegate && !delegate->gestureShouldReceiveTouch(**each, *touch))
                continue;
            tracking.touches.push_back(touch);
            tracking.history.push_back(touch);
            if (contains(recognizers, *each))
                continue;
            recognizers.push_back(*each);
            tracking.wakeArbiter = [arbiter = weak_from_this()] {
                if (const auto alive = arbiter.lock())
                    alive->settle();
            };
        }
    }
}

bool GestureArbiter::State::viewAccepts(const TouchPtr& touch) const
{
    const ViewPtr view = touch->view.lock();
    return view && std::none_of(deliveries.begin(), deliveries.end(), [&](const Delivery& earlier) {
        const ViewPtr other = earlier.touch->view.lock();
        if (!other || earlier.isFinished || hasLifted(earlier.touch))
            return false;
        return other == view && !view->isMultipleTouchEnabled();
    });
}

void GestureArbiter::State::feed(const GestureRecognizerPtr& recognizer, const Touches& touches, TouchPhase phase)
{
    Tracking& tracking = of(recognizer);
    Touches own = touches;
    std::erase_if(own, [&](const TouchPtr& touch) { return !contains(tracking.touches, touch); });
    if (own.empty() || !tracking.takesTouches())
        return;

    switch (phase) {
    case TouchPhase::Began:
        return recognizer->touchesBegan(own);
    case TouchPhase::Moved:
        recognizer->touchesMoved(own);
        if (tracking.isAdmitted && tracking.isUnderWay())
            recognizer->setState(GestureState::Changed);
        return;
    case TouchPhase::Ended:
        return recognizer->touchesEnded(own);
    case TouchPhase::Cancelled:
        return recognizer->touchesCancelled(own);
    case TouchPhase::Stationary:
        return;
    }
}

// Whatever an action or a view changes meanwhile is picked up by another round, so nothing here is re-entered.
void GestureArbiter::State::settle()
{
    isUnsettled = true;
    if (isBusy)
        return;
    const QScopedValueRollback busy(isBusy, true);
    while (std::exchange(isUnsettled, false)) {
        const std::vector<GestureRecognizerPtr> round = recognizers;
        for (const GestureRecognizerPtr& recognizer : round)
            judge(recognizer);
        if (isUnsettled)
            continue;
        cancelTakenTouches();
        for (const GestureRecognizerPtr& recognizer : round)
            sendActions(recognizer);
        for (const GestureRecognizerPtr& recognizer : round)
            dropLiftedTouches(recognizer);
        if (isUnsettled)
            continue;
        deliverToViews();
        retireFinishedRecognizers();
    }
}

void GestureArbiter::State::judge(const GestureRecognizerPtr& recognizer)
{
    if (!of(recognizer).wantsAdmission() || isWaiting(recognizer))
        return;
    // The question may itself have made the recognizer give up.
    if (mayBegin(recognizer) && of(recognizer).wantsAdmission())
        admit(recognizer);
    else
        of(recognizer).giveUp();
    isUnsettled = true;
}

bool GestureArbiter::State::isWaiting(const GestureRecognizerPtr& recognizer) const
{
    return std::any_of(recognizers.begin(), recognizers.end(), [&](const GestureRecognizerPtr& other) {
        return of(other).isUndecided() && requiresFailureOf(recognizer, other);
    });
}

bool GestureArbiter::State::mayBegin(const GestureRecognizerPtr& recognizer) const
{
    for (const GestureRecognizerPtr& other : std::vector(recognizers)) {
        if (of(other).isAdmitted && of(other).isUnderWay() && prevents(other, recognizer))
            return false;
    }

    const ViewPtr ownView = strong(recognizer->view());
    if (!ownView)
        return false;
    // Every view between the finger and the recognizer has a say.
    const Touches& history = of(recognizer).history;
    ViewPtr view = history.empty() ? nullptr : history.front()->view.lock();
    for (; view && view != ownView; view = strong(view->superview())) {
        if (!view->gestureRecognizerShouldBegin(*recognizer))
            return false;
    }
    const auto delegate = of(recognizer).delegate.lock();
    return ownView->gestureRecognizerShouldBegin(*recognizer)
        && (!delegate || delegate->gestureShouldBegin(*recognizer));
}

void GestureArbiter::State::admit(const GestureRecognizerPtr& winner)
{
    of(winner).isAdmitted = true;
    for (const GestureRecognizerPtr& other : std::vector(recognizers)) {
        if (of(other).isUndecided() && prevents(winner, other))
            of(other).giveUp();
    }
}

bool GestureArbiter::State::requiresFailureOf(const GestureRecognizerPtr& recognizer, const GestureRecognizerPtr& other)
{
    const auto& required = of(recognizer).mustFail;
    return std::any_of(required.begin(), required.end(), [&](const auto& each) { return each.lock() == other; });
}

bool GestureArbiter::State::prevents(const GestureRecognizerPtr& winner, const GestureRecognizerPtr& other)
{
    if (requiresFailureOf(other, winner))
        return true;

    const Touches& touches = of(winner).history;
    const bool areRivals = std::any_of(
        touches.begin(), touches.end(), [&](const TouchPtr& touch) { return contains(of(other).history, touch); });
    if (!areRivals || !winner->canPrevent(*other) || !other->canBePreventedBy(*winner))
        return false;

    const auto allows = [](const GestureRecognizerPtr& one, const GestureRecognizerPtr& another) {
        const auto delegate = of(one).delegate.lock();
        return delegate && delegate->gestureShouldRecognizeSimultaneously(*one, *another);
    };
    return !allows(winner, other) && !allows(other, winner);
}

void GestureArbiter::State::sendActions(const GestureRecognizerPtr& recognizer)
{
    Tracking& tracking = of(recognizer);
    if (!tracking.isAdmitted)
        return;
    const ViewPtr keptAlive = strong(tracking.view);
    // A gesture that had to wait for a rival may be further on, but is still heard to begin.
    if (std::exchange(tracking.owesBegan, false)) {
        const GestureState latest = std::exchange(tracking.state, GestureState::Began);
        tracking.actions.next();
        if (tracking.state == GestureState::Began)
            tracking.state = latest;
    }
    if (std::exchange(tracking.owesAction, false))
        tracking.actions.next();
}

void GestureArbiter::State::dropLiftedTouches(const GestureRecognizerPtr& recognizer)
{
    Tracking& tracking = of(recognizer);
    tracking.lastScreenLocation = tracking.screenLocation();
    std::erase_if(tracking.touches, hasLifted);
    if (!tracking.touches.empty())
        return;
    if (tracking.isUnderWay())
        recognizer->setState(GestureState::Ended);
    else if (tracking.state == GestureState::Possible && !tracking.waitsForMoreTouches)
        recognizer->setState(GestureState::Failed);
}

void GestureArbiter::State::retireFinishedRecognizers()
{
    for (const GestureRecognizerPtr& recognizer : std::vector(recognizers)) {
        const Tracking& tracking = of(recognizer);
        const bool hasMoreToSay = tracking.wantsAdmission() || (tracking.isAdmitted && tracking.owesAction);
        if (tracking.takesTouches() || hasMoreToSay || !tracking.touches.empty())
            continue;
        std::erase(recognizers, recognizer);
        retire(recognizer);
    }
}

void GestureArbiter::State::retire(const GestureRecognizerPtr& recognizer)
{
    Tracking& tracking = of(recognizer);
    tracking.wakeArbiter = nullptr;
    recognizer->reset();
    tracking.state = GestureState::Possible;
    tracking.isAdmitted = tracking.owesBegan = tracking.owesAction = tracking.waitsForMoreTouches = false;
    tracking.touches.clear();
    tracking.history.clear();
}

bool GestureArbiter::State::isHeldBack(const TouchPtr& touch, bool Tracking::*delays) const
{
    return std::any_of(recognizers.begin(), recognizers.end(), [&](const GestureRecognizerPtr& recognizer) {
        const Tracking& tracking = of(recognizer);
        return tracking.*delays && tracking.isUndecided() && contains(tracking.history, touch);
    });
}

// The touches of the unfinished deliveries for which `pick`, which may update them, answers true.
template<typename Predicate>
Touches GestureArbiter::State::select(Predicate pick)
{
    Touches picked;
    for (Delivery& delivery : deliveries) {
        if (!delivery.isFinished && pick(delivery))
            picked.push_back(delivery.touch);
    }
    return picked;
}

void GestureArbiter::State::cancelTakenTouches()
{
    const Touches cancelled = select([this](Delivery& delivery) {
        delivery.isFinished = delivery.touch->phase == TouchPhase::Cancelled
            || std::any_of(recognizers.begin(), recognizers.end(), [&](const GestureRecognizerPtr& recognizer) {
                   const Tracking& tracking = of(recognizer);
                   return tracking.isAdmitted && tracking.cancelsTouchesInView
                       && contains(tracking.history, delivery.touch);
               });
        return delivery.isFinished && delivery.hasBegun;
    });
    tellViews(cancelled, TouchPhase::Cancelled, &View::touchesCancelled);
}

void GestureArbiter::State::deliverToViews()
{
    // A touch that was held back begins where it came down, however far it has got since.
    std::vector<Point> trueLocations;
    const Touches begun = select([&](Delivery& delivery) {
        if (isHeldBack(delivery.touch, &Tracking::delaysTouchesBegan) || std::exchange(delivery.hasBegun, true))
            return false;
        trueLocations.push_back(std::exchange(delivery.touch->screenLocation, delivery.start));
        return true;
    });
    tellViews(begun, TouchPhase::Began, &View::touchesBegan);
    for (size_t i = 0; i < begun.size(); ++i)
        begun[i]->screenLocation = trueLocations[i];

    const Touches moved
        = select([](Delivery& delivery) { return delivery.hasBegun && std::exchange(delivery.hasMoved, false); });
    tellViews(moved, TouchPhase::Moved, &View::touchesMoved);

    const Touches ended = select([this](Delivery& delivery) {
        return delivery.isFinished = delivery.hasBegun && delivery.touch->phase == TouchPhase::Ended
            && !isHeldBack(delivery.touch, &Tracking::delaysTouchesEnded);
    });
    tellViews(ended, TouchPhase::Ended, &View::touchesEnded);

    std::erase_if(deliveries, [](const Delivery& delivery) { return delivery.isFinished; });
}

GestureArbiter::GestureArbiter()
    : m_state(std::make_shared<State>())
{
}

GestureArbiter::~GestureArbiter()
{
    for (const GestureRecognizerPtr& recognizer : std::exchange(m_state->recognizers, {}))
        State::retire(recognizer);
}

void GestureArbiter::dispatch(const Touches& touches)
{
    // An action may close the window, and so destroy the arbiter.
    if (const auto state = m_state; !touches.empty())
        state->dispatch(touches);
}

} // namespace lumora
