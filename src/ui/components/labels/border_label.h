// A label whose text keeps a distance from its edges. The insets play no part in sizing.
#pragma once

#include "platform/ui/controls/label.h"

namespace lumora {

class UIBorderLabel final : public Label {
public:
    using Label::Label;

    float topInset = 0;
    float leftInset = 0;
    float bottomInset = 0;
    float rightInset = 0;

    void drawTextInRect(QPainter& painter, const Rect& rect) override
    {
        Label::drawTextInRect(painter, rect.insetBy({topInset, leftInset, bottomInset, rightInset}));
    }
};

} // namespace lumora
