/*
 * Turns a size, a card's data and its styles into placed parts. The content flags are set first,
 * because the picture's frame, the text alignment and the choice of texts all depend on them. The
 * picture then takes its share of the card, and the texts are stacked in what remains. A
 * calculation only reads the calculator's members and writes to fresh instructions, so a copy can
 * do the work on another thread.
 */
#include "ui/cards/card_layout_calculator.h"

#include "platform/base/assert.h"
#include "platform/base/device.h"

#include <algorithm>

namespace lumora {

namespace {

using Layout = QELArticleCPLayoutType;
using TextEntry = QELArticleCPLayoutInstructionTextEntry;

struct Spacing {
    float inset;
    float quoteGap;
    float quoteSourceInset; // Leaves room for the quote mark.
};

Spacing deviceSpacing() { return isTablet() ? Spacing{12, 5, 26} : Spacing{8, 0, 20}; }

// Text of nothing but spaces or punctuation, such as "...", counts as no content. Going through
// UCS-4 lets letters outside the basic plane be tested whole, not as two surrogates.
bool hasWordCharacter(const QString& text)
{
    return std::ranges::any_of(text.toUcs4(), [](char32_t c) { return QChar::isLetterOrNumber(c) || c == U'_'; });
}

CardPresentationPtr emptyCard() { return std::make_shared<QELArticleCardPresentation>(); }

} // namespace

CardPresentationPtr cardPresentationForSummary(const QELArticleSummary& summary)
{
    for (const CafSummaryPtr& format : summary.formats) {
        if (format && format->cardPresentation)
            return format->cardPresentation;
    }
    return emptyCard();
}

QELArticleCPLayoutCalculator::QELArticleCPLayoutCalculator(
    Size size, CardPresentationPtr data, Layout layoutType, CardStylesPtr styles)
    : m_size(size)
    , m_data(data ? std::move(data) : emptyCard())
    , m_layoutType(layoutType)
    , m_styles(std::move(styles))
{
    LUMORA_ASSERT(
        size.height < 10000 && size.width < 10000, "Size is ridiculous high! Got: {%g, %g}", size.width, size.height);
    LUMORA_ASSERT_PARAMETER(m_styles);
}

CardInstructionsPtr QELArticleCPLayoutCalculator::calculateInstructions() const
{
    auto instructions = std::make_shared<QELArticleCPLayoutInstructions>();
    setGotContentFlagsOnInstructions(*instructions);
    instructions->size = m_size;

    Rect image;
    // Without a picture the rectangle stays empty, and the texts get the whole card.
    if (instructions->imageView.gotContent) {
        // At 16:9, a height of 90 gives a picture 160 wide on the left, and a width of 320 gives
        // one 180 high on top.
        image = m_layoutType == Layout::ImageOnLeft ? imageViewFramePlacedOnLeftWithHeight(m_size.height, imageAspect)
                                                    : imageViewFramePlacedOnTopWithWidth(m_size.width, imageAspect);
    }
    instructions->imageView.position = image.origin();
    instructions->imageView.size = image.size();

    switch (m_layoutType) {
    case Layout::ImageOnTop:
        setFrameForTextEntriesInContentFrame(
            {0, image.maxY(), m_size.width, m_size.height - image.height}, *instructions);
        return instructions;
    case Layout::ImageOnLeft:
        setFrameForTextEntriesInContentFrame(
            {image.width, 0, m_size.width - image.width, m_size.height}, *instructions);
        return instructions;
    case Layout::ImageOnTopWithDynamicHeight:
        // The given height serves here only as the room for fitting the texts. A picture that ends
        // at 180 and texts that need 130 make a card 310 high.
        instructions->size.height
            = image.maxY() + setFrameForTextEntriesInContentFrame(Rect::at({0, image.maxY()}, m_size), *instructions);
        return instructions;
    }
    return nullptr;
}

void QELArticleCPLayoutCalculator::setGotContentFlagsOnInstructions(QELArticleCPLayoutInstructions& instructions) const
{
    instructions.imageView.gotContent = m_data->hasAnyPresizedImagesWithKey(kCardImageAspectKey);
    instructions.title.gotContent = hasWordCharacter(m_data->title);
    instructions.preamble.gotContent = hasWordCharacter(m_data->preamble);
    // A source alone is not enough: other layouts leave it out even when the data has one.
    instructions.commentSource.gotContent = !m_data->commentSource.isEmpty() && m_data->layout == u"quote";
}

float QELArticleCPLayoutCalculator::setFrameForTextEntriesInContentFrame(
    Rect frame, QELArticleCPLayoutInstructions& instructions) const
{
    const Spacing spacing = deviceSpacing();
    // A card without a title shows no text at all. The other entries keep their null text boxes,
    // so they are not drawn even if flagged.
    if (!instructions.title.gotContent)
        return 2 * spacing.inset;

    const Rect area = frame.insetBy(spacing.inset, spacing.inset);
    const TextAlignment alignment = instructions.imageView.gotContent ? TextAlignment::Left : TextAlignment::Center;
    // The tallest card of a row is laid out again at just the height that it measured.
    const float slack = m_layoutType == Layout::ImageOnTop ? textRefitSlack : 0;

    // Each text gets the height that those above it have left.
    float used = 0;
    const auto stack = [&](TextEntry& entry, const QELArticleCPTextStyle& style, const QString& text, float indent) {
        // The room never goes negative: with 100 points of area and 110 used, the next text gets 0
        // before the slack is added.
        const Size room{area.width - indent, std::max(area.height - used, 0.f) + slack};
        entry.textBox = style.textDrawingFrameForSize(room, text, alignment);
        entry.position = area.origin() + Point{indent, used};
        used += entry.height();
    };
    // A quote's source stands above the title and takes the place of the preamble.
    if (instructions.commentSource.gotContent) {
        stack(instructions.commentSource, m_styles->commentSource, m_data->commentSource, spacing.quoteSourceInset);
        used += spacing.quoteGap;
    }
    stack(instructions.title, m_styles->title, m_data->title, 0);
    if (instructions.preamble.gotContent && !instructions.commentSource.gotContent)
        stack(instructions.preamble, m_styles->preamble, m_data->preamble, 0);

    // With a fixed height the stack is centred as one block: 200 points of area and 150 used move
    // each text down by 25. With a dynamic height the card is fitted to the texts instead, so they
    // stay at the top.
    if (m_layoutType != Layout::ImageOnTopWithDynamicHeight) {
        for (TextEntry* entry : {&instructions.commentSource, &instructions.title, &instructions.preamble}) {
            if (entry->textBox)
                entry->position.y += (area.height - used) / 2;
        }
    }
    return used + 2 * spacing.inset;
}

} // namespace lumora
