/*
 * Lays out a centred title and a coloured strip that stands on the bar's lower edge. Both
 * animations work by giving the strip a height, one from a progress value and one from the bar's
 * own position. The strip is added after the title, so it covers the title as it grows.
 */
#include "screens/contents/fold/fold_bottom_bar.h"

#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "kits/geometry/functions.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/view_extensions.h"

namespace lumora {

namespace {

constexpr Size kLabelSize{320, 41};
constexpr float kLabelBottomMargin = 11;
constexpr float kThinStrip = 3;

} // namespace

void QELScrollViewFoldBottomBar::setup()
{
    View::setup();
    setUserInteractionEnabled(false);

    m_label = add<QELLabelAnimated>(Rect::ofSize(kLabelSize));
    m_label->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(18));
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setAutoresizing(Flexible::Width | Flexible::TopMargin);
    setFrameMaxY(m_label, boundsHeight(this) - kLabelBottomMargin);
    centerHorizontallyInSuperview(*m_label);

    m_strip = add<View>();
    m_strip->setAutoresizing(Flexible::Width);
    setStripHeight(kThinStrip);
}

void QELScrollViewFoldBottomBar::setTitle(const QString& title, Color highlightColor)
{
    m_label->setText(title);
    m_strip->setBackgroundColor(highlightColor);
}

void QELScrollViewFoldBottomBar::switchAnimation(float progress)
{
    setStripHeight(HXKInterpolate(kThinStrip, frameHeight(this), progress));
    // The opening in drawOpen leaves this alone, so a title hidden at 1 stays hidden while the
    // strip withdraws.
    m_label->setHidden(progress == 1);
}

void QELScrollViewFoldBottomBar::drawOpen()
{
    const float height = frameHeight(this);
    // In a bar 60 high, a top edge at 60 gives a strip of 60, at 15 one of 15, and at 0 none. A
    // height of 0 would leave the remapping without a range.
    if (height > 0)
        setStripHeight(height * (1 - MERemappingFunctions::remapClampFromZeroToOneValue(frameMinY(this), height, 0)));
}

void QELScrollViewFoldBottomBar::setStripHeight(float height)
{
    m_strip->setFrame({0, frameHeight(this) - height, boundsWidth(this), height});
}

} // namespace lumora
