// Decides whether a change to a layer is animated: by the surrounding animate(), implicitly, or not at all.
#pragma once

#include "platform/ui/layer_animation.h"

namespace lumora {

class Layer;

// Call it just before the model changes.
void animateChangeIfWanted(Layer&, LayerProperty);

} // namespace lumora
