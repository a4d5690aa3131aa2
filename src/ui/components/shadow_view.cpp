/*
 * Gives layers a fixed soft shadow with an explicit rectangular path. Such a path doesn't follow
 * the layer's size, so QELShadowView sets it anew at layout.
 */
#include "ui/components/shadow_view.h"

namespace lumora {

namespace {

void shapeShadowLikeBounds(Layer& layer)
{
    QPainterPath path;
    path.addRect(layer.bounds().toQt());
    layer.setShadowPath(path);
}

} // namespace

void castScreenShadow(Layer& layer)
{
    layer.setShadowOffset({0, 1});
    layer.setShadowColor(Color::black());
    layer.setShadowRadius(3);
    layer.setShadowOpacity(0.3f);
    shapeShadowLikeBounds(layer);
}

void QELShadowView::setup()
{
    View::setup();
    castScreenShadow(*layer());
}

void QELShadowView::updateShadowPath() { shapeShadowLikeBounds(*layer()); }

void QELShadowView::layoutSubviews()
{
    // With the adjustment off, the path keeps its old size after a resize until updateShadowPath
    // is called.
    if (autoAdjustShadowPath)
        updateShadowPath();
}

} // namespace lumora
