/*
 * Turns raw recognizer states into named calls on one weakly held delegate, for the gestures
 * picked by flags. The recognizers are made in setup(), so addRecognizersToView() has nothing to
 * add before it has run. Each one reports to a handler here, which picks the delegate's method by
 * state and passes it through safeCallDelegate(). Conflicts are settled in two ways: some
 * recognizers wait for others to fail, which is fixed when they are made, and the rest is decided
 * whenever the hub is asked whether two may run together.
 */
#include "screens/gallery/gesture_hub.h"

#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/view.h"
#include "ui/components/gesture_recognizers.h"

namespace lumora {

namespace {

using Delegate = TQGestureRecognizerDelegate;

// The one of four calls that belongs to a state of a lasting gesture, or null.
template<typename Call>
Call callForState(GestureState state, Call began, Call changed, Call ended, Call cancelled)
{
    // Any other state gives null, which safeCallDelegate() takes as nothing to report.
    switch (state) {
    case GestureState::Began:
        return began;
    case GestureState::Changed:
        return changed;
    case GestureState::Ended:
        return ended;
    case GestureState::Cancelled:
        return cancelled;
    default:
        return nullptr;
    }
}

} // namespace

TQGestureRecognizer::TQGestureRecognizer(Recognizers prioritized, TQGestureTypes types)
    : m_supportedTypes(types)
    , m_prioritizedRecognizers(std::move(prioritized))
{
}

void TQGestureRecognizer::setup()
{
    Object::setup();
    m_customRecognizers = createRecognizers();
}

TQGestureRecognizer::Recognizers TQGestureRecognizer::createRecognizers()
{
    Recognizers made;
    if (m_supportedTypes.testFlag(TQGestureType::Pinch))
        made.push_back(createPinchRecognizer());
    if (m_supportedTypes.testFlag(TQGestureType::Rotation))
        made.push_back(createRotationRecognizer());
    if (m_supportedTypes.testFlag(TQGestureType::DoubleTap))
        made.push_back(createDoubleTapRecognizer());
    // The tap must come last, because it waits for everything in the list made so far. With
    // DoubleTap and Tap, a single tap is held back until the double tap has failed; with Tap alone
    // the list is empty and it waits for nothing.
    if (m_supportedTypes.testFlag(TQGestureType::Tap))
        made.push_back(createTapRecognizerFailWithRecognizers(made));
    return made;
}

template<typename Recognizer, typename Handled>
std::shared_ptr<Recognizer> TQGestureRecognizer::createRecognizer(void (TQGestureRecognizer::*handler)(Handled&))
{
    const auto recognizer = make<Recognizer>();
    recognizer->setDelegate(weak(this));
    recognizer->setCancelsTouchesInView(false);
    // The closure belongs to the recognizer, so it takes a plain pointer; a shared one would let
    // the recognizer keep itself alive. Handled may be a base of Recognizer, as it is for both
    // taps.
    recognizer->addAction(lifetime(), [this, handler, sender = recognizer.get()] { (this->*handler)(*sender); });
    return recognizer;
}

GestureRecognizerPtr TQGestureRecognizer::createPinchRecognizer()
{
    const auto pinch = createRecognizer<PinchGestureRecognizer>(&TQGestureRecognizer::handlePinch);
    // Replaces the false set by createRecognizer(): a recognized pinch takes its touches away from
    // the view, while taps and rotations leave them there.
    pinch->setCancelsTouchesInView(true);
    requireGestureRecognizersToFail(*pinch, m_prioritizedRecognizers);
    return pinch;
}

GestureRecognizerPtr TQGestureRecognizer::createRotationRecognizer()
{
    return createRecognizer<RotationGestureRecognizer>(&TQGestureRecognizer::handleRotate);
}

GestureRecognizerPtr TQGestureRecognizer::createDoubleTapRecognizer()
{
    const auto doubleTap = createRecognizer<TapGestureRecognizer>(&TQGestureRecognizer::handleDoubleTap);
    doubleTap->setNumberOfTapsRequired(2);
    return doubleTap;
}

GestureRecognizerPtr TQGestureRecognizer::createTapRecognizerFailWithRecognizers(const Recognizers& others)
{
    const auto tap = createRecognizer<TapGestureRecognizer>(&TQGestureRecognizer::handleTap);
    requireGestureRecognizersToFail(*tap, others);
    return tap;
}

void TQGestureRecognizer::addRecognizersToView(View& view)
{
    for (const GestureRecognizerPtr& recognizer : m_customRecognizers)
        view.addGestureRecognizer(recognizer);
}

TQGestureRecognizer::Recognizers TQGestureRecognizer::allRecognizers() const
{
    Recognizers all = m_prioritizedRecognizers;
    all.insert(all.end(), m_customRecognizers.begin(), m_customRecognizers.end());
    return all;
}

template<typename Recognizer>
void TQGestureRecognizer::safeCallDelegate(void (Delegate::*call)(Recognizer&), Recognizer& recognizer)
{
    // The lock keeps the delegate alive until the call returns, even if the call drops the last
    // other reference to it.
    if (const auto delegate = m_delegate.lock(); delegate && call)
        std::invoke(call, *delegate, recognizer);
}

void TQGestureRecognizer::handlePinch(PinchGestureRecognizer& pinch)
{
    safeCallDelegate(callForState(pinch.state(), &Delegate::startPinch, &Delegate::pinch, &Delegate::endPinch,
                         &Delegate::cancelPinch),
        pinch);
}

void TQGestureRecognizer::handleRotate(RotationGestureRecognizer& rotation)
{
    safeCallDelegate(callForState(rotation.state(), &Delegate::startRotate, &Delegate::rotate, &Delegate::endRotate,
                         &Delegate::endRotate),
        rotation);
}

void TQGestureRecognizer::handlePan(GestureRecognizer& pan)
{
    safeCallDelegate(callForState(pan.state(), &Delegate::startPanVertical, &Delegate::panVertical,
                         &Delegate::endPanVertical, &Delegate::endPanVertical),
        pan);
}

void TQGestureRecognizer::handleTap(GestureRecognizer& tap)
{
    if (tap.state() == GestureState::Ended)
        safeCallDelegate(&Delegate::tapped, tap);
}

void TQGestureRecognizer::handleDoubleTap(GestureRecognizer& tap)
{
    if (tap.state() == GestureState::Ended)
        safeCallDelegate(&Delegate::doubleTapped, tap);
}

bool TQGestureRecognizer::gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& other)
{
    // Matched by identity, not by kind. The hub's own recognizers are not in this list, so it does
    // not stop a pinch and a rotation from running side by side.
    const bool isPrioritized
        = std::ranges::any_of(m_prioritizedRecognizers, [&](const auto& each) { return each.get() == &other; });
    return !isPrioritized && !isOwnedByAndEngulfedByWebView(other);
}

} // namespace lumora
