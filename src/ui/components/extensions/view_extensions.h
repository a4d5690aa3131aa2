// Chores on views and layers: searching the tree, placing, stopping animations, turning and rendering.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ImageView;
using ViewPredicate = std::function<bool(View&)>;

// Where a point of the layer lands, measured from the corner of its frame. The layer must have a superlayer.
Point outerPointForInnerPoint(const Layer&, Point);
// Among the direct sublayers only.
Layer* sublayerWithName(const Layer&, const QString& name);

// Stops everything that animates the view or its layer, by whichever mechanism.
void removeKivoSpringAndCoreAnimations(View&);

// The nearest ancestor, and the first descendant in depth-first order. Neither asks about the view itself.
View* recursivelyFindSuperviewMatching(const View&, const ViewPredicate&);
View* recursivelyFindSubviewMatching(const View&, const ViewPredicate&);
void findAllChildViewsRecursivelyWithFilter(
    const View&, const ViewPredicate&, const std::function<void(View&)>& onEach);

template<typename T>
bool isKindOfClass(View& view)
{
    return dynamic_cast<T*>(&view) != nullptr;
}

template<typename T>
bool isDescendantOfViewWithKindOfClass(const View& view)
{
    return recursivelyFindSuperviewMatching(view, isKindOfClass<T>) != nullptr;
}

template<typename T>
void findAllChildViewsRecursivelyOfClass(const View& view, const std::function<void(T&)>& onEach)
{
    findAllChildViewsRecursivelyWithFilter(
        view, isKindOfClass<T>, [&](View& found) { onEach(dynamic_cast<T&>(found)); });
}

void removeSubviews(View&);
void addSubviews(View&, const std::vector<ViewPtr>&);
void replaceSubviewsWithViews(View&, const std::vector<ViewPtr>&);
void performChangesWithoutResizingSubviews(View&, const Task& changes);
// Takes the view out of its superview for the call, and puts it back at the same index.
void performBlockWhileNotInViewHirearchy(View&, const Task&);

// Goes by frames and the hidden flag alone. The view itself when no subview holds the point.
View& findTopMostViewForPoint(View&, Point);
Window* topmostWindow();
// Whether nothing else covers the view's middle.
bool isTopmostViewInWindow(const View&);
bool isTopmostViewOnScreen(const View&);

enum class TurnTiming { EaseInOut = 0, Linear = 1 };
void rotate360WithDuration(View&, double duration, float repeatCount = 1, TurnTiming = TurnTiming::EaseInOut);
void rotateBackwards360WithDuration(View&, double duration, float repeatCount = 1, TurnTiming = TurnTiming::EaseInOut);

// Centring lands on whole points, and disregards the origin of the superview's bounds.
void centerInSuperview(View&);
void centerHorizontallyInSuperview(View&);
void centerVerticallyInSuperview(View&);
void fillSuperview(View&);
void fillHorizontallyInSuperview(View&);
void fillVerticallyInSuperview(View&);

// A scale of 0 is the screen's.
Image renderAsImage(View&, float scale = 0);
// At the view's size, and empty outside the rectangle.
Image renderAsImageClippedToRect(View&, const Rect&);
std::shared_ptr<ImageView> createImageViewRepresentation(View&);

// The next change of a container's content slides in from the top, or away downwards.
void setPushTransitionToSlideUp(ViewController& container);
void setPopTransitionToSlideDown(ViewController& container);

// The screen's bounds as the interface sees them. The screen never turns, so they are always the same.
Rect boundsRotatedWithStatusBar();

} // namespace lumora
