/*
 * Turns a layer's drawn tree into paint steps, working from front to back: what lies in front is
 * added first, and what no longer meets the list's uncovered region can be skipped. Below paint(),
 * the methods addPlaced(), addLayer(), addClipped() and addInside() call each other down the tree,
 * while the context gathers transforms, clips and tints. Drawings, pictures and shadows are kept
 * as rasters in the drawn state and used again in later frames. The drawn tree has to be up to
 * date beforehand, as its placements are taken as they are.
 */
#include "platform/ui/compositing/layer_painter.h"

#include "platform/base/clock.h"
#include "platform/ui/compositing/software_renderer.h"
#include "platform/ui/layers/layer_state.h"

#include <QPainter>

#include <cmath>

namespace lumora {

namespace {

constexpr float kBackdropBlurRadius = 20;
constexpr float kLargestPictureEnlargement = 4;
// Larger drawings are made coarser instead.
constexpr float kLongestDrawingSide = 8192;
constexpr float kMostDrawingPixels = 4096 * 4096;

QRectF boundsOf(const Layer& layer) { return layer.state().drawn.values.bounds.toQt().normalized(); }

// Half the shorter side is the limit: in bounds of 40 by 100 a radius of 30 becomes 20.
float cornerRadiusOf(const Layer& layer)
{
    const QRectF bounds = boundsOf(layer);
    return std::min(layer.state().drawn.values.cornerRadius, float(std::min(bounds.width(), bounds.height()) / 2));
}

// The way in which new content travels.
QPointF directionFrom(TransitionAnimation::Edge edge)
{
    switch (edge) {
    case TransitionAnimation::Edge::Left:
        return {1, 0};
    case TransitionAnimation::Edge::Right:
        return {-1, 0};
    case TransitionAnimation::Edge::Top:
        return {0, 1};
    case TransitionAnimation::Edge::Bottom:
        return {0, -1};
    }
    return {};
}

Raster drawContent(Layer& layer, const QRectF& area, float density)
{
    // Rounds up so that no content is cut off, but forgives 0.01 of a pixel: 100.004 gives 100 and
    // not 101.
    const auto pixelsFor = [&](double length) { return std::max(1, int(std::ceil(length * density - 0.01))); };
    QImage pixels(pixelsFor(area.width()), pixelsFor(area.height()), QImage::Format_ARGB32_Premultiplied);
    // An empty raster does not match the area in addDrawing(), so the next paint tries again.
    if (pixels.isNull())
        return {};
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(density, density);
    painter.translate(-area.topLeft());
    layer.draw(painter);
    painter.end();
    return {pixels, area, density};
}

} // namespace

// Starts below addLayer(), so the layer's own opacity and shadow are left out. addShadow() relies
// on that when it paints the content that casts the shadow; otherwise it would call itself without
// end.
DisplayList LayerPainter::paint(Layer& layer, const QTransform& toTarget, const QRect& target, const QRect& toPaint)
{
    QuadList list(toPaint);
    addClipped(list, layer, {toTarget, target});
    return list.takeSteps();
}

void LayerPainter::addPlaced(QuadList& list, const Placement& placement, const PaintContext& outer, quint64 version)
{
    if (!placement.layer || !list.uncovered().intersects(outer.pixelsTouchedBy(placement.reach)))
        return;
    // A changed area stays in place until the superlayer's next update, so one from an older
    // version would report the same change again. This comes before the test for visibility,
    // because a layer that has just been hidden changes the picture too.
    if (!m_sawChange && version > m_lastVersion)
        m_sawChange = list.uncovered().intersects(outer.pixelsTouchedBy(placement.changedArea));

    const Layer::State& state = placement.layer->state();
    // Zero means that the layer is seen edge-on or has been scaled to nothing.
    const double facing = placement.toSuperlayer.determinant();
    if (!state.drawn.isVisible || !std::isnormal(facing))
        return;
    PaintContext context = outer;
    context.transformBy(placement.toSuperlayer);
    for (const HalfPlane& plane : placement.frontmostPart)
        context.clipTo(plane);
    const Color tint = placement.tint;
    context.tint = {outer.tint.red * tint.red, outer.tint.green * tint.green, outer.tint.blue * tint.blue,
        outer.tint.alpha * tint.alpha};
    addLayer(list, *placement.layer, context);
}

void LayerPainter::addLayer(QuadList& list, Layer& layer, const PaintContext& context)
{
    const DrawnLayer& drawn = layer.state().drawn;
    const auto addWithShadow = [&](QuadList& target) {
        addClipped(target, layer, context);
        if (drawn.values.shadowOpacity > 0 && !layer.masksToBounds())
            addShadow(target, layer, context);
    };
    if (drawn.values.opacity >= 1)
        return addWithShadow(list);
    // Fades the layer as a whole. If two overlapping opaque sublayers were each painted at 0.5
    // instead, the one behind would show through the one in front.
    QuadList group(list.uncovered());
    addWithShadow(group);
    list.addGroup(group.takeSteps(), std::nullopt, drawn.values.opacity);
}

void LayerPainter::addClipped(QuadList& list, Layer& layer, const PaintContext& unclipped)
{
    const DrawnLayer& drawn = layer.state().drawn;
    PaintContext context = unclipped;
    if (layer.masksToBounds())
        context.clipTo(boundsOf(layer));
    // The content already carries the tint. A mask with the same alpha of 0.5 would bring it down
    // to 0.25.
    PaintContext maskContext = context;
    maskContext.tint = Color::white();

    const auto addMasked = [&](QuadList& target, const auto& addContent, const auto& addMask) {
        QuadList content(target.uncovered()), mask(target.uncovered() & context.pixelsTouchedBy(drawn.contentExtent));
        addContent(content);
        addMask(mask);
        target.addGroup(content.takeSteps(), mask.takeSteps(), 1);
    };
    const auto addSquare = [&](QuadList& target) {
        if (layer.state().animator.transition())
            addTransition(target, layer, context);
        else
            addInside(target, layer, context);
    };
    // The planes of the context can only cut along straight lines, so round corners need a white
    // box as a mask. A mask of the layer's own is then applied around this result.
    const auto addRounded = [&](QuadList& target) {
        if (layer.masksToBounds() && cornerRadiusOf(layer) > 0)
            addMasked(target, addSquare, [&](QuadList& mask) { addBox(mask, layer, maskContext, Color::white()); });
        else
            addSquare(target);
    };
    if (drawn.mask)
        addMasked(list, addRounded, [&](QuadList& mask) { addPlaced(mask, *drawn.mask, maskContext, drawn.version); });
    else
        addRounded(list);
}

void LayerPainter::addTransition(QuadList& list, Layer& layer, const PaintContext& context)
{
    using Kind = TransitionAnimation::Kind;
    const RunningAnimation& running = *layer.state().animator.transition();
    const auto [kind, edge] = std::get<TransitionAnimation>(running.description.effect);
    const float progress = running.progressAt(Clock::now());
    const QImage before = running.snapshot ? running.snapshot.pixels() : QImage();
    const QRectF bounds = boundsOf(layer);

    if (kind == Kind::Fade) {
        list.addImage(context, bounds, before, Color::white().withAlpha(1 - progress));
        // Fading both of two opaque pictures would let the background through half way.
        QuadList after(list.uncovered());
        addInside(after, layer, context);
        const bool isOpaque = layer.backgroundColor().alpha >= 1 || (layer.contents() && layer.contents().isOpaque());
        // Half way, the old picture at 0.5 over new content at 1 hides the background, while 0.5
        // for both would let a quarter of it through. Without an old picture the new content
        // simply fades in.
        return list.addGroup(after.takeSteps(), std::nullopt, isOpaque && !before.isNull() ? 1 : progress);
    }

    // Clips before it moves, so the bounds stay in place as a window. If both pictures travel from
    // the left, a width of 200 and a progress of 0.25 shift the old one by 50 and the new one by
    // -150, and their edges meet.
    const auto shifted = [&, direction = directionFrom(edge)](float fraction) {
        PaintContext moved = context;
        moved.clipTo(bounds);
        moved.transformBy(QTransform::fromTranslate(
            direction.x() * bounds.width() * fraction, direction.y() * bounds.height() * fraction));
        return moved;
    };
    if (kind != Kind::MoveIn)
        list.addImage(shifted(progress), bounds, before);
    addInside(list, layer, shifted(kind == Kind::Reveal ? 0 : progress - 1));
    // Added after the new content and so behind it, as the old picture stays put while it is
    // covered.
    if (kind == Kind::MoveIn)
        list.addImage(shifted(0), bounds, before);
}

void LayerPainter::addInside(QuadList& list, Layer& layer, const PaintContext& context)
{
    const Layer::State& state = layer.state();
    const DrawnLayer& drawn = state.drawn;
    // The border is added first and so lies over the sublayers, and the background comes after
    // everything that it must not hide.
    if (state.borderWidth > 0)
        addBox(list, layer, context, state.borderColor, state.borderWidth);
    for (size_t index = drawn.sublayers.size(); index-- > 0 && !list.uncovered().isEmpty();)
        addPlaced(list, drawn.sublayers[index], context, drawn.version);
    if (state.external)
        list.addExternal(context, boundsOf(layer), state.external);
    if (state.drawsContent)
        addDrawing(list, layer, context);
    if (state.contents)
        addPicture(list, layer, context);
    addBox(list, layer, context, drawn.values.backgroundColor);
    // Added last and so painted first: the blur takes in what is already behind the layer, and the
    // wash lies over it. The radius is in pixels, 40 at a density of 2.
    if (state.backdropWash) {
        list.addColor(context, boundsOf(layer), *state.backdropWash);
        m_blurredArea |= list.addBlur(context, boundsOf(layer), kBackdropBlurRadius * m_density);
    }
}

void LayerPainter::addDrawing(QuadList& list, Layer& layer, const PaintContext& context) const
{
    Layer::State& state = layer.state();
    // Without a drawing area of its own, the content is drawn for the model's bounds and stretched
    // to the presented ones. An animation of the bounds therefore does not draw it for every
    // frame.
    const QRectF area = state.drawingArea.value_or(state.model.bounds).toQt();
    const QRectF shown = state.drawingArea ? area : boundsOf(layer);
    if (area.isEmpty() || !list.uncovered().intersects(context.pixelsTouchedBy(shown)))
        return;

    // The lowest limit wins. A square of 8192 points could have a density of 1 by its sides but
    // only 0.5 by its number of pixels, and so gets 4096 by 4096.
    const float density = std::min({m_density, kLongestDrawingSide / float(std::max(area.width(), area.height())),
        std::sqrt(kMostDrawingPixels / float(area.width() * area.height()))});
    Raster& drawing = state.drawn.drawing;
    if (drawing.area != area || drawing.density != density)
        drawing = drawContent(layer, area, density);
    // The pixels are rounded up, and so reach a little further than the area.
    const QSizeF size(drawing.pixels.width() / density * shown.width() / area.width(),
        drawing.pixels.height() / density * shown.height() / area.height());
    // At a density of 2 a width of 10.3 takes 21 pixels, which are shown 10.5 wide and so are not
    // squeezed.
    list.addImage(context, {shown.topLeft(), size}, drawing.pixels);
}

void LayerPainter::addPicture(QuadList& list, Layer& layer, const PaintContext& context) const
{
    const Image& image = layer.state().contents;
    const QRectF area = pictureArea(layer);
    if (!list.uncovered().intersects(context.pixelsTouchedBy(area)))
        return;

    // A drawn picture is drawn anew for the size that it comes to rest at, if it keeps its proportions there.
    float density = m_density;
    const Size natural = image.size();
    const float wide = float(area.width()) / natural.width, high = float(area.height()) / natural.height;
    const bool isAtRest = layer.state().drawn.values.bounds == layer.bounds();
    if (image.isScalable() && !image.capInsets() && isAtRest && std::abs(wide - high) < 0.01f)
        density *= wide;
    // It also follows a transform that enlarges it, in steps so that a zoom does not draw it for every frame.
    if (context.toTarget.isAffine()) {
        const float enlargement = float(std::sqrt(std::abs(context.toTarget.determinant()))) / m_density;
        // An enlargement of 1.05 still counts as 1, while 1.5 gives 2 and 6 is held at 4.
        density *= std::clamp(std::ceil(enlargement - 0.1f), 1.f, kLargestPictureEnlargement);
    }
    Raster& picture = layer.state().drawn.picture;
    // While the bounds are animated the pixels at hand are stretched, and a scalable picture is
    // made anew only at rest.
    if (picture.pixels.isNull() || (image.isScalable() && isAtRest && picture.density != density))
        picture = {image.pixels(density), {}, density};

    if (const auto& insets = image.capInsets()) {
        const QMarginsF caps(insets->left, insets->top, insets->right, insets->bottom);
        // The caps are needed in pixels and in points. A picture 20 wide with 40 pixels turns a
        // cap of 5 into 10 pixels.
        list.addNinePatch(context, area, {picture.pixels, caps * (picture.pixels.width() / natural.width), caps});
    } else {
        list.addImage(context, area, picture.pixels);
    }
}

void LayerPainter::addBox(
    QuadList& list, const Layer& layer, const PaintContext& context, Color color, float borderWidth) const
{
    if (color.alpha <= 0)
        return;
    const float radius = std::max(0.f, cornerRadiusOf(layer));
    if (radius > 0 || borderWidth > 0)
        list.addNinePatch(context, boundsOf(layer), roundedBox(radius, borderWidth, m_density), color);
    else
        list.addColor(context, boundsOf(layer), color);
}

void LayerPainter::addShadow(QuadList& list, Layer& layer, const PaintContext& unshifted) const
{
    Layer::State& state = layer.state();
    DrawnLayer& drawn = state.drawn;
    PaintContext context = unshifted;
    context.transformBy(QTransform::fromTranslate(state.shadowOffset.width, state.shadowOffset.height));
    const Color color
        = state.shadowColor.withAlpha(state.shadowColor.alpha * std::min(1.f, drawn.values.shadowOpacity));
    const float radius = std::max(0.f, state.shadowRadius);
    const auto addForBox = [&](const QRectF& box, float cornerRadius, float alpha) {
        const float reach = shadowReach(radius);
        list.addNinePatch(context, box.adjusted(-reach, -reach, reach, reach), boxShadow(cornerRadius, radius),
            color.withAlpha(color.alpha * alpha));
    };

    const QPainterPath& path = state.shadowPath;
    QPainterPath box;
    box.addRect(path.boundingRect());
    // A plain rectangle is stretched from a small patch and needs no raster of its own size. The
    // paths are compared by their elements, so a rectangle that was put together differently takes
    // the slower way below.
    if (!path.isEmpty() && path == box)
        return addForBox(path.boundingRect(), 0, 1);
    if (path.isEmpty() && drawn.values.backgroundColor.alpha > 0)
        return addForBox(boundsOf(layer), std::max(0.f, cornerRadiusOf(layer)), drawn.values.backgroundColor.alpha);

    const QRectF shape = path.isEmpty() ? drawn.contentExtent : path.boundingRect();
    // The pixels stay until an update of the drawn tree drops them, as it does when the content
    // that casts the shadow changes.
    if (drawn.shadow.pixels.isNull() && !shape.isEmpty()) {
        drawn.shadow = shadowOfShape(shape, radius, [&](QPainter& painter) {
            if (!path.isEmpty())
                return painter.fillPath(path, Qt::white);
            const QRect target(0, 0, painter.device()->width(), painter.device()->height());
            QImage content(target.size(), QImage::Format_ARGB32_Premultiplied);
            content.fill(Qt::transparent);
            // A painter of its own keeps this apart from what the current one notes about changes
            // and blurs. The content is painted in device pixels, so drawing it through the
            // inverse transform puts each pixel back where it belongs.
            renderInSoftware(LayerPainter(m_density).paint(layer, painter.transform(), target, target), content);
            painter.drawImage(painter.transform().inverted().mapRect(QRectF(target)), content);
        });
    }
    list.addImage(context, drawn.shadow.area, drawn.shadow.pixels, color);
}

} // namespace lumora
