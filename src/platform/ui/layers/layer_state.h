// All that a layer knows. Only the platform layer includes this.
#pragma once

#include "platform/ui/compositing/drawn_layer.h"
#include "platform/ui/layer.h"
#include "platform/ui/layers/layer_animator.h"

namespace lumora {

// Pixels that something else keeps up to date, such as a web page.
class ExternalContent {
public:
    virtual ~ExternalContent() = default;

    virtual QSize pixelSize() const = 0;
    // A copy of what it shows now; null when there is none.
    virtual QImage snapshot() = 0;
};

struct Replication {
    int count = 1;
    Transform3D transform;
    Color colorOffset;
    bool preservesDepth = false;
};

struct Layer::State {
    explicit State(Layer& layer)
        : animator(layer)
    {
    }

    // Has the layer composited anew.
    void markChanged();
    // The same for something inside it.
    void markNeedsUpdate();
    bool isOnScreen() const;
    // Whether it is on a screen, with neither it nor an ancestor hidden or fully transparent.
    bool isShown() const;

    View* view = nullptr;
    // The superlayer, or the layer that this one masks.
    Layer* owner = nullptr;
    std::vector<LayerPtr> sublayers;
    LayerPtr mask;
    bool isScreenRoot = false;
    QString name;

    LayerValues model;
    // The frame as it was set, for as long as it holds. Deriving it from the position would round it.
    std::optional<Rect> givenFrame;
    bool isHidden = false;
    bool masksToBounds = false;
    float borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    float shadowRadius = 3;
    Size shadowOffset{0, -3};
    QPainterPath shadowPath;

    Image contents;
    ContentMode contentMode = ContentMode::ScaleToFill;
    bool drawsContent = false;
    // What draw() paints, when that is not the bounds.
    std::optional<Rect> drawingArea;
    std::shared_ptr<ExternalContent> external;
    // When set, what lies behind the layer is blurred and then covered with this.
    std::optional<Color> backdropWash;
    Replication replication;

    LayerAnimator animator;
    // One bit for each LayerProperty.
    unsigned unanimatedProperties = 0;
    quint64 commitWhenAdded = 0;

    bool needsLayout = true;
    bool sublayersNeedLayout = false;
    bool isChanged = true;
    bool needsUpdate = true;
    DrawnLayer drawn;
};

} // namespace lumora
