// Cuts an issue's articles into rows of cards by a pattern, and sizes the cards of each row.
#pragma once

#include "core/model/issue.h"
#include "ui/cards/group/group_section.h"

#include <functional>

namespace lumora {

class Queue;

// A row pattern. Every section starts it again at row 0.
class QELArticleCPGroupViewLayout final {
public:
    struct Row {
        unsigned numberOfCards = 1;
        // A fixed row has its pictures on the left. Any other has them on top, and is as high as its tallest card.
        std::optional<float> staticHeight{};
    };
    using OnDone = std::function<void(const CardSectionsPtr&)>;

    constexpr explicit QELArticleCPGroupViewLayout(Row (*pattern)(unsigned row))
        : m_pattern(pattern)
    {
    }

    Row rowAt(unsigned row) const { return m_pattern(row); }

    // Works on a shared serial queue. `onDone` always runs, on the main queue and in the order of the requests.
    void layoutForIssue(IssuePtr, float tableWidth, OnDone) const;

private:
    Row (*m_pattern)(unsigned row);
};

// The simple patterns are for a single issue, the dynamic ones for the pager of many.
extern const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutSimplePad;
extern const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutSimplePhone;
extern const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutDynamicPad;
extern const QELArticleCPGroupViewLayout QELArticleCPGroupViewLayoutDynamicPhone;

// The steps of a layout. They run at once on the calling thread, with the device's default styles.
class QELArticleCPGroupViewLayoutHelper final {
public:
    using Layout = QELArticleCPGroupViewLayout;
    using Cards = std::vector<CardPresentationPtr>;

    static const Queue& workQueue();

    static CardSections groupSectionsForIssue(const QELIssue&, Layout, float tableWidth);
    static QELArticleCPGroupSection groupSectionForIssue(const QELIssue&, const QELSection&, Layout, float tableWidth);
    static QELArticleCPGroupRow groupRowForArticleSummaries(
        const std::vector<ArticleSummaryPtr>&, const QELContext&, Layout, unsigned rowIndex, float tableWidth);

    // In whole points; 0 without cards.
    static float tallestHeightForCardObjects(const Cards&, float cardWidth);
    static std::vector<CardInstructionsPtr> calculateInstructionsForCardObjects(
        const Cards&, Size cardSize, QELArticleCPLayoutType);
    // With the pictures on top, all as high as the tallest.
    static std::vector<CardInstructionsPtr> calculateInstructionsForCardObjects(const Cards&, float cardWidth);
};

} // namespace lumora
