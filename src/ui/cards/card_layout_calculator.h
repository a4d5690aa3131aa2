// Decides which parts a card shows, fits its texts and places everything. Fitting is slow: keep it off the UI thread.
#pragma once

#include "core/model/article_summary.h"
#include "ui/cards/card_layout_instructions.h"
#include "ui/cards/card_styles.h"

namespace lumora {

// What an article's card shows: the presentation of the first format that has one, or else an empty one. Never null.
CardPresentationPtr cardPresentationForSummary(const QELArticleSummary&);

class QELArticleCPLayoutCalculator final {
public:
    static constexpr float imageAspect = 16.f / 9;

    // Both sides must be shorter than 10000. Null data gives an empty card.
    QELArticleCPLayoutCalculator(Size, CardPresentationPtr data, QELArticleCPLayoutType, CardStylesPtr);

    // Null for a layout type that does not exist.
    CardInstructionsPtr calculateInstructions() const;

    static Rect imageViewFramePlacedOnLeftWithHeight(float height, float aspect)
    {
        return {0, 0, height * aspect, height};
    }
    static Rect imageViewFramePlacedOnTopWithWidth(float width, float aspect) { return {0, 0, width, width / aspect}; }

private:
    void setGotContentFlagsOnInstructions(QELArticleCPLayoutInstructions&) const;
    // Returns the height that the texts need, with their insets.
    float setFrameForTextEntriesInContentFrame(Rect, QELArticleCPLayoutInstructions&) const;

    Size m_size;
    CardPresentationPtr m_data;
    QELArticleCPLayoutType m_layoutType;
    CardStylesPtr m_styles;
};

} // namespace lumora
