// Where the top bar puts its items, and the room it leaves between them for a view of the screen's own.
#include "ui/navigation/top_bar_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The title already gives the bar a centre item, so a test can check the centre before it sets
// one.
std::shared_ptr<QELTopBarView> barOfWidth(float width)
{
    const auto bar = make<QELTopBarView>("Forsiden");
    setFrameWidth(bar, width);
    return bar;
}

TopBarItemPtr itemOfWidth55() { return make<QELTopBarItemViewBackButton>(Task{}); }

TEST(QELTopBarView, CentresItemsBelowTheStatusStripAndKeepsThemAtTheirEdgesAsTheBarChangesWidth)
{
    const auto bar = barOfWidth(1024);
    bar->setLeftItem(make<QELTopBarItemViewBackButton>(Task{}));
    bar->setRightItem(make<QELTopBarItemViewShareButton>(Task{}));
    // Items are centred on y 42.5, the middle of the 45 points below the status strip: 42.5 - 45 /
    // 2 = 20 here, 42.5 - 49 / 2 = 18 for the share button and 42.5 - 23 / 2 = 31 for the title.
    EXPECT_EQ(bar->leftItem()->frame(), (Rect{0, 20, 55, 45}));
    EXPECT_EQ(bar->rightItem()->frame(), (Rect{969, 18, 55, 49}));
    EXPECT_EQ(bar->centerItem()->frame(), (Rect{412, 31, 200, 23}));

    setFrameWidth(bar, 768);
    EXPECT_EQ(bar->leftItem()->frame(), (Rect{0, 20, 55, 45}));
    EXPECT_EQ(bar->rightItem()->frame(), (Rect{713, 18, 55, 49}));
    EXPECT_EQ(bar->centerItem()->frame(), (Rect{284, 31, 200, 23}));

    const auto custom = make<QELTopBarItemViewCustom>(make<View>(Rect{7, 3, 100, 30}));
    bar->setCenterItem(custom);
    EXPECT_EQ(custom->frame(), (Rect{7, 3, 100, 30}));
    // Only the centre keeps a custom item's frame. Half a point is rounded away from zero.
    bar->setRightItem(make<QELTopBarItemViewCustom>(make<View>(Rect{7, 3, 100, 30})));
    // The right edge still holds, at 768 - 100 = 668, and 42.5 - 15 = 27.5 becomes 28.
    EXPECT_EQ(bar->rightItem()->frame(), (Rect{668, 28, 100, 30}));
}

TEST(QELTopBarView, LeavesTheRoomBetweenTheSideItemsAndOnAPhoneKeepsItCentred)
{
    constexpr float width = 600;
    struct Case {
        DeviceKind device;
        bool hasRightItem;
        Rect room;
    };
    // Without a right item a phone gives up the left item's 55 points on the right too, so 490 of
    // the 600 points remain around the bar's centre. A tablet uses that side, which leaves 545.
    for (const auto& [device, hasRightItem, room] : {
             Case{DeviceKind::Phone, false, {55, 20, width - 110, 45}},
             Case{DeviceKind::Tablet, false, {55, 20, width - 55, 45}},
             Case{DeviceKind::Phone, true, {55, 20, width - 110, 45}},
             Case{DeviceKind::Tablet, true, {55, 20, width - 110, 45}},
         }) {
        // The kind outlives the loop, and the checks after it depend on a tablet case coming last.
        Device::setKind(device);
        const auto bar = barOfWidth(width);
        bar->setLeftItem(itemOfWidth55());
        if (hasRightItem)
            bar->setRightItem(itemOfWidth55());
        EXPECT_EQ(bar->maximumFrameForCustomView.get(), room) << int(device) << hasRightItem;
    }

    // Device is the tablet now.
    const auto bar = barOfWidth(width);
    bar->setLeftItem(itemOfWidth55());
    bar->setRightItem(itemOfWidth55());
    // A null item clears its side, and the room grows back at once.
    bar->setRightItem(nullptr);
    EXPECT_EQ(bar->maximumFrameForCustomView.get(), (Rect{55, 20, width - 55, 45}));
    bar->setLeftItem(nullptr);
    EXPECT_EQ(bar->maximumFrameForCustomView.get(), (Rect{0, 20, width, 45}));
    // Cleared items must leave the view tree as well as the layout.
    EXPECT_EQ(bar->subviews().size(), 4u) << "The background, the line, the shadow and the title";
}

} // namespace
} // namespace lumora
