// Reads, sets and animates a layer as a quadrilateral in its superlayer. Main thread only.
//
// Reading and animating need the anchor point at (0, 0) and throw otherwise; setting moves it there.
#pragma once

#include "kits/geometry/quad.h"
#include "platform/ui/layer.h"

namespace lumora {

HXKQuad quadrilateral(const Layer&);
// Sets the transform. The zero quadrilateral and invalid ones are ignored.
void setQuadrilateral(Layer&, const HXKQuad&);

HXKQuad convertHXKQuadFromLayer(const Layer&, const HXKQuad&, const Layer* other);
HXKQuad convertHXKQuadToLayer(const Layer&, const HXKQuad&, const Layer* other);

struct HXKQuadAnimation {
    // How many transforms are worked out beforehand. The last lies one step before the end.
    unsigned numberOfFrames = 60;
    double duration = 0.25;
    double delay = 0;
    std::function<double(double)> ease = [](double progress) { return progress; };
    AnimationCompletion onComplete = {};
};

// It holds its last value until it is removed.
LayerAnimation animationBetweenQuadrilaterals(
    const HXKQuad& from, const HXKQuad& to, Size layerSize, Point layerPosition, const HXKQuadAnimation&);

// The layer's own quadrilateral becomes `to` once the delay is over.
void animateFromQuadrilateral(
    Layer&, const HXKQuad& from, const HXKQuad& to, const QString& key, const HXKQuadAnimation&);
void animateFromPresentedStateToQuadrilateral(Layer&, const HXKQuad& to, const QString& key, const HXKQuadAnimation&);

} // namespace lumora
