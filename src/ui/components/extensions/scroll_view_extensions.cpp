/*
 * Stacks views by using the content height as a running total: a push starts at that height and
 * then raises it, and emptying resets it to zero. Centring computes a limited offset first, then
 * scrolls to it and answers what the limits cut off. The choice for the status strip is one shared
 * weak reference, which the filter reads.
 */
#include "ui/components/extensions/scroll_view_extensions.h"

#include "kits/geometry/accessors.h"
#include "platform/base/never_destroyed.h"
#include "platform/ui/window.h"
#include "ui/components/extensions/view_extensions.h"

namespace lumora {

namespace {

// Weak, so that the choice keeps no scroll view alive: lock() yields null once the view is gone.
struct ChosenScrollView : std::weak_ptr<ScrollView> {
    using weak_ptr::operator=;
};

Rect windowBoundsIn(const ScrollView& scrollView, const View* space)
{
    const Window* window = scrollView.window();
    return window ? window->convertRectTo(window->bounds(), space) : Rect();
}

} // namespace

void empty(ScrollView& scrollView)
{
    removeSubviews(scrollView);
    scrollView.setContentSize({});
}

// With 100 points of content, a view 40 high gets y 100 and the content height becomes 140.
void pushView(ScrollView& scrollView, const ViewPtr& view)
{
    setFrameMinY(view, contentSizeHeight(scrollView));
    scrollView.addSubview(view);
    scrollView.setContentSize({frameWidth(scrollView), frameMaxY(view)});
}

void pushMargin(ScrollView& scrollView, float margin)
{
    setContentSizeHeight(scrollView, contentSizeHeight(scrollView) + margin);
}

Rect rectOfVisibleContentInWindow(const ScrollView& scrollView) { return windowBoundsIn(scrollView, &scrollView); }

Rect rectOfVisibleAreaInWindow(const ScrollView& scrollView)
{
    return windowBoundsIn(scrollView, scrollView.superview());
}

// A centre at x 50 wanted at 160 asks for offset -110. With a minimum of 0 the offset is 0 and the
// adjustment -110.
CenteringOffset contentOffsetForInnerRect(const Rect& rect, Point outerPosition, Point minimum, Point maximum)
{
    const Point wanted = rect.center() - outerPosition;
    const Point limited{
        std::min(std::max(wanted.x, minimum.x), maximum.x), std::min(std::max(wanted.y, minimum.y), maximum.y)};
    return {limited, wanted - limited};
}

Point centerContentRect(ScrollView& scrollView, const Rect& rect, Point position, bool animated)
{
    const Point maximum{contentSizeWidth(scrollView) - rect.width, contentSizeHeight(scrollView) - rect.height};
    const CenteringOffset centering = contentOffsetForInnerRect(rect, position, {}, maximum);
    scrollView.setContentOffset(centering.contentOffset, animated);
    return centering.adjustmentDueToEdge;
}

Point centerContentRect(ScrollView& scrollView, const Rect& rect, bool animated)
{
    return centerContentRect(scrollView, rect, boundsCenter(scrollView), animated);
}

void zoomToPoint(ScrollView& scrollView, Point point, float scale, bool animated)
{
    // Dividing by the zoom gives the content's size at scale 1. With 100 of 400 points visible, x
    // 25 maps to 100.
    const Size content = scrollView.contentSize() / scrollView.zoomScale();
    const Size visible = boundsSize(scrollView);
    const Point center{point.x / visible.width * content.width, point.y / visible.height * content.height};
    scrollView.zoomToRect(Rect::around(center, visible / scale), animated);
}

void forceNewViewsDefaultValueForScrollsToTop()
{
    // With no living choice the pointer is null, so no scroll view passes.
    ScrollView::setScrollsToTopFilter(
        [](const ScrollView& scrollView) { return &scrollView == neverDestroyed<ChosenScrollView>().lock().get(); });
}

void makeOnlyThisScrollViewScrollToTopOnStatusBarTap(ScrollView* scrollView)
{
    auto& chosen = neverDestroyed<ChosenScrollView>();
    // Cleared before the new flag is set, so choosing the same scroll view again leaves it on.
    if (const auto previous = chosen.lock())
        previous->setScrollsToTop(false);
    chosen = weak(scrollView);
    if (scrollView)
        scrollView->setScrollsToTop(true);
}

} // namespace lumora
