// Items that stand upright on a horizontal circle, seen from the front. The nearest is in the middle at its full size,
// and the others shrink towards the sides. It turns with a drag or the wheel, runs on, and comes to rest on an item.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/view.h"

#include <map>

namespace lumora {

class Carousel;
class PanGestureRecognizer;

class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;

    virtual int numberOfItemsInCarousel(Carousel&) = 0;
    // `reusable` is null, or a view that another item has left. All items have the same width.
    virtual ViewPtr viewForItemAtIndex(Carousel&, int index, ViewPtr reusable) = 0;
};

enum class CarouselOption {
    // Unless 0, the first item follows the last. The default is 0.
    Wrap,
    // The part of the circle on which items are shown, in radians. The default is half of it.
    Arc,
    // From one item to the next along the circle, in item widths. The default is 1.
    Spacing,
    // How many items share the arc. The default is 6: five at rest, and half an item's room at each end to fade in.
    VisibleItems,
};

class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;

    virtual void didSelectItemAtIndex(Carousel&, int /* index */) {}
    virtual float valueForOption(Carousel&, CarouselOption, float defaultValue) { return defaultValue; }
};

class Carousel final : public View, public GestureRecognizerDelegate {
public:
    using View::View;

    // These, and the delegate's options, take effect at the next reloadData().
    std::weak_ptr<CarouselDataSource> dataSource;
    std::weak_ptr<CarouselDelegate> delegate;
    // Minus one over the distance from the eye to the nearest item.
    float perspective = -0.002f;

    // Whether a flick turns by one item, however hard it is.
    bool pagingEnabled = false;
    // The share of the finger's speed that the carousel keeps when it is let go.
    float scrollSpeed = 1;
    // What is left of that speed after each frame. It lies between 0 and 1.
    float decelerationRate = 0.95f;
    // How far past its first and last item it can be pulled, in items.
    float bounceDistance = 1;

    void reloadData();
    int numberOfItems() const { return m_numberOfItems; }
    // Null for an item that is out of sight.
    ViewPtr itemViewAtIndex(int) const;

    // In items: at 2.5 the third and the fourth are equally near.
    float scrollOffset() const { return m_offset; }
    int currentItemIndex() const { return indexAtPlace(nearestPlace(m_offset)); }
    bool isMoving() const { return m_restingPlace.has_value(); }
    void scrollToItemAtIndex(int, bool animated);

    void layoutSubviews() override;
    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;
    bool wheelTurned(const WheelEvent&) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

private:
    // A place is an item's position in the endless row that the circle shows. Without wrapping it is its index.
    int indexAtPlace(int place) const;
    int nearestPlace(float offset) const;
    float limited(float offset, float margin) const;

    void setup() override;
    float option(CarouselOption, float defaultValue);
    void setOffset(float);
    void loadVisibleItems();
    void placeItems();
    void placeItem(View&, float distance) const;
    float itemPitch() const { return std::max(1.f, m_itemWidth * m_spacing); }

    void pan();
    void release(float velocity);
    void tap(Point);
    void glideTo(int place, float velocity = 0);
    void stop();
    bool hasVerticalScrollingAround() const;

    int m_numberOfItems = 0;
    bool m_wraps = false;
    float m_arc = 0;
    float m_spacing = 1;
    float m_visibleItems = 1;
    float m_itemWidth = 0;
    std::map<int, ViewPtr> m_itemsByPlace;
    std::vector<ViewPtr> m_reusableViews;

    float m_offset = 0;
    float m_offsetAtDragStart = 0;
    // Where the glide that is under way ends.
    std::optional<int> m_restingPlace;
    bool m_wasCaughtMoving = false;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    Lifetime m_glide;
    Timer m_strokePause;
};

} // namespace lumora
