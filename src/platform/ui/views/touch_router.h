// Turns raw finger positions into touches: finds the view under each, counts taps, and hands them to their window.
#pragma once

#include "platform/ui/application.h"

namespace lumora {

// The view that takes input at a point of the main screen. Null where that view is in the middle of an animation
// that allows no interaction.
View* interactiveViewAt(Point screenLocation);

class TouchRouter final {
public:
    void send(TouchPhase, const std::vector<Finger>&);
    void cancelAll();

private:
    struct Tracked {
        TouchPtr touch;
        std::weak_ptr<Window> window;
        Point start;
    };

    std::optional<Tracked> begin(const Finger&);
    std::optional<Tracked> follow(TouchPhase, const Finger&);

    std::vector<Tracked> m_down;
    // The latest touch that ended where it began.
    std::optional<Touch> m_lastTap;
};

} // namespace lumora
