// What tables and collections have in common: the cells in view, those that wait for reuse, and the selection.
#pragma once

#include "platform/ui/scrolling/index_path.h"
#include "platform/ui/scrolling/reusable_view.h"

#include <map>

namespace lumora {

class ScrollView;
using CellPtr = std::shared_ptr<Cell>;

class VisibleCells final {
public:
    void registerView(const QString& identifier, ReusableView::Factory);
    // Null when none waits and none is registered.
    std::shared_ptr<ReusableView> dequeue(const QString& identifier);
    // A view that can be reused stays in its superview, hidden, which is far cheaper than coming back.
    void recycle(const ViewPtr&);

    const std::map<IndexPath, CellPtr>& all() const { return m_cells; }
    CellPtr at(std::optional<IndexPath>) const;
    std::optional<IndexPath> indexPathOf(const View*) const;
    void add(IndexPath, const CellPtr&);
    CellPtr take(IndexPath);
    // The cell that the touch came down in.
    std::optional<IndexPath> indexPathUnder(const Touch&) const;

    bool allowsSelection = true;
    std::optional<IndexPath> selected() const { return m_selected; }
    void select(std::optional<IndexPath>, bool animated);
    std::optional<IndexPath> highlighted() const { return m_highlighted; }
    void highlight(std::optional<IndexPath>);
    // Lets go of the highlight once the finger has left its cell.
    void followTouch(const Touch&);

private:
    std::map<QString, ReusableView::Factory> m_factories;
    std::map<QString, std::vector<std::shared_ptr<ReusableView>>> m_waiting;
    std::map<IndexPath, CellPtr> m_cells;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_highlighted;
};

// Scrolls so that `rect` is at that position along each axis that has room.
void scrollRectToPosition(ScrollView&, const Rect& rect, ScrollPosition, bool animated);

} // namespace lumora
