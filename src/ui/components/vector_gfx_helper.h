// Icons that are drawn from paths, in any colour and at any size.
#pragma once

#include "platform/ui/controls/button.h"

#include <map>

namespace lumora {

enum class VectorElement { RefreshButton = 0 };

class QELVectorGfxHelper final {
public:
    static void setImagesOnButton(Button&, VectorElement, const std::map<ControlState, Color>& colors, Size);
    static Image imageForVectorElement(VectorElement, Color, Size);
    static Image refreshButtonImageWithColor(Color, Size);
};

} // namespace lumora
