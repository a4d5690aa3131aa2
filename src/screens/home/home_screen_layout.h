// What the start page and its views share: the heights of the rows, the fonts and colours, and the lines in between.
#pragma once

#include "platform/graphics/font.h"
#include "platform/ui/view.h"

namespace lumora {

// Every number is worked out when it is read, and so follows the host's size.
class QELHomeScreenLayoutInfo final {
public:
    explicit QELHomeScreenLayoutInfo(std::shared_ptr<ViewController> host)
        : m_hostViewController(std::move(host))
    {
    }

    const std::shared_ptr<ViewController>& hostViewController() const { return m_hostViewController; }

    // The height of every view but the carousel.
    float boxHeight() const;
    float boxHeightIphone() const;
    // On the tablet, what the top bar and one row of boxes leave of the screen.
    float coverFlowHeight() const;
    float contentInset() const { return 65; }

    QString description() const;

private:
    std::shared_ptr<ViewController> m_hostViewController;
};

// `appearance` is the number that the controller gives its views. Both numbers look the same in this app.
class QELHomeScreenAppearanceHelper final {
public:
    static const QELHomeScreenAppearanceHelper& sharedInstance();

    // From the stylesheet's entries for QELLabelHomeHeader and QELLabelHomeMore.
    static Color textColorForAppearance(int appearance);
    static Color buttonTextColorForAppearance(int appearance);
    static Font titleFontForAppearance(int appearance);
    static Font buttonFontForAppearance(int appearance);

    // Hairlines one point long; the caller sets the length.
    static ViewPtr horizontalSeparatorViewForAppearance(int appearance);
    static ViewPtr verticalSeparatorViewForAppearance(int appearance);
    // Null for any appearance but 0 and 1.
    static Image horizontalSeparatorImageForAppearance(int appearance);
    static Image verticalSeparatorImageForAppearance(int appearance);
};

} // namespace lumora
