// A view whose bounds move over larger content, by finger, wheel or code.
//
// The wheel and the trackpad make the same delegate calls as a drag, so a screen needs no code for them. Nested
// scroll views share a drag by its direction, and an inner one at its end leaves it to an outer one that can move.
#pragma once

#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/view.h"

namespace lumora {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // At every change of the offset, at once, whoever made it.
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The velocity is the offset's, in points a millisecond. The view comes to rest at `target`.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /* velocity */, Point& /* target */) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /* willDecelerate */) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // After an animated setContentOffset() or scrollRectToVisible() that moved and was not interrupted.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}

    virtual View* viewForZooming(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, float /* scale */) {}
};

enum class ScrollIndicatorStyle { Default, Black, White };

class ScrollView : public View {
public:
    // What is left of the speed after a millisecond.
    static constexpr float kDecelerationRateNormal = 0.998f;
    static constexpr float kDecelerationRateFast = 0.99f;

    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<ScrollViewDelegate>);

    // The origin of the bounds. It lies outside its range while the content is pulled past an edge.
    Point contentOffset() const;
    // Every change goes through here, the view's own too. It does not stop a deceleration.
    virtual void setContentOffset(Point);
    // Stops whatever movement is under way.
    void setContentOffset(Point, bool animated);
    void scrollRectToVisible(const Rect&, bool animated);
    // The range at rest, insets included.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // Changing either brings an offset at rest back into its range.
    Size contentSize() const;
    virtual void setContentSize(Size);
    Insets contentInset() const;
    virtual void setContentInset(Insets);

    // For others than the delegate. The first sends the present value first.
    Signal<Point> contentOffsetSignal() const;
    Signal<Unit> willBeginDraggingSignal() const;

    bool isScrollEnabled() const;
    void setScrollEnabled(bool);
    bool isPagingEnabled() const;
    void setPagingEnabled(bool);
    bool bounces() const;
    void setBounces(bool);
    void setAlwaysBounceHorizontal(bool);
    void setAlwaysBounceVertical(bool);
    void setDirectionalLockEnabled(bool);
    void setDecelerationRate(float);

    // A finger is down; it has moved the content; the content moves on after it.
    bool isTracking() const;
    bool isDragging() const;
    bool isDecelerating() const;

    // Subviews get a touch only once it is clear that it starts no scroll, unless set.
    void setDelaysContentTouches(bool);
    void setCanCancelContentTouches(bool);
    // Whether a drag may take a touch from the subview that has it.
    virtual bool touchesShouldCancelInContentView(View&) { return true; }
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const;
    std::shared_ptr<PinchGestureRecognizer> pinchGestureRecognizer() const;

    // The indicators are not among the subviews.
    void setShowsHorizontalScrollIndicator(bool);
    void setShowsVerticalScrollIndicator(bool);
    Insets scrollIndicatorInsets() const;
    void setScrollIndicatorInsets(Insets);
    void setIndicatorStyle(ScrollIndicatorStyle);

    // Zooming scales the delegate's viewForZooming(), and the content size follows its frame.
    float zoomScale() const;
    // The rectangle is in the coordinates of the zoomed view.
    void zoomToRect(const Rect&, bool animated);
    float minimumZoomScale() const;
    void setMinimumZoomScale(float);
    float maximumZoomScale() const;
    void setMaximumZoomScale(float);
    void setBouncesZoom(bool);
    bool isZooming() const;

    // Whether a tap on the status strip scrolls this view to its top. On unless set.
    bool scrollsToTop() const;
    void setScrollsToTop(bool);
    // A scroll view in a window that the filter refuses loses the flag, as it enters and whenever the flag is set.
    static void setScrollsToTopFilter(std::function<bool(const ScrollView&)>);
    // Scrolls the frontmost shown scroll view within `root` that has the flag. Answers whether there was one.
    static bool scrollToTopWithin(View& root);

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;
    void didMoveToWindow() override;
    View* hitTest(Point) override;
    bool wheelTurned(const WheelEvent&) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

    // How it moves, for the rest of the scrolling code.
    class Scroller;

protected:
    void setup() override;
    // Whether the finger that is down came to stop the content, rather than to press something in it.
    bool touchStoppedScrolling() const;

private:
    const std::unique_ptr<Scroller> m_scroller;
};

} // namespace lumora
