/*
 * Shows progress as four thin layers, one per edge, inside a shimmering layer. Each change of
 * progress, frame or bounds leads to update(), which works out all four strokes afresh from the
 * stored progress and the current bounds. The strokes are created in setup(), so it has to run
 * before any of those changes.
 */
#include "ui/components/indicators/loading_frame_view.h"

#include "kits/animation/kivo/property.h"
#include "platform/ui/special_layers.h"

#include <algorithm>

namespace lumora {

namespace {

KIVOProperty* newProgressProperty(float threshold)
{
    return new KIVOProperty(KIVOProperty::of<QELLoadingFrameView>(
        &QELLoadingFrameView::loadingProgress, &QELLoadingFrameView::setLoadingProgress, threshold));
}

} // namespace

const KIVOProperty& QELLoadingFrameView::kivo_loadingProgressProperty()
{
    // Created on the first call and never deleted, so the returned reference stays valid until the
    // program ends.
    static const auto* property = newProgressProperty(0.01f);
    return *property;
}

const KIVOProperty& QELLoadingFrameView::loadingProgressAnimatableProperty()
{
    static const auto* property = newProgressProperty(0.001f);
    return *property;
}

QELLoadingFrameView::QELLoadingFrameView(const Rect& frame)
    : View(frame, make<ShimmerLayer>())
{
}

void QELLoadingFrameView::setup()
{
    View::setup();
    shimmer().setShimmeringOpacity(0.85f);
    shimmer().setContentLayer(make<Layer>());
    for (LayerPtr& edge : m_edges) {
        edge = make<Layer>();
        // Otherwise the layer would animate each new frame by itself and lag behind the progress.
        edge->disableImplicitAnimations();
        edge->setBackgroundColor(Color::white());
        edge->setAnchorPoint({});
        shimmer().contentLayer()->addSublayer(edge);
    }
    update();
}

// The cast holds because the constructor hands a ShimmerLayer to View.
ShimmerLayer& QELLoadingFrameView::shimmer() const { return static_cast<ShimmerLayer&>(*layer()); }

void QELLoadingFrameView::setLoadingProgress(float progress)
{
    m_loadingProgress = progress;
    update();
}

void QELLoadingFrameView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    update();
}

void QELLoadingFrameView::setBounds(const Rect& bounds)
{
    View::setBounds(bounds);
    update();
}

void QELLoadingFrameView::update()
{
    shimmer().setShimmering(m_loadingProgress > 0);
    // Each edge covers a quarter of the progress. At 0.6 the product is 2.4, so edges 0 and 1 are
    // full, edge 2 gets 0.4 and edge 3 is clamped to 0.
    const auto share = [this](int edge) { return std::clamp(float(double(m_loadingProgress) * 4 - edge), 0.f, 1.f); };
    const auto [width, height] = bounds().size();
    m_edges[0]->setFrame({0, 0, width * share(0), strokeWidth});
    m_edges[1]->setFrame({width - strokeWidth, 0, strokeWidth, height * share(1)});
    // The bottom and left strokes grow backwards, so their origin moves too: at share 0.4 and
    // width 100 this one starts at 60 and is 40 wide.
    m_edges[2]->setFrame({(1 - share(2)) * width, height - strokeWidth, width * share(2), strokeWidth});
    m_edges[3]->setFrame({0, (1 - share(3)) * height, strokeWidth, height * share(3)});
}

} // namespace lumora
