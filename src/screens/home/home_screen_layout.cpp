/*
 * Works out the sizes, fonts, colours and separators that the start page and its boxes use.
 * Heights come from the kind of device, the screen and the host's view, and are computed again at
 * each call. Fonts and colours are taken from what the two label classes have recorded, with a
 * fallback when there is nothing.
 */
#include "screens/home/home_screen_layout.h"

#include "platform/base/device.h"
#include "platform/base/format.h"
#include "platform/ui/view_controller.h"
#include "ui/components/labels/styled_labels.h"

namespace lumora {

namespace {

constexpr float kTabletBoxHeight = 425;
constexpr float kPhoneCoverFlowHeight = 260;

// Just the face is taken from the record; its size gives way to the one asked for.
Font sized(const std::optional<Font>& face, float size) { return face ? face->withSize(size) : Font::system(size); }

// At scale 2, half a point is exactly one pixel. At scale 1, a full point is needed for that.
float lineThickness() { return Device::screenScale() >= 2 ? 0.5f : 1; }

ViewPtr separatorOfSize(Size size)
{
    const auto line = make<View>(Rect::ofSize(size));
    line->setBackgroundColor(Color::gray(0.733f));
    // Touches pass through the line to what lies beneath it.
    line->setUserInteractionEnabled(false);
    line->setIdentifier("separator");
    return line;
}

Image separatorImage(const char* name, int appearance)
{
    return appearance == 0 || appearance == 1 ? Image::named(name) : Image();
}

} // namespace

float QELHomeScreenLayoutInfo::boxHeight() const { return isTablet() ? kTabletBoxHeight : boxHeightIphone(); }

// A screen 375 points wide gives 375 * 0.73 + 45 = 318.75.
float QELHomeScreenLayoutInfo::boxHeightIphone() const { return float(double(Device::screenSize().width) * 0.73 + 45); }

float QELHomeScreenLayoutInfo::coverFlowHeight() const
{
    if (!isTablet())
        return kPhoneCoverFlowHeight;
    // A host view 1024 points high leaves 1024 - 65 - 425 = 534. The host must not be null here,
    // as its view is read.
    return m_hostViewController->view()->bounds().height - contentInset() - boxHeight();
}

QString QELHomeScreenLayoutInfo::description() const
{
    const auto address = [](const void* object) { return "0x" + QString::number(quintptr(object), 16); };
    // Through a reference to a polymorphic object, typeid names the host's actual class and not
    // ViewController.
    const ViewController& host = *m_hostViewController;
    return formatText("<QELHomeScreenLayoutInfo: %@> {\n\r\tcoverFlowHeight: %f\n\r\tboxHeight: %f"
                      "\n\r\thostViewController: <%@: %@>\n\r}",
        address(this), coverFlowHeight(), boxHeight(), className(typeid(host)), address(&host));
}

const QELHomeScreenAppearanceHelper& QELHomeScreenAppearanceHelper::sharedInstance()
{
    static const QELHomeScreenAppearanceHelper helper;
    return helper;
}

Color QELHomeScreenAppearanceHelper::textColorForAppearance(int)
{
    // The record is read at each call, so a colour recorded later is picked up by the next caller.
    return QELLabelHomeHeader::recordedTextColor().value_or(Color::black());
}

Color QELHomeScreenAppearanceHelper::buttonTextColorForAppearance(int)
{
    return QELLabelHomeMore::recordedTextColor().value_or(Color::black());
}

Font QELHomeScreenAppearanceHelper::titleFontForAppearance(int)
{
    return sized(QELLabelHomeHeader::recordedFont(), 16);
}

Font QELHomeScreenAppearanceHelper::buttonFontForAppearance(int) { return sized(QELLabelHomeMore::recordedFont(), 14); }

ViewPtr QELHomeScreenAppearanceHelper::horizontalSeparatorViewForAppearance(int)
{
    return separatorOfSize({1, lineThickness()});
}

ViewPtr QELHomeScreenAppearanceHelper::verticalSeparatorViewForAppearance(int)
{
    return separatorOfSize({lineThickness(), 1});
}

Image QELHomeScreenAppearanceHelper::horizontalSeparatorImageForAppearance(int appearance)
{
    return separatorImage("gfx_horizontal_homescreenseparator.png", appearance);
}

Image QELHomeScreenAppearanceHelper::verticalSeparatorImageForAppearance(int appearance)
{
    return separatorImage("gfx_vertical_homescreenseparator.png", appearance);
}

} // namespace lumora
