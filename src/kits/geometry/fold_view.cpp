/*
 * Each of the two views creates a fold layer as its own layer and passes it the layer of the view
 * to be folded.
 */
#include "kits/geometry/fold_view.h"

namespace lumora {

HXFoldView::HXFoldView(const Rect& frame)
    : View(frame, make<HXFoldLayer>())
{
}

HXFoldLayer& HXFoldView::foldLayer() const { return static_cast<HXFoldLayer&>(*layer()); }

void HXFoldView::setViewToFold(ViewPtr view)
{
    // A view that has since moved to another parent is left there.
    if (view && m_viewToFold && m_viewToFold != view && m_viewToFold->superview() == this)
        m_viewToFold->removeFromSuperview();
    m_viewToFold = view;
    if (view)
        addSubview(view);
    foldLayer().setLayerToFold(view ? view->layer() : nullptr);
}

HXFoldWithPersepectiveView::HXFoldWithPersepectiveView(const Rect& frame)
    : View(frame, make<HXFoldWithPerspectiveLayer>())
{
}

HXFoldWithPerspectiveLayer& HXFoldWithPersepectiveView::foldPerspectiveLayer() const
{
    return static_cast<HXFoldWithPerspectiveLayer&>(*layer());
}

void HXFoldWithPersepectiveView::setViewToFold(ViewPtr view)
{
    // The layer has to be read first, because the move below empties `view`.
    foldLayer().setLayerToFold(view ? view->layer() : nullptr);
    m_viewToFold = std::move(view);
}

} // namespace lumora
