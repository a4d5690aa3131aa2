// Hands a window's touches to the recognizers and views under them, and decides which gestures win.
#pragma once

#include "platform/ui/touch.h"

namespace lumora {

class GestureArbiter {
public:
    GestureArbiter();
    ~GestureArbiter();

    // The touches that have just changed, all in the same phase. The window has set their view by hit testing.
    void dispatch(const Touches& touches);

private:
    struct State;
    const std::shared_ptr<State> m_state;
};

} // namespace lumora
