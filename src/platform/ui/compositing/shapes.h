// White pictures of rounded boxes, borders and shadows, which are tinted as they are painted.
#pragma once

#include "platform/ui/compositing/drawn_layer.h"

#include <QMarginsF>

class QPainterPath;

namespace lumora {

// A picture whose corners keep their size while its edges and middle stretch.
struct NinePatch {
    QImage pixels;
    // In pixels of the picture, and in points.
    QMarginsF sourceCaps;
    QMarginsF caps;
    bool hasMiddle = true;
};

// These are cached. A border width of 0 fills the box.
NinePatch roundedBox(float cornerRadius, float borderWidth, float density);
// It reaches shadowReach() beyond the box on every side.
NinePatch boxShadow(float cornerRadius, float shadowRadius);

// The shadow of whatever `paint` covers within `area`.
Raster shadowOfShape(const QRectF& area, float shadowRadius, const std::function<void(QPainter&)>& paint);

} // namespace lumora
