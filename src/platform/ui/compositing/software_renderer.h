// Paints display lists with the processor: for pictures of views, and for desktops that have no OpenGL.
#pragma once

#include "platform/graphics/image.h"
#include "platform/ui/compositing/display_list.h"

namespace lumora {

class Layer;

void renderInSoftware(const DisplayList&, QImage& target);

// Smaller than the picture, and meant to be stretched back over it.
QImage coarselyBlurred(const QImage&, float radius);

// The bounds of a layer as they are presented now, even if it is hidden. A scale of 0 means the screen's density.
Image renderLayerToImage(Layer&, float scale);

} // namespace lumora
