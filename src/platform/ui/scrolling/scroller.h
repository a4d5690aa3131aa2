// The workings of a scroll view. scroller.cpp has dragging and what follows it, scroller_wheel.cpp the wheel and
// scroller_zoom.cpp zooming.
#pragma once

#include "platform/reactive/property.h"
#include "platform/reactive/subject.h"
#include "platform/ui/scrolling/scroll_indicators.h"

namespace lumora {

class ScrollView::Scroller final {
public:
    explicit Scroller(ScrollView&);
    void attachRecognizers();

    std::weak_ptr<ScrollViewDelegate> delegate;
    Size contentSize;
    Insets contentInset;
    bool isPagingEnabled = false;
    bool bounces = true;
    bool alwaysBouncesHorizontally = false;
    bool alwaysBouncesVertically = false;
    bool isDirectionalLockEnabled = false;
    bool delaysContentTouches = true;
    bool canCancelContentTouches = true;
    bool scrollsToTop = true;
    float decelerationRate = kDecelerationRateNormal;
    float minimumZoomScale = 1;
    float maximumZoomScale = 1;
    bool bouncesZoom = true;

    std::shared_ptr<PanGestureRecognizer> pan;
    std::shared_ptr<PinchGestureRecognizer> pinch;
    ScrollIndicators indicators;
    Property<Point> offsetChanges;
    Subject<Unit> dragBeginnings;

    template<typename... Parameters, typename... Arguments>
    void tell(void (ScrollViewDelegate::*call)(ScrollView&, Parameters...), Arguments&&... arguments)
    {
        if (const auto listener = delegate.lock())
            (*listener.*call)(m_view, std::forward<Arguments>(arguments)...);
    }

    ScrollRange range(ScrollAxis) const;
    Point clamped(Point offset) const;
    void offsetDidChange();
    void rangeDidChange();

    bool isTracking() const { return m_isFingerDown || m_isWheelDown; }
    bool isDragging() const { return m_phase == Phase::Dragging; }
    bool isDecelerating() const { return m_phase == Phase::Decelerating || m_phase == Phase::Held; }
    bool isZooming() const { return m_phase == Phase::Zooming; }
    // Whether a finger that comes down now means to stop the content.
    bool isFlying() const;
    bool touchStoppedScrolling() const { return m_touchStoppedScrolling; }

    void fingerCameDown(const Touch&);
    void fingerLifted();
    bool wantsPan();
    bool takeWheel(const WheelEvent&);
    // Ends a deceleration or an animation where it is.
    void stop();
    void animateTo(Point offset, Task onArrival);

    float zoomScale() const;
    // Brings the point of the zoomed view to the middle, or as near as the edges allow.
    void zoomTo(float scale, std::optional<Point> middle, bool animated);
    ViewPtr zoomedView() const;

private:
    // Held is a deceleration with a finger on it that has not begun to drag.
    enum class Phase { Idle, Dragging, Decelerating, Held, Animating, Zooming };

    // A run of wheel events without a pause. It stays with the view that took its first.
    struct WheelRun {
        ScrollAxis axis = ScrollAxis::Y;
        bool mayPassEdge = false;
        bool isStroke = false;
        bool hasTurnedPage = false;
        // What has been turned but not yet scrolled.
        float backlog = 0;
    };

    bool scrollsAlong(ScrollAxis) const;
    Point stepFromScreen(Point) const;
    std::vector<Scroller*> enclosingScrollers() const;
    bool isBetterTakenOutside(Point screenStep) const;

    void panDidChange();
    void beginDrag();
    void dragBy(Point step);
    void endDrag(Point velocity, std::optional<Point> pageTarget = std::nullopt);
    Point restingOffset(Point velocity) const;
    void planMotion(Point velocity, Point natural, Point target);
    void decelerate();
    void advanceDeceleration(float seconds);
    void comeToRest();
    void moveTo(Point offset);
    void onEachFrame(std::function<void(float seconds)>);
    void runAnimation(std::function<void(float progress)> step, Task onArrival);

    std::optional<ScrollAxis> axisForWheel(Point delta) const;
    void turnPageByWheel(const WheelEvent&, float step);
    void scrollByWheel(const WheelEvent&, float step);
    void workOffWheelBacklog(float part);
    void endWheelRun();

    void pinchDidChange();
    void endPinch();
    void applyZoom(float scale, Point contentPoint, Point shownAt);

    ScrollView& m_view;
    Phase m_phase = Phase::Idle;
    Lifetime m_frames;

    bool m_isFingerDown = false;
    bool m_touchStoppedScrolling = false;
    std::weak_ptr<View> m_touchedView;
    Point m_lastTranslation;
    Point m_dragStart;
    std::optional<ScrollAxis> m_lockedAxis;
    // Where the content would be without the rubber band, and the offset that this last gave.
    Point m_pull;
    Point m_pulledOffset;

    ScrollMotion m_motion[2];
    bool m_isMovingItself = false;
    bool m_wasMovedByOthers = false;

    std::optional<WheelRun> m_wheelRun;
    bool m_isWheelDown = false;
    Timer m_wheelPause;

    float m_scaleAtPinchStart = 1;
    Point m_pinchedPoint;
    Point m_pinchShownAt;
};

} // namespace lumora
