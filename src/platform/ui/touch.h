// A finger on the screen, or the mouse standing in for one.
#pragma once

#include "platform/base/geometry.h"

#include <memory>
#include <vector>

namespace lumora {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One object follows a finger from down to up.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point screenLocation;
    Point previousScreenLocation;
    // See Clock::now().
    double timestamp = 0;
    int tapCount = 1;
    // The view that was hit when the finger came down.
    std::weak_ptr<View> view;

    // Null stands for the screen.
    Point locationInView(const View*) const;
    Point previousLocationInView(const View*) const;
};

using TouchPtr = std::shared_ptr<Touch>;
using Touches = std::vector<TouchPtr>;

// A turn of the wheel or a stroke on the trackpad.
struct WheelEvent {
    enum class Phase { Notch, Began, Changed, Momentum, Ended };

    Point screenLocation;
    // How far the content offset should move, in points.
    Point delta;
    Phase phase = Phase::Notch;
    double timestamp = 0;
};

} // namespace lumora
