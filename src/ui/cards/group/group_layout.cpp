/*
 * Splits an issue's articles into rows by a row pattern and gives each row one card size that its
 * items share. A request loads the styles on the caller's thread, is worked out on one serial
 * queue and comes back on the main queue as a list of sections. On the way each section is cut
 * into rows, and a row either takes its pattern's fixed height or is measured by laying out its
 * cards once. The layouts made for measuring are dropped, so the items leave here with an empty
 * cache.
 */
#include "ui/cards/group/group_layout.h"

#include "platform/base/assert.h"
#include "platform/base/queue.h"
#include "ui/cards/card_layout_calculator.h"
#include "ui/cards/group/group_row_cell.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

using Row = QELArticleCPGroupViewLayout::Row;
using Helper = QELArticleCPGroupViewLayoutHelper;

// More than any card needs.
constexpr float measuringHeight = 5000;

// Heights of the cards alone; the cell adds its own insets around them.
constexpr float padRowHeight = 135;
constexpr float padLeadRowHeight = 364;
constexpr float simplePhoneRowHeight = 91;
constexpr float dynamicPhoneRowHeight = 80;

// The count is deduced from the braced list, so a pattern can grow without other changes. Row 5 of
// a list of four gives 5 % 4 = 1, its second entry.
template<size_t count>
Row repeating(const Row (&rows)[count], unsigned row)
{
    return rows[row % count];
}

Row simplePad(unsigned row) { return repeating({{3}, {2, padRowHeight}}, row); }

Row simplePhone(unsigned row)
{
    return repeating({{1}, {2}, {1, simplePhoneRowHeight}, {1, simplePhoneRowHeight}}, row);
}

// The two opening rows are not repeated. From row 2 on, six rows go round: row 9 gives (9 - 2) % 6
// = 1, a pair of fixed height, and row 8 starts the round again.
Row dynamicPad(unsigned row)
{
    constexpr Row pair{2, padRowHeight};
    if (row < 2)
        return row == 0 ? Row{1, padLeadRowHeight} : Row{3};
    return repeating({pair, pair, {3}, pair, pair, {2}}, row - 2);
}

Row dynamicPhone(unsigned row)
{
    return repeating({{1}, {2}, {1, dynamicPhoneRowHeight}, {1, dynamicPhoneRowHeight}, {2}}, row);
}

} // namespace

const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutSimplePad(simplePad);
const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutSimplePhone(simplePhone);
const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutDynamicPad(dynamicPad);
const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutDynamicPhone(dynamicPhone);

// A layout is a single pointer, so the task copies it and does not depend on this object's
// lifetime. A null issue ends as an empty list, not as a null one.
void QELArticleCPGroupViewLayout::layoutForIssue(IssuePtr issue, float tableWidth, OnDone onDone) const
{
    LUMORA_ASSERT_PARAMETER(onDone);
    // The first use of the styles reads the stylesheet's faces, which belong to this thread.
    QELArticleCPStyles::defaultDeviceSpecificStyles();

    // The callback may own views, so it is handed on whole and never released on the work queue.
    Helper::workQueue().async(
        [layout = *this, issue = std::move(issue), tableWidth, onDone = std::move(onDone)]() mutable {
            auto sections = std::make_shared<const CardSections>(
                issue ? Helper::groupSectionsForIssue(*issue, layout, tableWidth) : CardSections());
            // std::exchange leaves an empty function behind for certain; a moved-from one may
            // still hold something.
            mainQueue().async(
                [sections = std::move(sections), onDone = std::exchange(onDone, nullptr)] { onDone(sections); });
        });
}

const Queue& QELArticleCPGroupViewLayoutHelper::workQueue()
{
    // Made on first use and never deleted, so work still running at exit does not lose its queue.
    static const auto* queue = new Queue(Queue::serial("no.qel.article.feed.group.view.model"));
    return *queue;
}

CardSections QELArticleCPGroupViewLayoutHelper::groupSectionsForIssue(
    const QELIssue& issue, Layout layout, float tableWidth)
{
    CardSections sections;
    for (const SectionPtr& section : issue.sections())
        sections.push_back(groupSectionForIssue(issue, *section, layout, tableWidth));
    return sections;
}

QELArticleCPGroupSection QELArticleCPGroupViewLayoutHelper::groupSectionForIssue(
    const QELIssue& issue, const QELSection& section, Layout layout, float tableWidth)
{
    const std::vector<ArticleSummaryPtr> summaries = issue.summariesForSection(section);
    const QELContext context{issue.publicationId, issue.issueId};
    QELArticleCPGroupSection group{section.title, section.secondaryColor, {}};
    // The rows made so far give the row's number. Taking at least one card keeps the loop moving,
    // and the bound at the end lets the last row be short: seven articles in the simple pad
    // pattern make rows of 3, 2 and 2.
    for (auto first = summaries.begin(); first != summaries.end();) {
        const auto rowIndex = unsigned(group.rows.size());
        const auto last = std::ranges::next(first, std::max(layout.rowAt(rowIndex).numberOfCards, 1u), summaries.end());
        group.rows.push_back(groupRowForArticleSummaries({first, last}, context, layout, rowIndex, tableWidth));
        first = last;
    }
    return group;
}

QELArticleCPGroupRow QELArticleCPGroupViewLayoutHelper::groupRowForArticleSummaries(
    const std::vector<ArticleSummaryPtr>& summaries, const QELContext& context, Layout layout, unsigned rowIndex,
    float tableWidth)
{
    Cards cards;
    for (const ArticleSummaryPtr& summary : summaries)
        cards.push_back(cardPresentationForSummary(*summary));

    const std::optional<float> staticHeight = layout.rowAt(rowIndex).staticHeight;
    // The width follows the cards really present, so a short last row fills the table with wider
    // cards. The limit of 0 catches a table narrower than its insets and gaps.
    const float width = std::max(QELArticleCPGroupRowCell::widthForCards(int(cards.size()), tableWidth), 0.f);
    QELArticleCPGroupRow row{{width, staticHeight ? *staticHeight : tallestHeightForCardObjects(cards, width)}, {}};
    for (const ArticleSummaryPtr& summary : summaries) {
        const auto& item = row.items.emplace_back(std::make_shared<QELArticleCPGroupRowItem>());
        item->articleSummary = summary;
        item->context = context;
        item->layoutType = staticHeight ? QELArticleCPLayoutType::ImageOnLeft : QELArticleCPLayoutType::ImageOnTop;
        item->styles = QELArticleCPStyles::defaultDeviceSpecificStyles();
        item->cardSize = row.cardSize;
    }
    return row;
}

float QELArticleCPGroupViewLayoutHelper::tallestHeightForCardObjects(const Cards& cards, float cardWidth)
{
    float tallest = 0;
    // Each height is rounded up, so that no card is cut by a fraction: 201.2 and 188 give 202.
    for (const auto& measured : calculateInstructionsForCardObjects(
             cards, {cardWidth, measuringHeight}, QELArticleCPLayoutType::ImageOnTopWithDynamicHeight))
        tallest = std::max(tallest, std::ceil(measured->size.height));
    return tallest;
}

std::vector<CardInstructionsPtr> QELArticleCPGroupViewLayoutHelper::calculateInstructionsForCardObjects(
    const Cards& cards, Size cardSize, QELArticleCPLayoutType layoutType)
{
    std::vector<CardInstructionsPtr> instructions;
    for (const CardPresentationPtr& card : cards) {
        const QELArticleCPLayoutCalculator calculator(
            cardSize, card, layoutType, QELArticleCPStyles::defaultDeviceSpecificStyles());
        instructions.push_back(calculator.calculateInstructions());
    }
    return instructions;
}

std::vector<CardInstructionsPtr> QELArticleCPGroupViewLayoutHelper::calculateInstructionsForCardObjects(
    const Cards& cards, float cardWidth)
{
    // Each card is laid out twice, first with a free height to find the tallest and then at that
    // shared height.
    return calculateInstructionsForCardObjects(
        cards, {cardWidth, tallestHeightForCardObjects(cards, cardWidth)}, QELArticleCPLayoutType::ImageOnTop);
}

} // namespace lumora
