/*
 * Brings an item's card into a view, and finds articles among rows and sections. An item without a
 * layout has the view work one out and keeps the result, so the next view it is applied to only
 * needs the picture drawn. The searches give the first match, or nothing.
 */
#include "ui/cards/group/group_section.h"

#include "ui/cards/card_layout_calculator.h"
#include "ui/cards/card_view.h"

#include <algorithm>

namespace lumora {

namespace {

template<typename Elements, typename Test>
std::optional<int> indexOfFirst(const Elements& elements, Test test)
{
    const auto found = std::ranges::find_if(elements, test);
    return found == elements.end() ? std::nullopt : std::optional(int(found - elements.begin()));
}

} // namespace

CardPresentationPtr QELArticleCPGroupRowItem::cardData() const
{
    return articleSummary ? cardPresentationForSummary(*articleSummary) : nullptr;
}

void QELArticleCPGroupRowItem::calculateInstructions()
{
    cachedInstructions = QELArticleCPLayoutCalculator(cardSize, cardData(), layoutType, styles).calculateInstructions();
}

void QELArticleCPGroupRowItem::applyToView(QELArticleCPView& view, Task onDone)
{
    // Cancelling comes before clearing, so that an older set-up cannot draw into the emptied view.
    if (cardSize.isEmpty()) {
        view.cancelSetup();
        view.clear();
        return;
    }
    // The callback holds the item until the layout arrives, so the item must be owned by a
    // shared_ptr.
    const auto finish
        = [item = shared_from_this(), onDone = std::move(onDone)](const CardInstructionsPtr& instructions) {
              item->cachedInstructions = instructions;
              if (onDone)
                  onDone();
          };
    // The cache is not checked against the item's size, styles or layout type. After changing one
    // of them, run calculateInstructions again.
    if (cachedInstructions)
        view.setupAsyncWithInstructions(cachedInstructions, cardData(), context, styles, finish);
    else
        view.setupAsyncWithData(cardData(), context, layoutType, styles, finish);
}

std::optional<int> QELArticleCPGroupRow::indexOfItemWithArticleId(const QString& articleId) const
{
    return indexOfFirst(
        items, [&](const auto& item) { return item->articleSummary && item->articleSummary->articleId == articleId; });
}

std::optional<int> QELArticleCPGroupSection::indexOfFirstRowWithArticleId(const QString& articleId) const
{
    return indexOfFirst(
        rows, [&](const QELArticleCPGroupRow& row) { return row.indexOfItemWithArticleId(articleId).has_value(); });
}

} // namespace lumora
