// The footer below an issue's last cards. It names the next issue, over a strip in that colour.
#pragma once

#include "ui/components/labels/animated_labels.h"

namespace lumora {

class QELScrollViewFoldBottomBar final : public View {
public:
    using View::View;

    void setTitle(const QString&, Color highlightColor);
    const QELLabelAnimatedPtr& label() const { return m_label; }

    // Grows the strip from a thin line, at 0, until it covers the bar and its title, at 1.
    void switchAnimation(float progress);
    // Fills the bar with the strip, which then withdraws as the bar rises through its own height to the top edge.
    void drawOpen();

protected:
    void setup() override;

private:
    void setStripHeight(float);

    QELLabelAnimatedPtr m_label;
    ViewPtr m_strip;
};

} // namespace lumora
