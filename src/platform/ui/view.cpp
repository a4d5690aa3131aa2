/*
 * Implements views on top of layers: geometry, opacity and visibility live in the layer, the rest
 * in the view's State. Adding, reordering and removing all go through move(), which calls the
 * hooks in a fixed order and changes the subview list and the layer tree together. Window,
 * controller and inherited tint are looked up along the superviews, so they follow a move by
 * themselves. Superviews own their subviews, while the pointer back is plain and is cleared on
 * detaching or destruction. One first responder is shared by all views.
 */
#include "platform/ui/view.h"

#include "platform/base/assert.h"
#include "platform/ui/compositing/software_renderer.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/views/view_state.h"
#include "platform/ui/window.h"

namespace lumora {

namespace {

constexpr Color kDefaultTint = Color::hex(0x007aff);
// A view that is fainter than this takes no touches.
constexpr float kFaintestTouchableAlpha = 0.01f;

// A plain pointer that owns nothing. The destructor of the view clears it, so it does not outlive
// its target.
View* firstResponder = nullptr;

Layer* layerOf(const View* view) { return view ? view->layer().get() : nullptr; }

// Gives the size of the list when the view is not in it, which callers then use as a place at the
// front.
int indexIn(const std::vector<ViewPtr>& views, const View* view)
{
    return int(
        std::find_if(views.begin(), views.end(), [&](const auto& each) { return each.get() == view; }) - views.begin());
}

// Converts all four corners and returns the upright box around them, since a transform may turn
// the rectangle: 10 by 20 under a quarter turn becomes 20 by 10. Null stands for the screen, but
// one of the two views must be given, because `to` is used when `from` is null.
Rect convertRect(const Rect& rect, const View* from, const View* to)
{
    const auto convert
        = [&](Point point) { return from ? from->convertPointTo(point, to) : to->convertPointFrom(point, nullptr); };
    Point low = convert(rect.origin()), high = low;
    for (const Point corner : {Point{rect.width, 0}, Point{0, rect.height}, Point{rect.width, rect.height}}) {
        const Point point = convert(rect.origin() + corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Goes from the view down to its subviews, while the tree is still as it was. Hooks may add or
// remove subviews, so the loop runs over a copy of the list, which also keeps them alive.
void announceWillMove(View& view, Window* window)
{
    if (const auto controller = strong(view.state().controller))
        controllerViewWillMove(*controller, window);
    // A view leaving its window gives up the keyboard while it can still reach its old superviews.
    if (!window)
        view.resignFirstResponder();
    view.willMoveToWindow(window);
    for (const ViewPtr& subview : std::vector(view.subviews()))
        announceWillMove(*subview, window);
}

// Runs in the opposite order to announceWillMove(): subviews first, then the view, and its
// controller last.
void announceDidMove(View& view)
{
    for (const ViewPtr& subview : std::vector(view.subviews()))
        announceDidMove(*subview);
    view.didMoveToWindow();
    if (const auto controller = strong(view.state().controller))
        controllerViewDidMove(*controller);
}

void announceTint(View& view)
{
    view.tintColorDidChange();
    for (const ViewPtr& subview : std::vector(view.subviews())) {
        // A subview with a tint of its own hides the change from everything below it, so the walk
        // stops there.
        if (!subview->state().tintColor)
            announceTint(*subview);
    }
}

void detach(const ViewPtr& view)
{
    // The pointer is cleared before the lists change. The caller must hold its own reference, as
    // the erased entry may be the last other one.
    if (View* superview = std::exchange(view->state().superview, nullptr)) {
        std::erase(superview->state().subviews, view);
        view->layer()->removeFromSuperlayer();
    }
}

void attach(const ViewPtr& view, View& superview, int index)
{
    auto& subviews = superview.state().subviews;
    index = std::clamp(index, 0, int(subviews.size()));
    // The layer is placed relative to the next view's layer, not by index, because the superview's
    // layer may have sublayers that belong to no view. At the end of the list there is no next
    // view.
    const View* next = index < int(subviews.size()) ? subviews[index].get() : nullptr;
    superview.layer()->insertSublayerBelow(view->layer(), layerOf(next));
    subviews.insert(subviews.begin() + index, view);
    view->state().superview = &superview;
}

// `index` is asked once the view has left its old place, and the hooks have had their say.
void move(const ViewPtr& view, View* superview, const std::function<int()>& index)
{
    if (!view || (!superview && !view->superview()))
        return;
    LUMORA_ASSERT(!superview || !superview->isDescendantOf(view.get()), "A view cannot lie inside itself");
    // These are worked out before detaching, because the window and an inherited tint are found
    // through the old superview.
    const bool changesSuperview = view->superview() != superview;
    Window* window = superview ? superview->window() : nullptr;
    const bool changesWindow = view->window() != window;
    const Color oldTint = view->tintColor();

    if (changesWindow)
        announceWillMove(*view, window);
    if (changesSuperview)
        view->willMoveToSuperview(superview);
    detach(view);
    // With subviews A, B and C, bringing B to the front asks for the index when two are left, so
    // it gets 2 and lands after C.
    if (superview)
        attach(view, *superview, index());
    if (changesWindow)
        announceDidMove(*view);
    // A mere change of order ends here: no superview hooks, no tint change and no new layout.
    if (!changesSuperview)
        return;
    view->didMoveToSuperview();
    // Compares the colours in effect, so a view with its own tint, or one moved between superviews
    // of equal tint, announces nothing.
    if (view->tintColor() != oldTint)
        announceTint(*view);
    if (superview) {
        superview->setNeedsLayout();
        superview->didAddSubview(*view);
    }
}

} // namespace

void layOutView(View& view)
{
    // Held for the whole pass, so that the controller asked before the layout is still there to be
    // told after it.
    const auto controller = strong(view.state().controller);
    if (controller)
        controller->viewWillLayoutSubviews();
    view.layoutSubviews();
    if (controller)
        controller->viewDidLayoutSubviews();
}

View* currentFirstResponder() { return firstResponder; }

View::View(const Rect& frame, LayerPtr layer)
    : m_state(std::make_unique<State>())
{
    m_state->layer = layer ? std::move(layer) : make<Layer>();
    m_state->layer->state().view = this;
    // Sets the frame on the layer directly: a virtual call from a constructor would not reach a
    // subclass's override. Creating a view inside an animation must not animate its first frame.
    withoutAnimation([&] { m_state->layer->setFrame(frame); });
}

View::~View()
{
    // Other owners may keep subviews, recognizers or the layer alive after this view. Everything
    // that points back here is therefore cleared before the state goes.
    if (firstResponder == this)
        firstResponder = nullptr;
    // The list is emptied first, so a recognizer that looks at the view while being told finds it
    // already gone from there.
    for (const GestureRecognizerPtr& recognizer : std::exchange(m_state->gestureRecognizers, {}))
        recognizer->didMoveToView(nullptr);
    for (const ViewPtr& subview : m_state->subviews) {
        subview->state().superview = nullptr;
        subview->layer()->removeFromSuperlayer();
    }
    m_state->layer->state().view = nullptr;
    m_state->layer->removeFromSuperlayer();
}

void View::setup() { Object::setup(); }

const LayerPtr& View::layer() const { return m_state->layer; }

Rect View::frame() const { return layer()->frame(); }

void View::setFrame(const Rect& frame) { layer()->setFrame(frame); }

Rect View::bounds() const { return layer()->bounds(); }

void View::setBounds(const Rect& bounds) { layer()->setBounds(bounds); }

Point View::center() const { return layer()->position(); }

void View::setCenter(Point center) { layer()->setPosition(center); }

Transform3D View::transform() const { return layer()->transform(); }

void View::setTransform(const Transform3D& transform) { layer()->setTransform(transform); }

Point View::convertPointTo(Point point, const View* other) const
{
    return layer()->convertPointTo(point, layerOf(other));
}

Point View::convertPointFrom(Point point, const View* other) const
{
    return layer()->convertPointFrom(point, layerOf(other));
}

Rect View::convertRectTo(const Rect& rect, const View* other) const { return convertRect(rect, this, other); }

Rect View::convertRectFrom(const Rect& rect, const View* other) const { return convertRect(rect, other, this); }

View* View::superview() const { return m_state->superview; }

const std::vector<ViewPtr>& View::subviews() const { return m_state->subviews; }

// Climbs to the topmost view, whose state names the window if it is one. A tree outside a window
// gives null.
Window* View::window() const { return superview() ? superview()->window() : m_state->asWindow; }

ViewController* View::viewController() const
{
    // The nearest controller wins: the view's own, then that of the closest superview that has
    // one.
    return m_state->controller || !superview() ? m_state->controller : superview()->viewController();
}

bool View::isDescendantOf(const View* ancestor) const
{
    return this == ancestor || (superview() && superview()->isDescendantOf(ancestor));
}

void View::addSubview(ViewPtr view)
{
    move(view, this, [&] { return int(subviews().size()); });
}

void View::insertSubview(ViewPtr view, int index)
{
    move(view, this, [&] { return index; });
}

void View::insertSubviewBelow(ViewPtr view, const View* sibling)
{
    // A view cannot be placed relative to itself, so that call does nothing. If the sibling is not
    // a subview here, the view goes to the front.
    if (view.get() != sibling)
        move(view, this, [&] { return indexIn(subviews(), sibling); });
}

void View::insertSubviewAbove(ViewPtr view, const View* sibling)
{
    if (view.get() != sibling)
        move(view, this, [&] { return indexIn(subviews(), sibling) + 1; });
}

void View::bringSubviewToFront(const View* view)
{
    // Compares layers, not subviews, so that the last subview still moves up when a plain sublayer
    // lies above its layer.
    if (view && view->superview() == this && layer()->sublayers().size()
        && layer()->sublayers().back() != view->layer())
        addSubview(subviews()[indexIn(subviews(), view)]);
}

void View::sendSubviewToBack(const View* view)
{
    if (view && view->superview() == this && subviews().front().get() != view)
        insertSubview(subviews()[indexIn(subviews(), view)], 0);
}

// The reference taken here keeps the view alive once the superview's list lets go of it. The empty
// index function is not called, as there is no new superview.
void View::removeFromSuperview() { move(strong(this), nullptr, {}); }

void View::setNeedsLayout() { layer()->setNeedsLayout(); }

void View::layoutIfNeeded() { layer()->layoutIfNeeded(); }

Autoresizing View::autoresizing() const { return m_state->autoresizing; }

void View::setAutoresizing(Autoresizing autoresizing) { m_state->autoresizing = autoresizing; }

void View::setAutoresizesSubviews(bool resizes) { m_state->autoresizesSubviews = resizes; }

// Answers with the present size, so sizeToFit() keeps the size unless a subclass overrides this.
Size View::sizeThatFits(Size) const { return bounds().size(); }

void View::sizeToFit() { setFrame(Rect::at(frame().origin(), sizeThatFits(bounds().size()))); }

float View::alpha() const { return layer()->opacity(); }

void View::setAlpha(float alpha) { layer()->setOpacity(std::clamp(alpha, 0.f, 1.f)); }

bool View::isHidden() const { return layer()->isHidden(); }

void View::setHidden(bool hidden) { layer()->setHidden(hidden); }

Color View::backgroundColor() const { return layer()->backgroundColor(); }

void View::setBackgroundColor(Color color) { layer()->setBackgroundColor(color); }

bool View::clipsToBounds() const { return layer()->masksToBounds(); }

void View::setClipsToBounds(bool clips) { layer()->setMasksToBounds(clips); }

bool View::isOpaque() const { return m_state->isOpaque; }

void View::setOpaque(bool opaque) { m_state->isOpaque = opaque; }

ContentMode View::contentMode() const { return layer()->contentMode(); }

void View::setContentMode(ContentMode mode) { layer()->setContentMode(mode); }

Color View::tintColor() const
{
    if (m_state->tintColor)
        return *m_state->tintColor;
    return superview() ? superview()->tintColor() : kDefaultTint;
}

void View::setTintColor(Color color)
{
    const Color old = tintColor();
    m_state->tintColor = color;
    // The tint is stored in any case, but hooks run only if the colour in effect differs. Setting
    // the inherited colour is silent, yet it cuts the view off from later changes above it.
    if (color != old)
        announceTint(*this);
}

int View::tag() const { return m_state->tag; }

void View::setTag(int tag) { m_state->tag = tag; }

QString View::identifier() const { return m_state->identifier; }

void View::setIdentifier(const QString& identifier) { m_state->identifier = identifier; }

void View::setNeedsDisplay() { layer()->setNeedsDisplay(); }

Image View::renderToImage(float scale)
{
    // Without a window no frame may come to do the pending layout, so it is done now.
    layoutIfNeeded();
    return renderLayerToImage(*layer(), scale);
}

bool View::isUserInteractionEnabled() const { return m_state->isUserInteractionEnabled; }

void View::setUserInteractionEnabled(bool enabled) { m_state->isUserInteractionEnabled = enabled; }

bool View::isMultipleTouchEnabled() const { return m_state->isMultipleTouchEnabled; }

void View::setMultipleTouchEnabled(bool enabled) { m_state->isMultipleTouchEnabled = enabled; }

View* View::hitTest(Point point)
{
    // A view that fails here also shuts out its subviews, including parts of them that reach
    // outside its bounds.
    if (isHidden() || alpha() < kFaintestTouchableAlpha || !isUserInteractionEnabled() || !pointInside(point))
        return nullptr;
    // Subviews are listed back to front, so the reverse order asks the frontmost first. The view
    // itself is the answer when none of them wants the point.
    for (auto subview = subviews().rbegin(); subview != subviews().rend(); ++subview) {
        if (View* hit = (*subview)->hitTest((*subview)->convertPointFrom(point, this)))
            return hit;
    }
    return this;
}

bool View::pointInside(Point point) const { return bounds().contains(point); }

void View::touchesBegan(const Touches& touches)
{
    // The strong reference keeps the superview alive while it handles the touches, even if a
    // handler removes it from the tree.
    if (const ViewPtr next = strong(superview()))
        next->touchesBegan(touches);
}

void View::touchesMoved(const Touches& touches)
{
    if (const ViewPtr next = strong(superview()))
        next->touchesMoved(touches);
}

void View::touchesEnded(const Touches& touches)
{
    if (const ViewPtr next = strong(superview()))
        next->touchesEnded(touches);
}

void View::touchesCancelled(const Touches& touches)
{
    if (const ViewPtr next = strong(superview()))
        next->touchesCancelled(touches);
}

const std::vector<GestureRecognizerPtr>& View::gestureRecognizers() const { return m_state->gestureRecognizers; }

void View::addGestureRecognizer(GestureRecognizerPtr recognizer)
{
    if (!recognizer || recognizer->view() == this)
        return;
    // A recognizer serves one view at a time. It leaves the old one first, so it hears of null
    // before it hears of this view.
    if (View* previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer);
    m_state->gestureRecognizers.push_back(recognizer);
    recognizer->didMoveToView(this);
}

void View::removeGestureRecognizer(const GestureRecognizerPtr& given)
{
    // The argument may be an element of the list.
    const GestureRecognizerPtr recognizer = given;
    // The recognizer is told only if it really was in the list.
    if (std::erase(m_state->gestureRecognizers, recognizer))
        recognizer->didMoveToView(nullptr);
}

bool View::isFirstResponder() const { return firstResponder == this; }

void View::becomeFirstResponder()
{
    if (isFirstResponder())
        return;
    // The pointer changes before anyone is told, so in both hooks isFirstResponder() already gives
    // the new answer: false for the old view, true for this one.
    if (const ViewPtr previous = strong(std::exchange(firstResponder, this)))
        previous->firstResponderDidChange();
    firstResponderDidChange();
}

void View::resignFirstResponder()
{
    if (!isFirstResponder())
        return;
    // Cleared before the hook, which may look at isFirstResponder() or make another view first
    // responder.
    firstResponder = nullptr;
    firstResponderDidChange();
}

void View::endEditing()
{
    // A view counts as its own descendant, so this also works when the view itself has the
    // keyboard.
    if (firstResponder && firstResponder->isDescendantOf(this))
        firstResponder->resignFirstResponder();
}

} // namespace lumora
