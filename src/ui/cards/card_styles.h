// The look of article cards. Styles are not changed once they are shared, so any thread may read them.
#pragma once

#include "kits/text/text_box.h"
#include "ui/components/box_style.h"

#include <limits>
#include <memory>

namespace lumora {

struct QELArticleCPTextStyle {
    Color textColor = Color::black();
    Color backgroundColor = Color::clear();
    Font font{};
    float lineHeightMultiple = 1;
    unsigned maxNumberOfLines = std::numeric_limits<unsigned>::max();
    double minimumScaleFactor = 1;

    // The Norwegian hyphenator of all cards; null if its dictionary is missing. The first call reads that file.
    static const TextHyphenatorPtr& hyphenator();

    // The text must not be empty.
    AttributedString attributedStringWithText(const QString&, TextAlignment) const;
    TextBoxPtr textDrawingFrameForSize(Size, const QString& text, TextAlignment) const;
};

struct QELArticleCPStyles;
using CardStylesPtr = std::shared_ptr<const QELArticleCPStyles>;

struct QELArticleCPStyles {
    QELArticleCPBoxStyle box;
    QELArticleCPImageBoxStyle imageBox;
    QELArticleCPTextStyle title;
    QELArticleCPTextStyle preamble;
    QELArticleCPTextStyle commentSource;

    // Made once, with the faces that the stylesheet has at that time.
    static const CardStylesPtr& defaultDeviceSpecificStyles();
    static CardStylesPtr createDefaultStylesForPhone();
    static CardStylesPtr createDefaultStylesForPad();
};

} // namespace lumora
