/*
 * Turns paths in the unit square into images, taken through a cache. A button gets an image for
 * each control state in the map, and the switch picks the icon. The icon's method gives the cache
 * a key and a closure that can draw it.
 */
#include "ui/components/vector_gfx_helper.h"

#include "ui/components/image_cache.h"

#include <QPainter>

namespace lumora {

namespace {

// Two circular arrows in the unit square.
QPainterPath refreshIcon()
{
    QPainterPath path;
    path.moveTo(0.80357, 0.64954);
    path.cubicTo(0.74527, 0.78462, 0.62344, 0.87755, 0.4826, 0.87755);
    path.cubicTo(0.2851, 0.87755, 0.125, 0.69481, 0.125, 0.46939);
    // addPolygon starts an open subpath of its own, so the stroke gives an arrowhead of two lines.
    path.addPolygon(QPolygonF({{0.03571, 0.55102}, {0.125, 0.44898}, {0.21429, 0.55102}}));
    path.moveTo(0.16071, 0.26883);
    path.cubicTo(0.21902, 0.13375, 0.34084, 0.04082, 0.48169, 0.04082);
    path.cubicTo(0.67918, 0.04082, 0.83929, 0.22356, 0.83929, 0.44898);
    path.addPolygon(QPolygonF({{0.92857, 0.36735}, {0.83929, 0.46939}, {0.75, 0.36735}}));
    return path;
}

} // namespace

void QELVectorGfxHelper::setImagesOnButton(
    Button& button, VectorElement element, const std::map<ControlState, Color>& colors, Size size)
{
    for (const auto& [state, color] : colors)
        button.setImage(imageForVectorElement(element, color, size), state);
}

Image QELVectorGfxHelper::imageForVectorElement(VectorElement element, Color color, Size size)
{
    switch (element) {
    case VectorElement::RefreshButton:
        return refreshButtonImageWithColor(color, size);
    }
    return {};
}

Image QELVectorGfxHelper::refreshButtonImageWithColor(Color color, Size size)
{
    // The key has to name whatever the drawing depends on: 20 by 20 and 20 by 30 must not share an
    // image.
    return cachedImageForKey(
        {"refreshButton", cacheKeyFor(color), QString::number(size.width), QString::number(size.height)}, [=] {
            return Image::drawScalable(size, [=](QPainter& painter) {
                QPen pen(color.toQt(), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                pen.setMiterLimit(4);
                painter.strokePath(QTransform::fromScale(size.width, size.height).map(refreshIcon()), pen);
            });
        });
}

} // namespace lumora
