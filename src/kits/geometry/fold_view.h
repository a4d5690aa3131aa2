// Views that show another view folded. Set `viewToFold`, then drive the fold layer's width, height or angle.
#pragma once

#include "kits/geometry/fold_layer.h"
#include "platform/ui/view.h"

namespace lumora {

// Without perspective of its own. Its size follows the fold.
class HXFoldView : public View {
public:
    explicit HXFoldView(const Rect& frame = {});

    HXFoldLayer& foldLayer() const;
    // It becomes a subview, and so takes touches.
    const ViewPtr& viewToFold() const { return m_viewToFold; }
    void setViewToFold(ViewPtr);

private:
    ViewPtr m_viewToFold;
};

class HXFoldWithPersepectiveView : public View {
public:
    explicit HXFoldWithPersepectiveView(const Rect& frame = {});

    HXFoldWithPerspectiveLayer& foldPerspectiveLayer() const;
    HXFoldLayer& foldLayer() const { return *foldPerspectiveLayer().foldLayer(); }
    // Only its layer is shown: it does not become a subview.
    const ViewPtr& viewToFold() const { return m_viewToFold; }
    void setViewToFold(ViewPtr);

private:
    ViewPtr m_viewToFold;
};

} // namespace lumora
