// The steps of the cube effect: first a page is placed in its article's column, then the column is turned as a face.
#pragma once

#include "screens/reader/run/page_run_kind.h"

namespace lumora {

class CubePlacement final {
public:
    CubePlacement(const QELPageRunObject&, const PageRunViewport&);

    // Sinks into the depth, top edge first, as the column scrolls.
    void placeCover();
    // Rises from below, tilted until it has arrived.
    void placeSubpage();
    // Tilts with a column that is pulled beyond its last page, as if it were the page at `row`.
    void placeSubpagePulledPastEnd(int row);

    // Hinged on its left edge, or on its right.
    QELPagePositionInfo asComingFace() const;
    QELPagePositionInfo asLeavingFace() const;

private:
    QELPagePositionInfo followedBy(const Transform3D&) const;

    const int m_subpage;
    const int m_lastSubpage;
    const Size m_size;
    const float m_verticalOffset;
    // From the viewport's left edge to the column's.
    const float m_left;
    QELPagePositionInfo m_info;
};

// About the page's horizontal axis, in degrees.
Transform3D tilt(float degrees);

} // namespace lumora
