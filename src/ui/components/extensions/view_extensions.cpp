/*
 * Searches view trees by recursion, places views by their superview's bounds, and hands turns,
 * slides and snapshots to the layer or the renderer. The class searches in the header are built on
 * the predicate searches here. The test for the topmost view converts the view's middle to window
 * coordinates, descends from the window to the frontmost view there, and checks that it belongs to
 * the view asked about. Functions that change a subview list while walking it work on a copy.
 */
#include "ui/components/extensions/view_extensions.h"

#include "kits/animation/kivo.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"
#include "ui/components/view_position_description.h"

#include <QPainter>

#include <cmath>

namespace lumora {

namespace {

// Empty without a superview: filling then shrinks the view to nothing, and centring puts a view
// 100 wide at x -50.
Rect superviewBounds(const View& view) { return view.superview() ? view.superview()->bounds() : Rect(); }

void addTurn(View& view, float direction, double duration, float repeatCount, TurnTiming timing)
{
    // Just short of a half turn, so that each step goes the intended way round.
    const float half = direction * 3.13f;
    KeyframeAnimation turn{.property = LayerProperty::Transform,
        .values = {Transform3D(), Transform3D::rotation(half), Transform3D::rotation(2 * half)},
        .isCumulative = true};
    // Three values make two steps, so there is one curve for each: the turn speeds up over the
    // first half and slows down over the second.
    if (timing == TurnTiming::EaseInOut)
        turn.curves = {TimingCurve::easeIn(), TimingCurve::easeOut()};
    view.layer()->addAnimation({.effect = turn, .duration = duration, .repeatCount = repeatCount}, "transform");
}

void addSlide(ViewController& container, TransitionAnimation slide)
{
    container.view()->layer()->addAnimation({.effect = slide, .duration = 0.4, .curve = TimingCurve::easeInOut()});
}

} // namespace

Point outerPointForInnerPoint(const Layer& layer, Point point)
{
    if (!layer.superlayer()) {
        raiseInconsistency("To calculate the outer point for a givven inner point it is required that the layer have a "
                           "superlayer. This can hopefully be improved.");
    }
    // The frame is in the superlayer's coordinates, so the point is converted there first. If it
    // lands at (35, 50) and the frame starts at (10, 20), the answer is (25, 30).
    return layer.convertPointTo(point, layer.superlayer()) - layer.frame().origin();
}

Layer* sublayerWithName(const Layer& layer, const QString& name)
{
    for (const LayerPtr& sublayer : layer.sublayers()) {
        if (sublayer->name() == name)
            return sublayer.get();
    }
    return nullptr;
}

// Springs and kivo animations are removed from the layer and from the view separately, because
// either object can be the one they were attached to.
void removeKivoSpringAndCoreAnimations(View& view)
{
    view.layer()->removeAllAnimations();
    removeAllSprings(*view.layer());
    kivo_removeAllAnimations(*view.layer());
    removeAllSprings(view);
    kivo_removeAllAnimations(view);
}

View* recursivelyFindSuperviewMatching(const View& view, const ViewPredicate& matches)
{
    View* ancestor = view.superview();
    while (ancestor && !matches(*ancestor))
        ancestor = ancestor->superview();
    return ancestor;
}

View* recursivelyFindSubviewMatching(const View& view, const ViewPredicate& matches)
{
    for (const ViewPtr& subview : view.subviews()) {
        // A subview is tested before its own descendants, and its whole branch before the next
        // sibling.
        if (View* found = matches(*subview) ? subview.get() : recursivelyFindSubviewMatching(*subview, matches))
            return found;
    }
    return nullptr;
}

void findAllChildViewsRecursivelyWithFilter(
    const View& view, const ViewPredicate& accepts, const std::function<void(View&)>& onEach)
{
    // The copy lets onEach add or remove siblings without upsetting the loop, and its pointers
    // keep a removed view alive while its branch is searched.
    for (const ViewPtr& subview : std::vector(view.subviews())) {
        if (accepts(*subview))
            onEach(*subview);
        // Descends whether or not the subview was accepted. Its list is read only now, so children
        // that onEach has just given it are visited too.
        findAllChildViewsRecursivelyWithFilter(*subview, accepts, onEach);
    }
}

void removeSubviews(View& view)
{
    // Each removal alters the view's own list, so the loop runs over a copy.
    for (const ViewPtr& subview : std::vector(view.subviews()))
        subview->removeFromSuperview();
}

void addSubviews(View& view, const std::vector<ViewPtr>& subviews)
{
    for (const ViewPtr& subview : subviews)
        view.addSubview(subview);
}

void replaceSubviewsWithViews(View& view, const std::vector<ViewPtr>& subviews)
{
    // A copy, since the list may be the view's own.
    const std::vector replacements = subviews;
    removeSubviews(view);
    addSubviews(view, replacements);
}

void performChangesWithoutResizingSubviews(View& view, const Task& changes)
{
    view.setAutoresizesSubviews(false);
    changes();
    view.setAutoresizesSubviews(true);
}

void performBlockWhileNotInViewHirearchy(View& view, const Task& block)
{
    // Removal may drop the last other reference to the view, so this one keeps it alive until it
    // is inserted again.
    const ViewPtr kept = strong(&view);
    const ViewPtr superview = strong(view.superview());
    // Must be read before the removal, after which the view has no place among its siblings.
    const int index = QELViewPositionDescription::indexInSuperViewForView(view);
    view.removeFromSuperview();
    block();
    // A view that had no superview still gets its block run, and is then left outside any tree.
    if (superview)
        superview->insertSubview(kept, index);
}

View& findTopMostViewForPoint(View& view, Point point)
{
    // Later subviews lie in front, so the search runs backwards. It commits to the first one that
    // holds the point and does not return to the siblings behind it.
    for (auto subview = view.subviews().rbegin(); subview != view.subviews().rend(); ++subview) {
        // Frames are in this view's coordinates, so the point is compared as it is and converted
        // only for the next level down.
        if (!(*subview)->isHidden() && (*subview)->frame().contains(point))
            return findTopMostViewForPoint(**subview, view.convertPointTo(point, subview->get()));
    }
    return view;
}

Window* topmostWindow()
{
    const auto& windows = Application::shared().windows();
    return windows.empty() ? nullptr : windows.back();
}

bool isTopmostViewInWindow(const View& view)
{
    Window* window = view.window();
    // The hit may be a descendant of the view, so its own subviews do not count as covering it.
    return window
        && findTopMostViewForPoint(*window, view.convertPointTo(view.bounds().center(), window)).isDescendantOf(&view);
}

// A view without a window matches a null topmost window, but the second test then answers false.
bool isTopmostViewOnScreen(const View& view) { return view.window() == topmostWindow() && isTopmostViewInWindow(view); }

void rotate360WithDuration(View& view, double duration, float repeatCount, TurnTiming timing)
{
    addTurn(view, 1, duration, repeatCount, timing);
}

void rotateBackwards360WithDuration(View& view, double duration, float repeatCount, TurnTiming timing)
{
    addTurn(view, -1, duration, repeatCount, timing);
}

void centerInSuperview(View& view)
{
    centerHorizontallyInSuperview(view);
    centerVerticallyInSuperview(view);
}

void centerHorizontallyInSuperview(View& view)
{
    // A view 40 wide in a superview 101 wide would start at 30.5, and is rounded to 31.
    setFrameMinX(view, std::round(superviewBounds(view).width / 2 - frameWidthHalf(view)));
}

void centerVerticallyInSuperview(View& view)
{
    setFrameMinY(view, std::round(superviewBounds(view).height / 2 - frameHeightHalf(view)));
}

void fillSuperview(View& view) { view.setFrame(superviewBounds(view)); }

void fillHorizontallyInSuperview(View& view)
{
    view.setFrame({0, frameMinY(view), superviewBounds(view).width, frameHeight(view)});
}

void fillVerticallyInSuperview(View& view)
{
    view.setFrame({frameMinX(view), 0, frameWidth(view), superviewBounds(view).height});
}

Image renderAsImage(View& view, float scale) { return view.renderToImage(scale); }

Image renderAsImageClippedToRect(View& view, const Rect& rect)
{
    return Image::draw(boundsSize(view), [&](QPainter& painter) {
        // The clip has to be set before the picture is drawn, since it affects only later
        // painting.
        painter.setClipRect(rect.toQt());
        view.renderToImage().drawAtPoint(painter, {});
    });
}

std::shared_ptr<ImageView> createImageViewRepresentation(View& view)
{
    // Takes the view's frame, so it covers the view exactly when added to the same superview. It
    // shows the view as it was at this call.
    auto representation = make<ImageView>(view.frame());
    representation->setImage(view.renderToImage());
    return representation;
}

void setPushTransitionToSlideUp(ViewController& container)
{
    addSlide(container, {TransitionAnimation::Kind::MoveIn, TransitionAnimation::Edge::Top});
}

void setPopTransitionToSlideDown(ViewController& container)
{
    addSlide(container, {TransitionAnimation::Kind::Reveal, TransitionAnimation::Edge::Bottom});
}

Rect boundsRotatedWithStatusBar() { return Rect::ofSize(Device::screenSize()); }

} // namespace lumora
