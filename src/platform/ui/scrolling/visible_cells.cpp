/*
 * Keeps the cells in view by index path, the views waiting for reuse by identifier, and at most
 * one selected and one highlighted path. A cell comes from dequeue(), enters the map through
 * add(), leaves it through take() and waits again after recycle(); the caller makes these calls in
 * turn. Selection and highlight are held as paths, not as cells, so they can name a row that has
 * no cell in view. A free function at the end turns a rectangle into a content offset.
 */
#include "platform/ui/scrolling/visible_cells.h"

#include "platform/ui/scrolling/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace lumora {

void VisibleCells::registerView(const QString& identifier, ReusableView::Factory factory)
{
    m_factories[identifier] = std::move(factory);
}

std::shared_ptr<ReusableView> VisibleCells::dequeue(const QString& identifier)
{
    // The view that was put back last is taken first. An identifier not seen before gets an empty
    // list here, so the lookup cannot fail.
    if (auto& waiting = m_waiting[identifier]; !waiting.empty()) {
        const auto view = std::move(waiting.back());
        waiting.pop_back();
        view->prepareForReuse();
        return view;
    }
    const auto factory = m_factories.find(identifier);
    if (factory == m_factories.end())
        return nullptr;
    const auto view = factory->second();
    view->setReuseIdentifier(identifier);
    return view;
}

void VisibleCells::recycle(const ViewPtr& view)
{
    const auto reusable = std::dynamic_pointer_cast<ReusableView>(view);
    if (!reusable || reusable->reuseIdentifier().isEmpty())
        return view->removeFromSuperview();
    // Gives up the keyboard before hiding, since the view stays in its superview and could
    // otherwise remain first responder.
    view->endEditing();
    view->setHidden(true);
    auto& waiting = m_waiting[reusable->reuseIdentifier()];
    // A data source that keeps a view and hands it out again brings it here more than once.
    std::erase(waiting, reusable);
    waiting.push_back(reusable);
}

CellPtr VisibleCells::at(std::optional<IndexPath> path) const
{
    const auto found = path ? m_cells.find(*path) : m_cells.end();
    return found == m_cells.end() ? nullptr : found->second;
}

std::optional<IndexPath> VisibleCells::indexPathOf(const View* view) const
{
    for (const auto& [path, cell] : m_cells) {
        if (cell.get() == view)
            return path;
    }
    return std::nullopt;
}

void VisibleCells::add(IndexPath path, const CellPtr& cell)
{
    // A cell handed out again without dequeue() may still be waiting. Left there, it could be
    // dequeued for a second row while it shows this one.
    std::erase(m_waiting[cell->reuseIdentifier()], cell);
    m_cells[path] = cell;
    if (cell->isSelected() != (path == m_selected))
        cell->setSelected(path == m_selected);
}

CellPtr VisibleCells::take(IndexPath path)
{
    // Must come before the extraction, because highlight() finds the cell to reset through the
    // map.
    if (path == m_highlighted)
        highlight(std::nullopt);
    const auto node = m_cells.extract(path);
    return node ? node.mapped() : nullptr;
}

std::optional<IndexPath> VisibleCells::indexPathUnder(const Touch& touch) const
{
    const ViewPtr touched = touch.view.lock();
    for (const auto& [path, cell] : m_cells) {
        if (touched && touched->isDescendantOf(cell.get()))
            return path;
    }
    return std::nullopt;
}

void VisibleCells::select(std::optional<IndexPath> path, bool animated)
{
    if (path == m_selected)
        return;
    // The new path is stored even if no cell is there; add() then selects the cell when it comes
    // into view.
    if (const CellPtr old = at(std::exchange(m_selected, path)))
        old->setSelected(false, animated);
    if (const CellPtr cell = at(path))
        cell->setSelected(true, animated);
}

void VisibleCells::highlight(std::optional<IndexPath> path)
{
    if (const CellPtr old = at(std::exchange(m_highlighted, path)))
        old->setHighlighted(false);
    if (const CellPtr cell = at(path))
        cell->setHighlighted(true);
}

void VisibleCells::followTouch(const Touch& touch)
{
    if (const CellPtr cell = at(m_highlighted); cell && !cell->bounds().contains(touch.locationInView(cell.get())))
        highlight(std::nullopt);
}

void scrollRectToPosition(ScrollView& view, const Rect& rect, ScrollPosition position, bool animated)
{
    if (position == ScrollPosition::Nearest)
        return view.scrollRectToVisible(rect, animated);

    // The share of the spare room that goes before the rectangle. With y 1000, height 44 and a
    // visible area from 0 of height 400, Top gives 1000, Middle 1000 - 178 = 822, and the last
    // case 1000 - 356 = 644.
    const float factor = position == ScrollPosition::Top ? 0 : position == ScrollPosition::Middle ? 0.5f : 1;
    const Rect visible = Rect::ofSize(view.bounds().size()).insetBy(view.contentInset());
    const Point lowest = view.minimumContentOffset();
    const Point highest = view.maximumContentOffset();
    view.setContentOffset(
        {std::clamp(std::round(rect.x - visible.x - (visible.width - rect.width) * factor), lowest.x, highest.x),
            std::clamp(std::round(rect.y - visible.y - (visible.height - rect.height) * factor), lowest.y, highest.y)},
        animated);
}

} // namespace lumora
