// What a recognizer and the arbiter share about the gesture under way. Only those two include this.
#pragma once

#include "platform/reactive/subject.h"
#include "platform/ui/gesture_recognizer.h"

namespace lumora {

struct GestureRecognizer::Tracking {
    View* view = nullptr;
    std::weak_ptr<GestureRecognizerDelegate> delegate;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail;
    Subject<Unit> actions;
    bool isEnabled = true;
    bool cancelsTouchesInView = true;
    bool delaysTouchesBegan = false;
    bool delaysTouchesEnded = false;

    // The state is what the recognizer claims. Nobody hears of it until the arbiter has admitted the gesture.
    GestureState state = GestureState::Possible;
    bool isAdmitted = false;
    bool owesBegan = false;
    bool owesAction = false;
    bool waitsForMoreTouches = false;
    Touches touches;
    // The touches of this gesture that have lifted too, by which its rivals are known.
    Touches history;
    Point lastScreenLocation;
    // Set while an arbiter follows the recognizer.
    Task wakeArbiter;

    bool isUnderWay() const { return state == GestureState::Began || state == GestureState::Changed; }
    bool takesTouches() const { return state == GestureState::Possible || isUnderWay(); }
    bool wantsAdmission() const { return !isAdmitted && (isUnderWay() || state == GestureState::Ended); }
    bool isUndecided() const { return !isAdmitted && state != GestureState::Failed; }
    Point screenLocation() const;
    void giveUp();
    void wake() const;
};

} // namespace lumora
