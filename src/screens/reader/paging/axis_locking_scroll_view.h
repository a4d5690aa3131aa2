// A scroll view that, while paging, moves along one axis at a time, and tells its delegate how it is moving.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"
#include "screens/reader/run/scroll_direction.h"

namespace lumora {

class QELScrollViewDelegate : public ScrollViewDelegate {
public:
    // Comes before scrollViewDidScroll().
    virtual void scrollViewDidMove(ScrollView&, QELScrollVelocity, QELScrollDirection, Point /* delta */) {}
    // Comes before scrollViewWillBeginDragging(). The direction is that of the last movement.
    virtual void scrollViewWillBeginMoving(ScrollView&, QELScrollDirection) {}
};

class QELScrollView final : public ScrollView {
public:
    using ScrollView::ScrollView;

    // These describe the last movement.
    Point scrollDelta() const { return m_scrollDelta; }
    double timeSinceLastCallback() const { return m_timeSinceLastCallback; }
    QELScrollDirection direction() const { return qelDirectionForDelta(m_scrollDelta); }
    QELScrollAxis axis() const { return qelAxisFromDirection(direction()); }
    QELScrollWay way() const { return qelWayFromDirection(direction()); }
    // In lengths of the content a second.
    float speed() const;
    QELScrollVelocity velocity() const { return qelVelocityForSpeed(speed()); }

    Point contentOffsetWhenDragStarted() const { return m_contentOffsetWhenDragStarted; }
    Rect visibleRect() const { return bounds(); }
    Point centerOfVisibleRect() const { return bounds().center(); }

    // Whether the content is on a page's edge along that axis, and so free to move along the other.
    bool isNearHorizontalEdges() const;
    bool isNearVerticalEdges() const;

    void setContentOffset(Point) override;
    // Prefer hxs_setContentOffset() for animating.
    void setContentOffset(Point, bool animated);
    void setContentSize(Size) override;
    // Not bound to one axis.
    void setContentSizeAndOffset(Size, Point);
    // Stops, and returns to the origin without telling the delegate.
    void reset();

    // Throws unless the transform is the identity.
    void setFrame(const Rect&) override;
    bool wheelTurned(const WheelEvent&) override;

protected:
    void setup() override;

private:
    QELScrollAxis freeAxisFor(Point delta) const;
    void finishTurnAcross(Point delta);
    void contentDidMove(Point offset);
    void dragWillBegin();

    bool m_isAdjustingContentSize = false;
    Point m_contentOffsetWhenDragStarted;
    Point m_lastScrollOffset;
    Point m_scrollDelta;
    double m_lastScrollTime = 0;
    double m_timeSinceLastCallback = 0;
};

} // namespace lumora
