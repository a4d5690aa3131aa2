/*
 * Answers questions about a table from the rectangles and row counts that it reports, and wraps
 * its batch updates. The lookups of visible sections reduce to a point in the content and share
 * hxs_indexOfSectionForPoint(). The alignment functions only compute an offset and leave it to the
 * caller to scroll there. Nothing is cached, so answers follow the table's present state.
 */
#include "kits/animation/table_geometry.h"

#include <cmath>

namespace lumora {

namespace {

float visibleHeight(const TableView& table) { return table.bounds().insetBy(table.contentInset()).height; }

} // namespace

std::optional<int> hxs_indexOfLastSection(const TableView& table)
{
    const int count = table.numberOfSections();
    return count > 0 ? std::optional(count - 1) : std::nullopt;
}

std::optional<int> hxs_indexOfVisibleSectionAtTop(const TableView& table)
{
    return hxs_indexOfSectionForPoint(table, table.contentOffset());
}

std::optional<int> hxs_indexOfVisibleSectionAtCenter(const TableView& table)
{
    const Point offset = table.contentOffset();
    return hxs_indexOfSectionForPoint(table, {offset.x, std::round(offset.y + visibleHeight(table) / 2)});
}

std::optional<int> hxs_indexOfVisibleSectionAtBottom(const TableView& table)
{
    return hxs_indexOfSectionForPoint(table, table.contentOffset() + Point{0, visibleHeight(table)});
}

std::optional<int> hxs_indexOfSectionForPoint(const TableView& table, Point point)
{
    // A row under the point settles it at once. The loop serves points that hit no row, such as
    // those on a header.
    if (const auto path = table.indexPathForRowAt(point))
        return path->section;
    for (int section = 0; section < table.numberOfSections(); ++section) {
        // Sections are tried from the top, so a point in a gap between two goes to the lower one.
        if (table.rectForSection(section).maxY() > point.y)
            return section;
    }
    return hxs_indexOfLastSection(table);
}

int hxs_totalNumberOfRowsBeforeSectionAtIndex(const TableView& table, int section)
{
    int total = 0;
    for (int before = 0; before < section; ++before)
        total += table.numberOfRows(before);
    return total;
}

int hxs_totalNumberOfRowsBeforeRowAtIndexPath(const TableView& table, IndexPath path)
{
    // With sections of 3 and 2 rows, row 1 of section 1 has 3 + 1 = 4 rows before it.
    // hxs_indexPathForRowsIndexInWholeTable() is the inverse.
    return hxs_totalNumberOfRowsBeforeSectionAtIndex(table, path.section) + path.row;
}

std::optional<IndexPath> hxs_indexPathForRowsIndexInWholeTable(const TableView& table, int index)
{
    // A negative index skips the loop and has no path, like one past the last row.
    for (int section = 0; index >= 0 && section < table.numberOfSections(); ++section) {
        if (index < table.numberOfRows(section))
            return IndexPath{section, index};
        // What remains is counted from the next section's start: with sections of 3 and 2 rows,
        // index 4 becomes 1 and ends as row 1 of section 1.
        index -= table.numberOfRows(section);
    }
    return std::nullopt;
}

Point hxs_contentOffsetForMakingSectionHeaderAlignTop(const TableView& table, int section)
{
    return {0, table.rectForHeader(section).minY()};
}

Point hxs_contentOffsetForMakingSectionHeaderAlignTopAndCoverFirstUnderlyingRows(const TableView& table, int section)
{
    // The header's lower edge meets the top of the bounds: a header from 100 to 130 gives 130, not
    // 100.
    return {0, table.rectForHeader(section).maxY()};
}

Point hxs_contentOffsetForMakingRowAlignTop(const TableView& table, IndexPath path)
{
    return {0, table.rectForRow(path).minY()};
}

Point hxs_contentOffsetForMakingRowAlignCenter(const TableView& table, IndexPath path)
{
    // A row centred at 500 in a table 600 high gives 200. The full height of the bounds counts
    // here, unlike in visibleHeight().
    return {0, std::round(table.rectForRow(path).midY() - table.bounds().height / 2)};
}

Point hxs_contentOffsetForMakingRowAlignBottom(const TableView& table, IndexPath path)
{
    // A row that ends at 900 in a table 600 high gives 300.
    return {0, std::round(table.rectForRow(path).maxY() - table.bounds().height)};
}

void hxs_updateCellFrames(TableView& table) { hxs_applyUpdatesWithNoAnimation(table, {}); }

void hxs_updateCellFramesAnimated(TableView& table)
{
    table.beginUpdates();
    table.endUpdates();
}

void hxs_applyUpdatesWithNoAnimation(TableView& table, const Task& updates)
{
    withoutAnimation([&] {
        table.beginUpdates();
        // hxs_updateCellFrames() passes an empty task, and calling that would fail. The empty
        // batch still does its work.
        if (updates)
            updates();
        table.endUpdates();
    });
}

} // namespace lumora
