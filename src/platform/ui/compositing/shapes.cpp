/*
 * Draws white pictures of rounded boxes, borders and shadows, with just enough pixels for the
 * corners and a few to stretch between them. roundedBox() and boxShadow() share one cache, whose
 * keys begin with 0 or 1 to keep the two apart. shadowOfShape() paints its shape anew on each
 * call, turns it white and blurs it.
 */
#include "platform/ui/compositing/shapes.h"

#include "platform/base/never_destroyed.h"
#include "platform/graphics/shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>

namespace lumora {

namespace {

// A radius that is being animated leaves a picture behind for every frame.
constexpr size_t kMaximumCachedShapes = 128;
// The row and column between the caps. There are several, so that filtering finds nothing else beside the middle one.
constexpr int kMiddlePixels = 3;

struct ShapeCache {
    std::map<std::array<float, 4>, NinePatch> shapes;
};

NinePatch cached(const std::array<float, 4>& key, const std::function<NinePatch()>& make)
{
    auto& shapes = neverDestroyed<ShapeCache>().shapes;
    if (const auto found = shapes.find(key); found != shapes.end())
        return found->second;
    // Pictures are handed out by value, so those in use outlive the emptied cache.
    if (shapes.size() >= kMaximumCachedShapes)
        shapes.clear();
    return shapes[key] = make();
}

QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The memory of a new QImage is not cleared by itself.
    image.fill(Qt::transparent);
    return image;
}

QImage squareWithPath(int side, const QPainterPath& path)
{
    QImage image = blankImage({side, side});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::white);
    return image;
}

NinePatch withEqualCaps(QImage pixels, int cap, float density)
{
    const QMarginsF caps(cap, cap, cap, cap);
    return {std::move(pixels), caps, caps / density};
}

} // namespace

NinePatch roundedBox(float cornerRadius, float borderWidth, float density)
{
    return cached({0, cornerRadius, borderWidth, density}, [&] {
        const double radius = cornerRadius * density;
        // A border of 0.2 points at density 2 would round to 0 pixels, so it is raised to 1.
        const double border = borderWidth > 0 ? std::max(1.f, std::round(borderWidth * density)) : 0;
        // A radius of 8 points at density 2 needs caps of 16 pixels and a side of 35.
        const int cap = int(std::ceil(std::max(radius, border)));
        const int side = 2 * cap + kMiddlePixels;
        const QRectF box(0, 0, side, side);
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        // A QPainterPath fills by the odd-even rule unless told otherwise, so the second box cuts
        // a hole and leaves the border.
        if (const double inner = std::max(0.0, radius - border); border > 0)
            path.addRoundedRect(box.adjusted(border, border, -border, -border), inner, inner);
        NinePatch patch = withEqualCaps(squareWithPath(side, path), cap, density);
        patch.hasMiddle = border == 0;
        return patch;
    });
}

NinePatch boxShadow(float cornerRadius, float shadowRadius)
{
    return cached({1, cornerRadius, shadowRadius}, [&] {
        const double reach = shadowReach(shadowRadius);
        // The blur spreads from the edge both outwards and inwards. With a reach of 10 and a
        // corner of 6, nothing changes along the edge beyond 26 pixels.
        const int cap = int(std::ceil(2 * reach + cornerRadius));
        const int side = 2 * cap + kMiddlePixels;
        QPainterPath path;
        path.addRoundedRect(reach, reach, side - 2 * reach, side - 2 * reach, cornerRadius, cornerRadius);
        return withEqualCaps(blurred(squareWithPath(side, path), float(reach)), cap, 1);
    });
}

Raster shadowOfShape(const QRectF& shape, float shadowRadius, const std::function<void(QPainter&)>& paint)
{
    // A wide blur hides how coarse its picture is.
    constexpr float kPixelsPerRadius = 2, kLongestSide = 1024;
    const float reach = shadowReach(shadowRadius);
    const QRectF area = shape.adjusted(-reach, -reach, reach, reach);
    // A radius of 10 gives 0.2 pixels per point. The lower bound of 0.01 keeps a radius of 0 from
    // dividing by zero.
    const float density = std::min({2.f, kPixelsPerRadius / std::max(shadowRadius, 0.01f),
        kLongestSide / float(std::max(area.width(), area.height()))});

    QImage pixels = blankImage((area.size() * density).toSize().expandedTo({1, 1}));
    QPainter painter(&pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The picture's size was rounded, so the scale is taken from it and not from the density. The
    // area then fills it exactly.
    painter.scale(pixels.width() / area.width(), pixels.height() / area.height());
    painter.translate(-area.topLeft());
    paint(painter);
    // SourceIn keeps the coverage that was painted and replaces its colours with white.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(area, Qt::white);
    painter.end();
    return {blurred(pixels, reach * density), area, density};
}

} // namespace lumora
