// A bubble around a content view, shown over a dimming overlay. A tap on the overlay dismisses it.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class QELPopoverView final : public View {
public:
    // The bubble follows later changes of the content's height.
    explicit QELPopoverView(ViewPtr contentView);

    const ViewPtr& contentView() const { return m_contentView; }
    const ViewPtr& overlayView() const { return m_overlayView; }

    // Points up at `rect`, which is in the coordinates of `view`. It may be presented any number of times.
    void presentPopoverFromRect(const Rect& rect, View& view, bool animated);
    void hideOverlay();
    // It stays in its superview, shrunk and transparent.
    void hidePopover();

    void subviewDidResize(View&) override;

protected:
    void setup() override;

private:
    const ViewPtr m_contentView;
    ViewPtr m_overlayView;
    int m_presentations = 0;
};

} // namespace lumora
