// The animatable properties of views and layers that transitions use.
#pragma once

#include "kits/animation/kivo/property.h"

namespace lumora {

const KIVOProperty& KIVOLayerPositionProperty();
const KIVOProperty& KIVOLayerTransformProperty();
const KIVOProperty& KIVOLayerShadowOpacityProperty();
const KIVOProperty& KIVOViewAlphaProperty();
const KIVOProperty& KIVOViewBackgroundColorProperty();
const KIVOProperty& KIVOViewTransformProperty();

} // namespace lumora
