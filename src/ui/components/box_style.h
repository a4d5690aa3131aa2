// The colours of a card's box, and of a box that shows a picture.
#pragma once

#include "platform/base/color.h"

namespace lumora {

struct QELArticleCPBoxStyle {
    std::optional<Color> borderColor;
    std::optional<Color> backgroundColor;
    std::optional<Color> cornerColor;
};

struct QELArticleCPImageBoxStyle : QELArticleCPBoxStyle {
    std::optional<Color> refreshButtonColor;
    std::optional<Color> activityIndicatorColor;
};

} // namespace lumora
