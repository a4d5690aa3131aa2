// The strip along the top of the screen, with the time of day. A tap on it scrolls to the top.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class StatusStrip final : public View {
public:
    static constexpr float kHeight = 20;

    // As wide as the screen, at its top.
    StatusStrip();
    ~StatusStrip() override;

    // Black unless set.
    void setContentColor(Color);
    // Sends at each tap. Whoever shows the strip answers with ScrollView::scrollToTopWithin().
    Signal<Unit> taps() const;

    void didMoveToWindow() override;

protected:
    void setup() override;

private:
    struct Strip;
    const std::unique_ptr<Strip> m_strip;
};

} // namespace lumora
