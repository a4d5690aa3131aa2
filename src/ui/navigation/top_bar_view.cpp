/*
 * Draws a blurred bar with a coloured line along its bottom and a shadow just below it, and
 * arranges up to three items on top. Each change of an item goes through setItem, which swaps the
 * views, places the new one and then works out anew how much room a custom centre view may take.
 */
#include "ui/navigation/top_bar_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/special_layers.h"
#include "platform/ui/view_animation.h"

#include <cmath>

namespace lumora {

QELTopBarView::QELTopBarView(QString title)
    : View({0, 0, Device::screenSize().width, kHeight})
    , m_firstTitle(std::move(title))
{
}

void QELTopBarView::setup()
{
    View::setup();
    m_background = add<View>(bounds(), make<BlurLayer>(BlurLayer::Style::ExtraLight));
    m_background->setAutoresizing(Flexible::Size);

    m_coloredLine = add<View>(Rect{0, kHeight - 2, boundsWidth(this), 2});
    m_coloredLine->setAutoresizing(Flexible::Width);

    m_dropShadow = add<ImageView>(Image::named("qel_topbar_shadow.png"));
    m_dropShadow->setFrame({0, kHeight, boundsWidth(this), frameHeight(m_dropShadow)});
    m_dropShadow->setAutoresizing(Flexible::Width);

    setCenterItem(make<QELTopBarItemViewMainTitle>(m_firstTitle));
}

void QELTopBarView::setItem(Slot slot, TopBarItemPtr item)
{
    if (const TopBarItemPtr previous = std::exchange(m_items[slot], item))
        previous->removeFromSuperview();
    if (item) {
        // A custom view in the centre keeps the frame it came with; other items are placed by
        // their size.
        if (slot != Center || !dynamic_cast<QELTopBarItemViewCustom*>(item.get()))
            item->setFrame(frameInSlot(slot, frameSize(item)));
        // Indexed by slot, so the order must stay left, centre, right. The free margins keep an
        // item at its place when the bar's width changes.
        const Autoresizing margins[]
            = {Flexible::RightMargin, Flexible::LeftMargin | Flexible::RightMargin, Flexible::LeftMargin};
        item->setAutoresizing(margins[slot]);
        addSubview(item);
    }
    updateMaximumFrameForCustomView();
}

// Centres the item vertically in the part below the status strip. In a bar 320 wide, an item 55
// wide gets x = 265 on the right and 133 in the centre, rounded from 132.5.
Rect QELTopBarView::frameInSlot(Slot slot, Size size) const
{
    const float spare = boundsWidth(this) - size.width;
    const float x = slot == Left ? 0 : slot == Center ? spare / 2 : spare;
    const float y = (boundsHeight(this) - kStatusBarHeight - size.height) / 2 + kStatusBarHeight;
    return Rect::at({std::round(x), std::round(y)}, size);
}

// With a left item of 55, no right item and a bar 320 wide, a phone leaves 210 points from x = 55,
// a tablet 265.
void QELTopBarView::updateMaximumFrameForCustomView()
{
    const float left = leftItem() ? frameWidth(leftItem()) : 0;
    // The phone has no room to spare, so a centred view would otherwise look shifted.
    const float right = rightItem() ? frameWidth(rightItem()) : isTablet() ? 0 : left;
    maximumFrameForCustomView.set(bounds().insetBy({kStatusBarHeight, left, 0, right}));
}

void QELTopBarView::setBottomLineTintColor(Color color)
{
    animate(0.3, [&] { m_coloredLine->setBackgroundColor(color); });
}

} // namespace lumora
