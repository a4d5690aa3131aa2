// Stacking, centring and zooming in scroll views, and the choice of the one that a tap on the status strip scrolls.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

void empty(ScrollView&);
// Adds the view below the content so far.
void pushView(ScrollView&, const ViewPtr&);
void pushMargin(ScrollView&, float margin);

// The window's bounds in the content's coordinates, and in those of the scroll view's superview.
Rect rectOfVisibleContentInWindow(const ScrollView&);
Rect rectOfVisibleAreaInWindow(const ScrollView&);

struct CenteringOffset {
    Point contentOffset;
    // How far the limits kept the rectangle from being centred.
    Point adjustmentDueToEdge;
};

// Where the limits cross, the maximum wins.
CenteringOffset contentOffsetForInnerRect(const Rect&, Point outerPosition, Point minimum, Point maximum);
// Scrolls the rectangle's middle to a position in the visible area, or to its middle. Answers the adjustment.
Point centerContentRect(ScrollView&, const Rect&, Point position, bool animated);
Point centerContentRect(ScrollView&, const Rect&, bool animated);

void zoomToPoint(ScrollView&, Point, float scale, bool animated);

// From this call on, only the chosen scroll view keeps its scrollsToTop flag in a window.
void forceNewViewsDefaultValueForScrollsToTop();
// Null chooses none.
void makeOnlyThisScrollViewScrollToTopOnStatusBarTap(ScrollView*);

} // namespace lumora
