#include "screens/home/views/carousel.h"

#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/scrolling/scroll_view.h"

#include <numbers>

namespace lumora {

namespace {

constexpr float kDefaultVisibleItems = 6;
// The last stretch of the arc, in items, over which an item fades away.
constexpr float kFadeDistance = 0.5f;
// In items a second. Anything slower is no flick.
constexpr float kSlowestFlick = 0.4f;
// The spring that brings an item to the front, in radians a second. It is critically damped.
constexpr float kSpringFrequency = 11;
constexpr float kRestDistance = 0.001f;
// A press that finds the carousel farther than this from rest has come to stop it, not to choose.
constexpr float kCatchDistance = 0.25f;
constexpr double kStrokePause = 0.12;

} // namespace

void Carousel::setup()
{
    View::setup();
    m_pan = make<PanGestureRecognizer>();
    m_pan->addAction(lifetime(), [this] { pan(); });
    addGestureRecognizer(m_pan);

    const auto taps = make<TapGestureRecognizer>();
    taps->setDelegate(weak(this));
    taps->addAction(lifetime(), [this, taps = taps.get()] { tap(taps->locationInView(this)); });
    addGestureRecognizer(taps);
}

// Items

float Carousel::option(CarouselOption which, float defaultValue)
{
    const auto asked = delegate.lock();
    return asked ? asked->valueForOption(*this, which, defaultValue) : defaultValue;
}

void Carousel::reloadData()
{
    const auto source = dataSource.lock();
    m_numberOfItems = source ? source->numberOfItemsInCarousel(*this) : 0;
    m_wraps = option(CarouselOption::Wrap, 0) != 0;
    m_arc = option(CarouselOption::Arc, std::numbers::pi_v<float>);
    m_spacing = option(CarouselOption::Spacing, 1);
    m_visibleItems = option(CarouselOption::VisibleItems, kDefaultVisibleItems);

    // Handed out from the back, so that an item that stays gets its own view again.
    for (auto item = m_itemsByPlace.rbegin(); item != m_itemsByPlace.rend(); ++item) {
        item->second->removeFromSuperview();
        m_reusableViews.push_back(item->second);
    }
    m_itemsByPlace.clear();
    stop();
    setOffset(float(nearestPlace(m_offset)));
}

ViewPtr Carousel::itemViewAtIndex(int index) const
{
    for (const auto& [place, view] : m_itemsByPlace) {
        if (indexAtPlace(place) == index)
            return view;
    }
    return nullptr;
}

int Carousel::indexAtPlace(int place) const
{
    return m_numberOfItems > 0 ? (place % m_numberOfItems + m_numberOfItems) % m_numberOfItems : 0;
}

int Carousel::nearestPlace(float offset) const { return int(std::lround(limited(offset, 0))); }

float Carousel::limited(float offset, float margin) const
{
    return m_wraps ? offset : std::clamp(offset, -margin, float(std::max(0, m_numberOfItems - 1)) + margin);
}

void Carousel::setOffset(float offset)
{
    m_offset = offset;
    loadVisibleItems();
    placeItems();
}

void Carousel::loadVisibleItems()
{
    const auto source = dataSource.lock();
    if (!source || m_numberOfItems == 0)
        return;
    const int first = nearestPlace(std::ceil(m_offset - m_visibleItems / 2));
    const int last = nearestPlace(std::floor(m_offset + m_visibleItems / 2));

    std::erase_if(m_itemsByPlace, [&](const auto& item) {
        if (item.first >= first && item.first <= last)
            return false;
        item.second->removeFromSuperview();
        m_reusableViews.push_back(item.second);
        return true;
    });
    for (int place = first; place <= last; ++place) {
        if (m_itemsByPlace.contains(place))
            continue;
        ViewPtr reusable;
        if (!m_reusableViews.empty()) {
            reusable = std::move(m_reusableViews.back());
            m_reusableViews.pop_back();
            reusable->setTransform({});
        }
        const ViewPtr view = source->viewForItemAtIndex(*this, indexAtPlace(place), std::move(reusable));
        m_itemWidth = view->bounds().width;
        m_itemsByPlace[place] = view;
        insertSubview(view, 0);
    }
}

void Carousel::layoutSubviews() { placeItems(); }

// The order of the subviews is that of depth, so what is drawn on top is also what is touched.
void Carousel::placeItems()
{
    std::multimap<float, ViewPtr, std::greater<>> farToNear;
    for (const auto& [place, view] : m_itemsByPlace) {
        placeItem(*view, float(place) - m_offset);
        farToNear.emplace(std::abs(float(place) - m_offset), view);
    }
    int depth = 0;
    for (const auto& [distance, view] : farToNear) {
        if (subviews()[depth] != view)
            insertSubview(view, depth);
        ++depth;
    }
}

// An item always faces the eye, so the perspective comes down to a scale about the middle of the carousel.
void Carousel::placeItem(View& view, float distance) const
{
    const float anglePerItem = m_arc / m_visibleItems;
    // On this circle two neighbours just touch as they change places at the front.
    const float radius = itemPitch() / 2 / std::sin(anglePerItem / 2);
    const float angle = distance * anglePerItem;
    const float scale = 1 / (1 + perspective * radius * (std::cos(angle) - 1));

    // The nearest item lies on whole points, where its picture is sharp.
    const Size size = view.bounds().size();
    const Rect front = Rect::around(bounds().center(), size);
    view.setCenter(Rect::at({std::floor(front.x), std::floor(front.y)}, size).center());
    view.setTransform(Transform3D::translation(radius * std::sin(angle), 0) * Transform3D::scale(scale, scale));
    view.setAlpha(std::clamp((m_visibleItems / 2 - std::abs(distance)) / kFadeDistance, 0.f, 1.f));
}

// Motion

void Carousel::scrollToItemAtIndex(int index, bool animated)
{
    const float turn = float(index) - m_offset;
    const bool takesShortestWay = m_wraps && m_numberOfItems > 0;
    const int place = nearestPlace(m_offset + (takesShortestWay ? std::remainder(turn, float(m_numberOfItems)) : turn));
    if (animated)
        return glideTo(place);
    stop();
    setOffset(float(place));
}

void Carousel::stop()
{
    m_glide.reset();
    m_strokePause.stop();
    m_restingPlace.reset();
}

void Carousel::glideTo(int place, float velocity)
{
    stop();
    m_restingPlace = place;
    const float distance = m_offset - float(place);
    const float drift = velocity + kSpringFrequency * distance;
    m_glide.add(onEveryFrame([=, this, start = Clock::now()](double now) {
        const float time = float(std::max(0.0, now - start));
        const float decay = std::exp(-kSpringFrequency * time);
        if ((std::abs(distance) + std::abs(drift) * time) * decay >= kRestDistance || time == 0)
            return setOffset(limited(float(place) + (distance + drift * time) * decay, bounceDistance));
        setOffset(float(place));
        stop();
    }));
}

// Input

bool Carousel::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer != m_pan.get())
        return true;
    const Point moved = m_pan->translationInView(this);
    return m_numberOfItems > 0 && std::abs(moved.x) > std::abs(moved.y);
}

// A scroll view around the carousel holds touches back from its views, but not from their recognizers.
bool Carousel::gestureShouldReceiveTouch(GestureRecognizer&, const Touch&)
{
    m_wasCaughtMoving = m_restingPlace && std::abs(m_offset - float(*m_restingPlace)) > kCatchDistance;
    if (m_wasCaughtMoving)
        glideTo(nearestPlace(m_offset));
    return true;
}

void Carousel::pan()
{
    const GestureState state = m_pan->state();
    if (state == GestureState::Began)
        m_offsetAtDragStart = m_offset;
    if (state == GestureState::Ended)
        return release(-m_pan->velocityInView(this).x / itemPitch());
    if (state == GestureState::Cancelled)
        return release(0);

    // Past an end the carousel yields less and less, and never more than the bounce distance.
    const float wanted = m_offsetAtDragStart - m_pan->translationInView(this).x / itemPitch();
    const float within = limited(wanted, 0);
    const float excess = wanted - within;
    stop();
    setOffset(excess == 0 ? wanted : within + bounceDistance * excess / (std::abs(excess) + bounceDistance));
}

void Carousel::release(float fingerVelocity)
{
    m_wasCaughtMoving = false;
    const float velocity = fingerVelocity * scrollSpeed;
    float target = m_offset;
    if (!pagingEnabled)
        target += velocity * float(kFrameDuration) * decelerationRate / (1 - decelerationRate);
    // The gentlest flick is still meant to bring the next item.
    if (fingerVelocity > kSlowestFlick)
        target = std::max(target, std::ceil(m_offset));
    else if (fingerVelocity < -kSlowestFlick)
        target = std::min(target, std::floor(m_offset));

    // Any faster, and it would swing past the item.
    const int place = nearestPlace(target);
    const float fastest = kSpringFrequency * std::abs(float(place) - m_offset);
    glideTo(place, std::clamp(velocity, -fastest, fastest));
}

void Carousel::tap(Point point)
{
    if (std::exchange(m_wasCaughtMoving, false))
        return;
    const View* touched = hitTest(point);
    const auto item = std::find_if(m_itemsByPlace.begin(), m_itemsByPlace.end(),
        [&](const auto& entry) { return touched && touched->isDescendantOf(entry.second.get()); });
    if (item == m_itemsByPlace.end())
        return;
    const int place = item->first;
    glideTo(place);
    if (const auto told = delegate.lock())
        told->didSelectItemAtIndex(*this, indexAtPlace(place));
}

// A page that only has the one point of room that makes it bounce does not count.
bool Carousel::hasVerticalScrollingAround() const
{
    for (const View* view = superview(); view; view = view->superview()) {
        const auto* scrollView = dynamic_cast<const ScrollView*>(view);
        if (scrollView && scrollView->maximumContentOffset().y - scrollView->minimumContentOffset().y > 1)
            return true;
    }
    return false;
}

bool Carousel::wheelTurned(const WheelEvent& event)
{
    const bool isSideways = std::abs(event.delta.x) > std::abs(event.delta.y);
    const float delta = isSideways ? event.delta.x : event.delta.y;
    if (m_numberOfItems == 0 || delta == 0 || (!isSideways && hasVerticalScrollingAround()))
        return false;

    if (event.phase == WheelEvent::Phase::Notch) {
        glideTo(nearestPlace(float(m_restingPlace.value_or(nearestPlace(m_offset))) + (delta > 0 ? 1.f : -1.f)));
    } else {
        stop();
        setOffset(limited(m_offset + delta / itemPitch(), 0));
        m_strokePause.start(kStrokePause, [this] { glideTo(nearestPlace(m_offset)); });
    }
    return true;
}

} // namespace lumora
