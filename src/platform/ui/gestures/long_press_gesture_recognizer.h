// Begins when a finger has rested for a while, and then follows it until it lifts.
#pragma once

#include "platform/ui/gesture_recognizer.h"

namespace lumora {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    LongPressGestureRecognizer();
    ~LongPressGestureRecognizer() override;

    // Half a second unless set.
    void setMinimumPressDuration(double seconds);
    // How far the finger may stray before the press has begun; 10 points unless set.
    void setAllowableMovement(float);

protected:
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void reset() override;

private:
    struct Press;
    const std::unique_ptr<Press> m_press;
};

} // namespace lumora
