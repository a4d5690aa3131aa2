/*
 * Paints a display list into a QImage, from the step furthest back to the frontmost. render()
 * clips each step, sets its opacity and passes it on by kind. A group comes back to render()
 * through renderApart(), with a picture of its own but still in the coordinates of the whole
 * target, which is what a Canvas origin is for. renderLayerToImage() makes the list from a layer
 * first, and changes the layer's state for as long as that takes.
 */
#include "platform/ui/compositing/software_renderer.h"

#include "platform/base/device.h"
#include "platform/graphics/shadow.h"
#include "platform/ui/compositing/layer_painter.h"
#include "platform/ui/layers/layer_state.h"

#include <QPainter>

#include <cmath>

namespace lumora {

namespace {

constexpr QRectF kUnitSquare(0, 0, 1, 1);

// A picture that stands for the part of the target that begins at `origin`.
struct Canvas {
    QImage& pixels;
    QPoint origin;
};

void render(const DisplayList&, Canvas);

QImage renderApart(const DisplayList& steps, const QRect& area)
{
    QImage pixels(area.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    render(steps, {pixels, area.topLeft()});
    return pixels;
}

QImage tinted(const QImage& image, Color color)
{
    // The alpha is left out here because render() has already set it as the painter's opacity.
    if (color.withAlpha(1) == Color::white())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < result.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (QRgb* pixel = line; pixel != line + result.width(); ++pixel) {
            *pixel = qRgba(int(qRed(*pixel) * color.red), int(qGreen(*pixel) * color.green),
                int(qBlue(*pixel) * color.blue), qAlpha(*pixel));
        }
    }
    return result;
}

void paintQuad(QPainter& painter, const DrawStep& step)
{
    const QImage image = step.external ? step.external->snapshot() : step.image;
    // Without a picture the step would be taken for a plain colour and fill its area.
    if (step.external && image.isNull())
        return;
    const QColor color = step.color.withAlpha(1).toQt();
    const QRect area = step.region.boundingRect();
    // The clip that render() has set cuts this bounding box back to the region.
    if (image.isNull() && step.hasHardEdges)
        return painter.fillRect(area, color);

    painter.setRenderHint(QPainter::Antialiasing, !step.hasHardEdges);
    if (image.isNull())
        return painter.fillPath(step.toTarget.map([] {
            QPainterPath square;
            square.addRect(kUnitSquare);
            return square;
        }()),
            color);

    // Only whole pixels of the picture are cut out, and only those are tinted.
    const QTransform toPixels = QTransform::fromScale(image.width(), image.height());
    // The hundredth taken off each side keeps a rounding error from pulling in the next row of
    // pixels. It can turn a very thin span inside out, which normalized() puts right. A span from
    // 10.499 to 12.501 cuts out pixels 10 to 12.
    const QRect source = toPixels.mapRect(step.source).adjusted(0.01, 0.01, -0.01, -0.01).normalized().toAlignedRect();
    QImage shown = tinted(source == image.rect() || source.isEmpty() ? image : image.copy(source), step.color);
    const QSize size = step.toTarget.mapRect(kUnitSquare).size().toSize().expandedTo({1, 1});
    // The painter's filter reads only neighbouring pixels and would skip some when shrinking to
    // less than half, so the picture is scaled down smoothly beforehand.
    if (step.toTarget.type() <= QTransform::TxScale && shown.width() > 2 * size.width())
        shown = shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The picture is brought onto the unit square, then into the target. Passing true keeps the
    // shift to the canvas origin that render() has set.
    painter.setTransform(QTransform::fromScale(1.0 / shown.width(), 1.0 / shown.height()) * step.toTarget, true);
    painter.drawImage(QRectF(shown.rect()), shown);
}

void paintGroup(QPainter& painter, const DrawStep& step)
{
    const QRect area = step.region.boundingRect();
    // Overlapping steps are painted together at their own strength here, so that the group's
    // opacity fades the result just once.
    QImage content = renderApart(step.content, area);
    if (step.mask) {
        QPainter masking(&content);
        // DestinationIn keeps the content as far as the mask has alpha, and ignores the mask's
        // colours.
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.drawImage(0, 0, renderApart(*step.mask, area));
    }
    painter.drawImage(area, content);
}

void paintBlur(QPainter& painter, const DrawStep& step, Canvas canvas)
{
    // The canvas already holds what is behind the blur, as those steps came earlier in the list.
    const QImage behind = canvas.pixels.copy(step.blurredArea.translated(-canvas.origin));
    painter.drawImage(step.blurredArea, coarselyBlurred(behind, step.blurRadius));
}

void render(const DisplayList& steps, Canvas canvas)
{
    QPainter painter(&canvas.pixels);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(-canvas.origin);
    for (const DrawStep& step : steps) {
        // Clip, opacity, transform and smoothing of one step must not reach the next.
        painter.save();
        painter.setClipRegion(step.region);
        if (!step.clip.empty()) {
            QPainterPath outline;
            outline.addPolygon(step.clippedOutline(step.region.boundingRect()));
            painter.setClipPath(outline, Qt::IntersectClip);
        }
        painter.setOpacity(step.color.alpha);
        switch (step.kind) {
        case DrawStep::Kind::Quad:
            paintQuad(painter, step);
            break;
        case DrawStep::Kind::Group:
            paintGroup(painter, step);
            break;
        case DrawStep::Kind::Blur:
            paintBlur(painter, step, canvas);
            break;
        }
        painter.restore();
    }
}

} // namespace

QImage coarselyBlurred(const QImage& picture, float radius)
{
    // A radius of 20 becomes 5 on a picture a quarter as wide and high, which is far less work.
    constexpr int kCoarseness = 4;
    const QImage coarse = picture.scaled(
        (picture.size() / kCoarseness).expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return blurred(coarse, radius / kCoarseness);
}

void renderInSoftware(const DisplayList& steps, QImage& target) { render(steps, {target, {}}); }

Image renderLayerToImage(Layer& layer, float scale)
{
    scale = scale > 0 ? scale : Device::pixelDensity();
    Layer::State& state = layer.state();
    // The layer's own hiding and opacity would spoil its picture, so they are set aside until the
    // steps are made.
    const bool wasHidden = std::exchange(state.isHidden, false);
    const float opacity = std::exchange(state.model.opacity, 1);
    state.markChanged();
    updateDrawnTree(layer);

    const Rect bounds = state.drawn.values.bounds;
    const QRect target({}, (bounds.size() * scale).toQt().toSize());
    // Qt applies the translation before the scale here, so the corner of the bounds lands on pixel
    // 0, 0.
    const QTransform toTarget = QTransform::fromScale(scale, scale).translate(-bounds.x, -bounds.y);
    const DisplayList steps = LayerPainter(scale).paint(layer, toTarget, target, target);

    state.isHidden = wasHidden;
    state.model.opacity = opacity;
    // The drawn tree still holds the values set for the picture, so the layer is marked again for
    // the restored ones to be taken over.
    state.markChanged();
    return target.isEmpty() ? Image() : Image(renderApart(steps, target), scale);
}

} // namespace lumora
