// Where a table's sections and rows lie, in content coordinates.
#pragma once

#include "platform/ui/scrolling/table_view.h"

namespace lumora {

// These have no answer only for a table without sections. The visible height is the bounds' less the insets.
std::optional<int> hxs_indexOfLastSection(const TableView&);
std::optional<int> hxs_indexOfVisibleSectionAtTop(const TableView&);
std::optional<int> hxs_indexOfVisibleSectionAtCenter(const TableView&);
std::optional<int> hxs_indexOfVisibleSectionAtBottom(const TableView&);
// The first section that ends below the point, or else the last.
std::optional<int> hxs_indexOfSectionForPoint(const TableView&, Point);

int hxs_totalNumberOfRowsBeforeSectionAtIndex(const TableView&, int section);
int hxs_totalNumberOfRowsBeforeRowAtIndexPath(const TableView&, IndexPath);
std::optional<IndexPath> hxs_indexPathForRowsIndexInWholeTable(const TableView&, int index);

// The offsets allow neither for the insets nor for the ends of the content.
Point hxs_contentOffsetForMakingSectionHeaderAlignTop(const TableView&, int section);
Point hxs_contentOffsetForMakingSectionHeaderAlignTopAndCoverFirstUnderlyingRows(const TableView&, int section);
Point hxs_contentOffsetForMakingRowAlignTop(const TableView&, IndexPath);
Point hxs_contentOffsetForMakingRowAlignCenter(const TableView&, IndexPath);
Point hxs_contentOffsetForMakingRowAlignBottom(const TableView&, IndexPath);

// These read the heights anew and lay the table out.
void hxs_updateCellFrames(TableView&);
void hxs_updateCellFramesAnimated(TableView&);
void hxs_applyUpdatesWithNoAnimation(TableView&, const Task& updates);

} // namespace lumora
