// The two thin bars that show how far a scroll view has come. They appear as it moves and fade when it rests.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/scrolling/scroll_physics.h"
#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

class ScrollIndicators final {
public:
    explicit ScrollIndicators(ScrollView& view)
        : m_view(view)
    {
    }

    bool showsHorizontal = true;
    bool showsVertical = true;
    Insets insets;
    ScrollIndicatorStyle style = ScrollIndicatorStyle::Default;

    void show();
    void hideSoon();
    // After the offset or the range has changed.
    void follow();

private:
    void place(ScrollAxis);

    ScrollView& m_view;
    LayerPtr m_bars[2];
    bool m_isShown = false;
    Timer m_hideTimer;
};

} // namespace lumora
