// A scroll view that measures each step of its scrolling: how far, which way and how fast.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

class TQScrollView;

// The way the content moves. As much across as along, or not at all, counts as vertical.
enum class TQScrollDirection { None = 0, Right = 1, Left = 2, Down = 4, Up = 8 };
// Of the horizontal movement only, measured against the content's width.
enum class TQScrollVelocity { Still, Slow, Medium, Fast, VeryFast };

class TQScrollViewDelegate {
public:
    virtual ~TQScrollViewDelegate() = default;

    // The delta is scrollDelta() with its y negated.
    virtual void scrollViewDidScroll(TQScrollView&, TQScrollVelocity, TQScrollDirection, Point /* delta */) {}
    virtual void scrollViewWillBeginDragging(TQScrollView&, TQScrollDirection) {}
    virtual void scrollViewDidEndDecelerating(TQScrollView&) {}
};

class TQScrollView : public ScrollView {
public:
    using ScrollView::ScrollView;

    // It hears everything but the start of a drag and the end of a deceleration, which only the velocity delegate does.
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_realDelegate = std::move(delegate); }
    std::shared_ptr<ScrollViewDelegate> realDelegate() const { return m_realDelegate.lock(); }
    void setVelocityDelegate(std::weak_ptr<TQScrollViewDelegate> delegate) { m_velocityDelegate = std::move(delegate); }

    // Of the latest step. The delta is the previous offset less the present one.
    Point scrollDelta() const { return m_scrollDelta; }
    Point lastScrollOffset() const { return m_lastScrollOffset; }
    TQScrollDirection direction() const { return m_direction; }
    TQScrollVelocity velocity() const { return m_velocity; }

    // The speed is in content widths a second.
    static TQScrollVelocity scrollVelocityForScrollSpeed(float speed);

    bool isNearHorizontalEdges() const;
    Rect visibleRect() const { return bounds(); }
    Point centerOfVisibleRect() const { return bounds().center(); }

protected:
    void setup() override;

private:
    class Interceptor;

    void measureStep();

    std::shared_ptr<ScrollViewDelegate> m_interceptor;
    std::weak_ptr<ScrollViewDelegate> m_realDelegate;
    std::weak_ptr<TQScrollViewDelegate> m_velocityDelegate;
    Point m_scrollDelta;
    Point m_lastScrollOffset;
    double m_lastScrollTime = 0;
    TQScrollDirection m_direction = TQScrollDirection::None;
    TQScrollVelocity m_velocity = TQScrollVelocity::Still;
};

} // namespace lumora
