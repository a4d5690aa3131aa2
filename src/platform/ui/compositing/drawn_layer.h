// The drawn tree: each layer as it was last presented, in its own coordinates.
//
// Nothing in it depends on where a layer's ancestors are, so an update visits only what changed and the way down to it.
// Scrolling a view touches that one layer, however much it holds.
#pragma once

#include "platform/ui/compositing/half_plane.h"
#include "platform/ui/layers/layer_values.h"

#include <QImage>

namespace lumora {

class Layer;

// One appearance of a sublayer. A replicator has several for each. All areas are in the superlayer's bounds.
struct Placement {
    // Null once the layer has been removed.
    Layer* layer = nullptr;
    QTransform toSuperlayer;
    // What it covers, or did until the latest update.
    QRectF reach;
    // Where the layer itself differs from before, leaving out changes further down.
    QRectF changedArea;
    float depth = 0;
    Color tint = Color::white();
    // Where no other copy is in front of it, in its own bounds.
    std::vector<HalfPlane> frontmostPart;
};

// Pixels that are kept from frame to frame, with what they were made for.
struct Raster {
    QImage pixels;
    QRectF area;
    float density = 0;
};

struct DrawnLayer {
    LayerValues values;
    bool isVisible = false;
    // All that the layer and its sublayers paint, without and with its shadow.
    QRectF contentExtent;
    QRectF extent;
    // Back to front.
    std::vector<Placement> sublayers;
    std::optional<Placement> mask;
    // When those two were last worked out; see drawnTreeVersion().
    quint64 version = 0;

    // What the superlayer has not taken note of yet.
    bool hasChanged = true;
    QRectF damage;
    QRectF vacatedArea;
    // What the superlayer noted last time.
    QTransform toSuperlayer;
    QRectF areaInSuperlayer;
    float depth = 0;

    Raster picture;
    Raster drawing;
    Raster shadow;

    // For a sublayer or mask that is being removed.
    void forget(Layer&);
};

// Brings a layer and everything inside it up to date with the models and the clock.
void updateDrawnTree(Layer& root);
// Counts those updates.
quint64 drawnTreeVersion();

// Where a layer's picture lies in its presented bounds.
QRectF pictureArea(const Layer&);
// How far beyond its shape a shadow of that radius shows.
inline float shadowReach(float radius) { return 2 * radius; }

} // namespace lumora
