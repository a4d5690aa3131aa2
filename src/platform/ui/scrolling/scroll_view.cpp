/*
 * Moves its content by shifting the origin of its own bounds, and leaves limits, gestures,
 * movement and indicators to its Scroller. Setters that move the offset report to
 * offsetDidChange(), and those that alter the content size or the insets to rangeDidChange(). The
 * scroller exists from construction on, but its recognizers are attached only in setup().
 * scrollToTopWithin() works on a whole view tree instead, and the flag it looks for is subject to
 * one filter shared by all scroll views.
 */
#include "platform/ui/scrolling/scroll_view.h"

#include "platform/base/never_destroyed.h"
#include "platform/ui/scrolling/scroller.h"

namespace lumora {
namespace {

struct ScrollsToTopRule {
    std::function<bool(const ScrollView&)> filter;
};

} // namespace

ScrollView::ScrollView(const Rect& frame)
    : View(frame)
    , m_scroller(std::make_unique<Scroller>(*this))
{
}

// Defaulted here because the unique_ptr needs the complete Scroller to delete it.
ScrollView::~ScrollView() = default;

void ScrollView::setup()
{
    View::setup();
    setClipsToBounds(true);
    setMultipleTouchEnabled(true);
    m_scroller->attachRecognizers();
}

// The delegate is held weakly, so this is null once its owner has let it go.
std::shared_ptr<ScrollViewDelegate> ScrollView::delegate() const { return m_scroller->delegate.lock(); }
void ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_scroller->delegate = std::move(delegate); }

Point ScrollView::contentOffset() const { return bounds().origin(); }

void ScrollView::setContentOffset(Point offset)
{
    if (offset == contentOffset())
        return;
    // Calls the base class, as this class's own setBounds() would report the same change to the
    // scroller a second time.
    View::setBounds(Rect::at(offset, bounds().size()));
    m_scroller->offsetDidChange();
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // Comes before anything else, so a movement under way ends even when the offset is already the
    // one asked for.
    m_scroller->stop();
    if (!animated)
        return setContentOffset(offset);
    m_scroller->animateTo(
        offset, [this] { m_scroller->tell(&ScrollViewDelegate::scrollViewDidEndScrollingAnimation); });
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    // Of what is too large to be shown whole, the start is shown.
    const Rect visible = bounds().insetBy(contentInset());
    // With 100 to 500 visible, a rectangle from 480 to 540 gives min(40, 380), so 40 onward. One
    // from 60 to 90 gives min(0, -40), so 40 back. One from 200 to 800 gives min(300, 100), which
    // brings its start to the visible start.
    const Point step{std::min(std::max(rect.maxX() - visible.maxX(), 0.f), rect.minX() - visible.minX()),
        std::min(std::max(rect.maxY() - visible.maxY(), 0.f), rect.minY() - visible.minY())};
    // What is already in view must not get this far, because the call would stop a movement under
    // way.
    if (step != Point{})
        setContentOffset(m_scroller->clamped(contentOffset() + step), animated);
}

Point ScrollView::minimumContentOffset() const
{
    return {m_scroller->range(ScrollAxis::X).minimum, m_scroller->range(ScrollAxis::Y).minimum};
}

Point ScrollView::maximumContentOffset() const
{
    return {m_scroller->range(ScrollAxis::X).maximum, m_scroller->range(ScrollAxis::Y).maximum};
}

Size ScrollView::contentSize() const { return m_scroller->contentSize; }

void ScrollView::setContentSize(Size size)
{
    if (std::exchange(m_scroller->contentSize, size) == size)
        return;
    m_scroller->rangeDidChange();
}

Insets ScrollView::contentInset() const { return m_scroller->contentInset; }

void ScrollView::setContentInset(Insets inset)
{
    // Has to be read before the new inset is stored, since the minimum depends on the inset.
    // Content resting at its top then stays there: should the minimum go from 0 to -64, the offset
    // goes with it. Content under a finger or still slowing down is not moved in this way.
    const bool wasAtTop = contentOffset().y == minimumContentOffset().y && !isTracking() && !isDecelerating();
    if (std::exchange(m_scroller->contentInset, inset) == inset)
        return;
    if (wasAtTop)
        setContentOffset({contentOffset().x, minimumContentOffset().y});
    m_scroller->rangeDidChange();
    setNeedsLayout();
}

Signal<Point> ScrollView::contentOffsetSignal() const { return m_scroller->offsetChanges.signal(); }
Signal<Unit> ScrollView::willBeginDraggingSignal() const { return m_scroller->dragBeginnings.signal(); }

// There is no separate flag: the pan recognizer's own state is the answer, so disabling that
// recognizer directly also makes scrollToTopWithin() pass this view over.
bool ScrollView::isScrollEnabled() const { return m_scroller->pan->isEnabled(); }
void ScrollView::setScrollEnabled(bool enabled) { m_scroller->pan->setEnabled(enabled); }
bool ScrollView::isPagingEnabled() const { return m_scroller->isPagingEnabled; }
void ScrollView::setPagingEnabled(bool enabled) { m_scroller->isPagingEnabled = enabled; }
bool ScrollView::bounces() const { return m_scroller->bounces; }
void ScrollView::setBounces(bool bounces) { m_scroller->bounces = bounces; }
void ScrollView::setAlwaysBounceHorizontal(bool bounces) { m_scroller->alwaysBouncesHorizontally = bounces; }
void ScrollView::setAlwaysBounceVertical(bool bounces) { m_scroller->alwaysBouncesVertically = bounces; }
void ScrollView::setDirectionalLockEnabled(bool enabled) { m_scroller->isDirectionalLockEnabled = enabled; }
void ScrollView::setDecelerationRate(float rate) { m_scroller->decelerationRate = rate; }

bool ScrollView::isTracking() const { return m_scroller->isTracking(); }
bool ScrollView::isDragging() const { return m_scroller->isDragging(); }
bool ScrollView::isDecelerating() const { return m_scroller->isDecelerating(); }
bool ScrollView::touchStoppedScrolling() const { return m_scroller->touchStoppedScrolling(); }

void ScrollView::setDelaysContentTouches(bool delays) { m_scroller->delaysContentTouches = delays; }
void ScrollView::setCanCancelContentTouches(bool can) { m_scroller->canCancelContentTouches = can; }
std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() const { return m_scroller->pan; }
std::shared_ptr<PinchGestureRecognizer> ScrollView::pinchGestureRecognizer() const { return m_scroller->pinch; }

// These setters only store their value. A bar already in sight takes it up when the indicators are
// next placed.
void ScrollView::setShowsHorizontalScrollIndicator(bool shows) { m_scroller->indicators.showsHorizontal = shows; }
void ScrollView::setShowsVerticalScrollIndicator(bool shows) { m_scroller->indicators.showsVertical = shows; }
Insets ScrollView::scrollIndicatorInsets() const { return m_scroller->indicators.insets; }
void ScrollView::setScrollIndicatorInsets(Insets insets) { m_scroller->indicators.insets = insets; }
void ScrollView::setIndicatorStyle(ScrollIndicatorStyle style) { m_scroller->indicators.style = style; }

float ScrollView::zoomScale() const { return m_scroller->zoomScale(); }

void ScrollView::zoomToRect(const Rect& rect, bool animated)
{
    // An empty rectangle would mean a division by zero. The smaller ratio lets the whole rectangle
    // fit: 100 by 100 in bounds of 320 by 480 asks for a scale of 3.2, not 4.8.
    if (!rect.size().isEmpty())
        m_scroller->zoomTo(
            std::min(bounds().width / rect.width, bounds().height / rect.height), rect.center(), animated);
}

float ScrollView::minimumZoomScale() const { return m_scroller->minimumZoomScale; }

void ScrollView::setMinimumZoomScale(float scale)
{
    m_scroller->minimumZoomScale = scale;
    // Pinching needs a span between the limits. Both setters test this, so they may be called in
    // either order.
    m_scroller->pinch->setEnabled(maximumZoomScale() > minimumZoomScale());
}

float ScrollView::maximumZoomScale() const { return m_scroller->maximumZoomScale; }

void ScrollView::setMaximumZoomScale(float scale)
{
    m_scroller->maximumZoomScale = scale;
    m_scroller->pinch->setEnabled(maximumZoomScale() > minimumZoomScale());
}

void ScrollView::setBouncesZoom(bool bounces) { m_scroller->bouncesZoom = bounces; }
bool ScrollView::isZooming() const { return m_scroller->isZooming(); }

bool ScrollView::scrollsToTop() const { return m_scroller->scrollsToTop; }

void ScrollView::setScrollsToTop(bool scrolls)
{
    const auto& filter = neverDestroyed<ScrollsToTopRule>().filter;
    // Outside a window the filter is not asked, and didMoveToWindow() sets the flag again so that
    // it is asked on entry. A refusal overwrites the flag, so moving to another window does not
    // bring it back.
    m_scroller->scrollsToTop = scrolls && (!window() || !filter || filter(*this));
}

void ScrollView::setScrollsToTopFilter(std::function<bool(const ScrollView&)> filter)
{
    // Views already in a window keep their flag until it is next set or they move to a window
    // again.
    neverDestroyed<ScrollsToTopRule>().filter = std::move(filter);
}

bool ScrollView::scrollToTopWithin(View& root)
{
    if (root.isHidden() || root.alpha() <= 0)
        return false;

    // A view is tried before its subviews, so an outer scroll view that qualifies wins over those
    // inside it. One without the flag, disabled or with no room to move vertically is passed over,
    // but its subviews are still searched.
    const auto view = strong(dynamic_cast<ScrollView*>(&root));
    if (view && view->scrollsToTop() && view->isScrollEnabled() && view->m_scroller->range(ScrollAxis::Y).hasRoom()) {
        Scroller& scroller = *view->m_scroller;
        // A delegate's refusal still counts as found, so the search ends and no scroll view
        // further back moves instead.
        if (const auto delegate = view->delegate(); delegate && !delegate->scrollViewShouldScrollToTop(*view))
            return true;
        scroller.stop();
        scroller.animateTo({view->contentOffset().x, view->minimumContentOffset().y},
            [&scroller] { scroller.tell(&ScrollViewDelegate::scrollViewDidScrollToTop); });
        return true;
    }
    const std::vector<ViewPtr> subviews = root.subviews();
    return std::any_of(
        subviews.rbegin(), subviews.rend(), [](const ViewPtr& each) { return scrollToTopWithin(*each); });
}

void ScrollView::setFrame(const Rect& frame)
{
    const Size before = bounds().size();
    View::setFrame(frame);
    // A frame that only moves the view leaves the range as it was, so nothing is reported.
    if (bounds().size() != before)
        m_scroller->rangeDidChange();
}

void ScrollView::setBounds(const Rect& newBounds)
{
    const Rect before = bounds();
    View::setBounds(newBounds);
    if (newBounds.origin() != before.origin())
        m_scroller->offsetDidChange();
    else if (newBounds.size() != before.size())
        m_scroller->rangeDidChange();
}

void ScrollView::didMoveToWindow() { setScrollsToTop(scrollsToTop()); }

View* ScrollView::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    // While the content flies, the touch goes to the scroll view instead of the subview that
    // happens to pass under the finger. A point that hits nothing still gives null.
    return hit && m_scroller->isFlying() ? this : hit;
}

bool ScrollView::wheelTurned(const WheelEvent& event) { return m_scroller->takeWheel(event); }

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer == m_scroller->pan.get())
        return m_scroller->wantsPan();
    // Without a view to zoom a pinch has nothing to scale, so it is not let begin even when the
    // zoom limits have enabled it.
    if (&recognizer == m_scroller->pinch.get())
        return m_scroller->zoomedView() != nullptr;
    return true;
}

} // namespace lumora
