// How one list of covers can be animated into another.
#pragma once

#include "platform/ui/scrolling/index_path.h"
#include "screens/archive/models/view_model.h"

namespace lumora {

struct CoverChanges {
    // Places in the old list.
    std::vector<IndexPath> deleted;
    // Places in the new list.
    std::vector<IndexPath> inserted;
};

// The covers that came or went. Nothing, which calls for a full reload, unless the change is only additions to a list
// that had covers, or only removals.
//
// A cover in both lists is also deleted and inserted when its cell cannot be kept: because it looks different now, or
// because `hasOwnKindOfCell` holds for its old or its new place.
std::optional<CoverChanges> changesBetweenCoverLists(
    const CoverList& before, const CoverList& after, const std::function<bool(IndexPath)>& hasOwnKindOfCell);

} // namespace lumora
