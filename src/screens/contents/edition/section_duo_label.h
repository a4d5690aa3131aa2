// A one-line title that hands over from one text to the next sideways: leftwards, unless `changeDirection` is set.
#pragma once

#include "ui/components/labels/animated_labels.h"

namespace lumora {

class QELSectionDuoLabel final : public QELDuoLabel {
public:
    // The labels keep the frames that they are given.
    QELSectionDuoLabel(QELLabelAnimatedPtr label1, QELLabelAnimatedPtr label2)
        : QELDuoLabel(std::move(label1), std::move(label2))
    {
        changeDirection = false;
    }

protected:
    void placeLabels(float out, float in, bool isReversed) override
    {
        if (isReversed) {
            label1()->moveOutRight(out);
            label2()->moveInLeft(in);
        } else {
            label1()->moveOutLeft(out);
            label2()->moveInRight(in);
        }
    }
    void fitActiveLabel() override {}
};

} // namespace lumora
