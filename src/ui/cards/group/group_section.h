// An issue's cards as sections of rows of items. They are built on the layout queue and then belong to the UI thread.
#pragma once

#include "core/model/article_summary.h"
#include "platform/base/disposable.h"
#include "ui/cards/card_layout_instructions.h"
#include "ui/cards/card_styles.h"

#include <optional>
#include <vector>

namespace lumora {

class QELArticleCPView;

// All that one card needs. It keeps the card's layout, so a card that scrolls back into view is only drawn again.
struct QELArticleCPGroupRowItem : std::enable_shared_from_this<QELArticleCPGroupRowItem> {
    ArticleSummaryPtr articleSummary;
    QELContext context;
    QELArticleCPLayoutType layoutType = QELArticleCPLayoutType::ImageOnTop;
    CardStylesPtr styles;
    Size cardSize;
    CardInstructionsPtr cachedInstructions;

    CardPresentationPtr cardData() const;

    // Fills the cache at once, on this thread.
    void calculateInstructions();

    // `onDone` runs once the view shows the card, and so never for a card without area or one that was replaced.
    void applyToView(QELArticleCPView&, Task onDone = {});
};

struct QELArticleCPGroupRow {
    Size cardSize;
    std::vector<std::shared_ptr<QELArticleCPGroupRowItem>> items; // From left to right.

    std::optional<int> indexOfItemWithArticleId(const QString&) const;
};

struct QELArticleCPGroupSection {
    QString title;
    Color color;
    std::vector<QELArticleCPGroupRow> rows;

    std::optional<int> indexOfFirstRowWithArticleId(const QString&) const;
};

using CardSections = std::vector<QELArticleCPGroupSection>;
using CardSectionsPtr = std::shared_ptr<const CardSections>;

} // namespace lumora
