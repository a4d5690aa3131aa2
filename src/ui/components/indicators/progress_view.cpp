/*
 * Keeps a progress value and, at the next layout pass, sizes one coloured layer to that share of
 * the width.
 */
#include "ui/components/indicators/progress_view.h"

#include "kits/animation/kivo/property.h"

namespace lumora {

void QELProgressView::setup()
{
    View::setup();
    setProgressColor(kDefaultColor);
    layer()->addSublayer(m_progressLayer);
}

void QELProgressView::setProgress(float progress)
{
    // NaN fails the comparison and so ends up as 0, like negative values.
    m_progress = progress > 0 ? std::min(progress, 1.f) : 0;
    setNeedsLayout();
}

void QELProgressView::layoutSubviews()
{
    // Reads the bounds afresh, so a resized view keeps the right share.
    m_progressLayer->setFrame({0, 0, m_progress * bounds().width, bounds().height});
}

const KIVOProperty& QELProgressPropertyBlock()
{
    static const auto* property = new KIVOProperty(
        KIVOProperty::of<QELProgressView>(&QELProgressView::progress, &QELProgressView::setProgress, 0.01f));
    return *property;
}

} // namespace lumora
