// Views that cast a shadow.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

// Gives a layer the soft shadow of a screen that lies over another, in the shape of its present bounds.
void castScreenShadow(Layer&);

class QELShadowView final : public View {
public:
    using View::View;

    // Whether the shadow's shape follows the bounds at every layout.
    bool autoAdjustShadowPath = true;

    void updateShadowPath();
    void layoutSubviews() override;

protected:
    void setup() override;
};

// Only holds the settings of a shadow.
class QELAsyncShadowView final : public View {
public:
    using View::View;

    float shadowOpacity = 0;
    float shadowRadius = 0;
    float shadowFrame = 0;
    Size shadowOffset;
};

} // namespace lumora
