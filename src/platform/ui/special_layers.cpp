/*
 * Implements layers that draw a path, repeat their sublayers, sweep a shine over a content layer
 * or blur what lies behind them. The shape layer paints for itself, and tells its state how large
 * an area the drawing needs. The replicator and blur layers paint nothing here: they write values
 * into the shared layer state and, for later changes, mark it as changed. The shimmer layer
 * rebuilds an animated mask whenever its content, settings or size change.
 */
#include "platform/ui/special_layers.h"

#include "platform/ui/layers/layer_state.h"

#include <QPainter>

#include <cmath>

namespace lumora {

void ShapeLayer::setPath(const QPainterPath& path)
{
    m_path = path;
    shapeDidChange();
}

void ShapeLayer::setFillColor(Color color)
{
    m_fillColor = color;
    shapeDidChange();
}

void ShapeLayer::setStrokeColor(Color color)
{
    m_strokeColor = color;
    m_pen.setColor(color.toQt());
    shapeDidChange();
}

void ShapeLayer::setLineWidth(float width)
{
    m_pen.setWidthF(width);
    shapeDidChange();
}

void ShapeLayer::shapeDidChange()
{
    // A sharp mitred corner sticks out further than half the line width, so the area grows by
    // width times miter limit on all sides: a width of 3 and a limit of 2 add 6 points. A clear
    // stroke adds nothing.
    const float reach = m_strokeColor.alpha > 0 ? lineWidth() * float(m_pen.miterLimit()) : 0;
    state().drawingArea = Rect::fromQt(m_path.boundingRect()).insetBy(-reach, -reach).integral();
    setNeedsDisplay();
}

void ShapeLayer::draw(QPainter& painter)
{
    painter.fillPath(m_path, m_fillColor.toQt());
    // The width is checked because Qt draws a pen of width 0 as a line one pixel wide, not as no
    // line.
    if (m_strokeColor.alpha > 0 && lineWidth() > 0)
        painter.strokePath(m_path, m_pen);
}

int ReplicatorLayer::instanceCount() const { return state().replication.count; }

void ReplicatorLayer::setInstanceCount(int count)
{
    state().replication.count = count;
    state().markChanged();
}

Transform3D ReplicatorLayer::instanceTransform() const { return state().replication.transform; }

void ReplicatorLayer::setInstanceTransform(const Transform3D& transform)
{
    // std::exchange stores the new value and returns the old one, so setting an equal transform
    // marks nothing.
    if (std::exchange(state().replication.transform, transform) != transform)
        state().markChanged();
}

Color ReplicatorLayer::instanceColorOffset() const { return state().replication.colorOffset; }

void ReplicatorLayer::setInstanceColorOffset(Color offset)
{
    if (std::exchange(state().replication.colorOffset, offset) != offset)
        state().markChanged();
}

bool ReplicatorLayer::preservesDepth() const { return state().replication.preservesDepth; }

void ReplicatorLayer::setPreservesDepth(bool preserves)
{
    state().replication.preservesDepth = preserves;
    state().markChanged();
}

void ShimmerLayer::setContentLayer(LayerPtr content)
{
    if (m_content)
        m_content->removeFromSuperlayer();
    m_content = std::move(content);
    addSublayer(m_content);
    setNeedsLayout();
    updateShine();
}

void ShimmerLayer::setShimmering(bool shimmering)
{
    if (std::exchange(m_isShimmering, shimmering) != shimmering)
        updateShine();
}

void ShimmerLayer::setShimmeringOpacity(float opacity)
{
    if (std::exchange(m_shimmeringOpacity, opacity) != opacity)
        updateShine();
}

void ShimmerLayer::layoutSublayers()
{
    if (m_content)
        withoutAnimation([&] { m_content->setFrame(bounds()); });
    // Rebuilding the mask starts the sweep from the beginning, so a layout pass that leaves the
    // size alone must not do it.
    if (m_sweptSize != bounds().size())
        updateShine();
}

// The mask is three times as wide as the content, with the shine in its middle third, and slides across.
void ShimmerLayer::updateShine()
{
    constexpr float kPointsPerSecond = 230;
    constexpr int kGradientPixels = 192;

    if (!m_content)
        return;
    // Noted even when no shine is shown, or each later layout pass would come back here.
    m_sweptSize = bounds().size();
    if (!m_isShimmering || m_sweptSize.isEmpty())
        return m_content->setMask(nullptr);

    QLinearGradient gradient(0, 0, kGradientPixels, 0);
    const QColor dimmed = Color::white().withAlpha(m_shimmeringOpacity).toQt();
    // The shine rises from pixel 64 to its peak at 96 and falls until 128. Beyond the outer stops
    // the gradient keeps the dimmed colour.
    gradient.setStops({{1 / 3., dimmed}, {0.5, Qt::white}, {2 / 3., dimmed}});
    const auto paint = [&](QPainter& painter) { painter.fillRect(0, 0, kGradientPixels, 1, gradient); };

    const auto shine = make<Layer>();
    const auto [width, height] = m_sweptSize;
    // For a width of 100 the mask starts at -200 to 100, with the shine at -100 to 0, just left of
    // the content. Moved by 200 it covers 0 to 300, with the shine at 100 to 200, just past the
    // right edge. Both ends show the content evenly dimmed, so the repeat has no visible jump. One
    // sweep takes 200 / 230, about 0.87 seconds.
    shine->setFrame({-2 * width, 0, 3 * width, height});
    shine->setContents(Image::draw({kGradientPixels, 1}, paint, Opacity::Transparent, 1));
    const Point start = shine->position();
    shine->addAnimation({.effect = BasicAnimation{LayerProperty::Position, start, start + Point{2 * width, 0}},
        .duration = 2 * width / kPointsPerSecond,
        .repeatCount = INFINITY});
    m_content->setMask(shine);
}

BlurLayer::BlurLayer(Style style)
{
    state().backdropWash = style == Style::ExtraLight ? Color::gray(0.97f, 0.8f)
        : style == Style::Light                       ? Color::gray(1, 0.3f)
                                                      : Color::gray(0.11f, 0.73f);
}

} // namespace lumora
