// The strip along the top of the screen, with the time of day. It follows the application's status bar state.
// A tap on it scrolls the frontmost scroll view that has scrollsToTop() to its top.
#pragma once

#include "platform/ui/window.h"

namespace lumora {

// A window of its own above the app's, shown from the start: `auto strip = make<StatusStrip>();`
class StatusStrip final : public Window {
public:
    StatusStrip();
    ~StatusStrip() override;

    View* hitTest(Point) override;

protected:
    void setup() override;

private:
    struct Strip;
    const std::unique_ptr<Strip> m_strip;
};

} // namespace lumora
