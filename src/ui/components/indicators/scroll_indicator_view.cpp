/*
 * Moves an indicator image along a bar in step with the progress, and stretches an optional track
 * behind it. The position depends on the view's width and the indicator's width at the time of the
 * call.
 */
#include "ui/components/indicators/scroll_indicator_view.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/controls/image_view.h"

namespace lumora {

std::shared_ptr<QELScrollIndicatorView> QELScrollIndicatorView::scrollIndicatorViewWithWidth(float width)
{
    return make<QELScrollIndicatorView>(Rect{0, 0, width, 10});
}

void QELScrollIndicatorView::setup()
{
    View::setup();
    m_progressIndicator = add<ImageView>(Image::named("gfx_scrollindicator.png").resizable({1, 5, 2, 5}));
    setIndicatorWidth(0);
    // Centres the indicator vertically; setProgress() then changes only its x.
    m_progressIndicator->setCenter(boundsCenter(this));
    setProgress(0);
}

void QELScrollIndicatorView::addCompletedProgressBackground()
{
    m_completedProgressBackground = add<ImageView>(Rect{0, 1, frameWidth(this), frameHeight(this) - 2});
    m_completedProgressBackground->setImage(Image::named("gfx_scrollindicator_bg.png").stretchable(3, 3));
}

void QELScrollIndicatorView::setProgress(float progress)
{
    m_progress = progress;
    // With a width of 200, an indicator of 40 and progress 0.5, x is 80 and the track ends at the
    // indicator's centre, 100. Should a negative progress push that centre below 0, the track
    // keeps its last width.
    setFrameMinX(m_progressIndicator, (frameWidth(this) - indicatorWidth()) * progress);
    if (m_completedProgressBackground && centerX(m_progressIndicator) >= 0)
        setFrameWidth(m_completedProgressBackground, centerX(m_progressIndicator));
}

float QELScrollIndicatorView::indicatorWidth() const { return boundsWidth(m_progressIndicator); }

void QELScrollIndicatorView::setIndicatorWidth(float width) { setFrameWidth(m_progressIndicator, width); }

} // namespace lumora
