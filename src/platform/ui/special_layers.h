// Layers that show something other than a picture. To back a view with one: `View(frame, make<ShapeLayer>())`.
#pragma once

#include "platform/ui/layer.h"

#include <QPen>

namespace lumora {

// Fills and strokes a path, which may reach outside the bounds. The fill rule is the path's own, even-odd unless set.
class ShapeLayer : public Layer {
public:
    const QPainterPath& path() const { return m_path; }
    void setPath(const QPainterPath&);
    Color fillColor() const { return m_fillColor; }
    void setFillColor(Color);
    Color strokeColor() const { return m_strokeColor; }
    void setStrokeColor(Color);
    float lineWidth() const { return float(m_pen.widthF()); }
    void setLineWidth(float);

    void draw(QPainter&) override;

private:
    void shapeDidChange();

    QPainterPath m_path;
    Color m_fillColor = Color::black();
    Color m_strokeColor;
    QPen m_pen{Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
};

// Shows its sublayers several times, live. Each copy is the one before it under the instance transform, which acts
// about the anchor point. Only the first copy takes touches. Changes to these values never animate.
class ReplicatorLayer : public Layer {
public:
    int instanceCount() const;
    virtual void setInstanceCount(int);
    Transform3D instanceTransform() const;
    void setInstanceTransform(const Transform3D&);
    // Copy k is multiplied by white plus k times this, component by component.
    Color instanceColorOffset() const;
    void setInstanceColorOffset(Color);
    // The copies then share the space of the superlayer, with its perspective, and where two cross only the nearer
    // one shows.
    bool preservesDepth() const;
    void setPreservesDepth(bool);
};

// Sweeps a shine over its content layer.
class ShimmerLayer : public Layer {
public:
    // It becomes a sublayer, and is kept as large as the bounds.
    const LayerPtr& contentLayer() const { return m_content; }
    void setContentLayer(LayerPtr);
    bool isShimmering() const { return m_isShimmering; }
    void setShimmering(bool);
    // The content's opacity outside the shine.
    float shimmeringOpacity() const { return m_shimmeringOpacity; }
    void setShimmeringOpacity(float);

    void layoutSublayers() override;

private:
    void updateShine();

    LayerPtr m_content;
    bool m_isShimmering = false;
    float m_shimmeringOpacity = 0.5f;
    Size m_sweptSize;
};

// Frosted glass: whatever lies behind the bounds, blurred, under a wash of colour.
class BlurLayer : public Layer {
public:
    enum class Style { ExtraLight = 0, Light = 1, Dark = 2 };

    explicit BlurLayer(Style = Style::ExtraLight);
};

} // namespace lumora
