// How a popped screen leaves.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

// The view tips over and falls out of the window. With a shade, what it uncovers brightens meanwhile.
enum class PopShade { Without, With };
void animatePop(View&, PopShade, Task onDone);

} // namespace lumora
