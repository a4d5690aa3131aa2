/*
 * Defines the default looks of cards and fits texts to them. The phone and tablet looks come from
 * one builder and differ only in their text measures. To fit a text, a style first turns it into
 * an attributed string, then hands that to the text box helper with its own limits and the shared
 * hyphenator. The hyphenator and the device's look are made on first use and kept until the
 * process ends.
 */
#include "ui/cards/card_styles.h"

#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {

namespace {

constexpr Color textGray = Color::gray(0.208f);
constexpr Color borderGray = Color::gray(0.82f);

// What differs between the two devices.
struct TextMeasures {
    float titleSize;
    double titleMinimumScale;
    float bodySize;
    float preambleLineHeight;
};

// A face missing from the appearance raises an inconsistency here, before the empty optional would
// be read.
Font required(const std::optional<Font>& font)
{
    if (!font)
        raiseInconsistency("Missing font");
    return *font;
}

CardStylesPtr createDefaultStyles(const TextMeasures& measures)
{
    auto styles = std::make_shared<QELArticleCPStyles>();
    styles->box.backgroundColor = Color::gray(0.969f);
    styles->box.borderColor = borderGray;
    styles->box.cornerColor = textGray;

    styles->imageBox.backgroundColor = Color::gray(0.957f);
    styles->imageBox.borderColor = borderGray;
    styles->imageBox.refreshButtonColor = Color::gray(0.1f);
    styles->imageBox.activityIndicatorColor = Color::gray(0.1f);

    const auto& appearance = QELAppearanceProxy::sharedInstance();
    // The preamble and the source share this font, so a change of body size affects both.
    const Font bodyFont = required(appearance.primaryNormalFont()).withSize(measures.bodySize);
    styles->title = {
        .textColor = textGray,
        .font = required(appearance.secondaryBoldFont()).withSize(measures.titleSize),
        .lineHeightMultiple = 0.8f,
        .maxNumberOfLines = 4,
        .minimumScaleFactor = measures.titleMinimumScale,
    };
    // The fields not named here keep their defaults. The minimum scale therefore stays 1 for the
    // preamble and the source, and only titles may shrink.
    styles->preamble = {.textColor = textGray,
        .font = bodyFont,
        .lineHeightMultiple = measures.preambleLineHeight,
        .maxNumberOfLines = 3};
    styles->commentSource = {.textColor = textGray, .font = bodyFont, .maxNumberOfLines = 1};
    return styles;
}

} // namespace

// Initialisation of a local static is thread-safe, so workers that fit their first texts at the
// same moment wait for a single load.
const TextHyphenatorPtr& QELArticleCPTextStyle::hyphenator()
{
    // Never destroyed: a worker may still be fitting text while the process ends.
    static const auto* shared
        = new TextHyphenatorPtr(QELOpenOfficeHyphenator::withBundleName("Hyphenate", "hyph_nb_NO", "nb_NO"));
    return *shared;
}

AttributedString QELArticleCPTextStyle::attributedStringWithText(const QString& text, TextAlignment alignment) const
{
    // The layout calculator meets this by fitting only texts that it has flagged as having
    // content.
    LUMORA_ASSERT_PARAMETER(text.length() > 0);
    const ParagraphStyle paragraph{.alignment = alignment, .lineHeightMultiple = lineHeightMultiple};
    return AttributedString(text, {.font = font, .color = textColor, .paragraphStyle = paragraph});
}

TextBoxPtr QELArticleCPTextStyle::textDrawingFrameForSize(Size size, const QString& text, TextAlignment alignment) const
{
    return QELTextBoxHelper::boxWithAttributedString(attributedStringWithText(text, alignment), minimumScaleFactor,
        maxNumberOfLines, size, QELTextPenaltySystem::leastTruncationAndHyphenation(), hyphenator());
}

const CardStylesPtr& QELArticleCPStyles::defaultDeviceSpecificStyles()
{
    // The device is asked only on the first call. Like the hyphenator, the pointer is never
    // destroyed.
    static const auto* shared
        = new CardStylesPtr(isTablet() ? createDefaultStylesForPad() : createDefaultStylesForPhone());
    return *shared;
}

CardStylesPtr QELArticleCPStyles::createDefaultStylesForPhone()
{
    // A title of 24 points with a minimum scale of 0.55 can go down to 13.2.
    return createDefaultStyles(
        {.titleSize = 24, .titleMinimumScale = 0.55, .bodySize = 12, .preambleLineHeight = 0.95f});
}

CardStylesPtr QELArticleCPStyles::createDefaultStylesForPad()
{
    // Here the title's lower limit is 35 * 0.5 = 17.5 points.
    return createDefaultStyles({.titleSize = 35, .titleMinimumScale = 0.5, .bodySize = 15, .preambleLineHeight = 1});
}

} // namespace lumora
