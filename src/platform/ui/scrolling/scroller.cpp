/*
 * Turns pan gestures into content offsets and carries the content on once the finger is lifted. A
 * drag goes from beginDrag through dragBy to endDrag, which plans a motion for both axes that
 * advanceDeceleration then moves on frame by frame. m_phase tells which stage is current, and
 * m_frames holds the frame callback, so that starting a movement drops the one before. An offset
 * set by others in the meantime is taken as the new starting point.
 */
#include "platform/ui/scrolling/scroller.h"

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/frame_clock.h"

#include <QScopedValueRollback>

#include <cmath>

namespace lumora {
namespace {

constexpr double kContentTouchDelay = 0.12;
constexpr float kAnimationSeconds = 0.3f;
// In points a second.
constexpr float kSlowestFling = 80;
constexpr float kFastestFling = 9000;

// Also tells the scroller when a finger is down, and keeps that from the content for a moment.
class ScrollPan final : public PanGestureRecognizer {
public:
    explicit ScrollPan(ScrollView::Scroller& scroller)
        : m_scroller(scroller)
    {
    }

protected:
    void touchesBegan(const Touches& touches) override
    {
        PanGestureRecognizer::touchesBegan(touches);
        // A finger that joins another makes two in total against one new, and does not count as a
        // fresh start.
        if (!view() || numberOfTouches() != std::ssize(touches))
            return;
        setDelaysTouchesBegan(m_scroller.delaysContentTouches);
        m_delay.start(kContentTouchDelay, guarded(this, [this] { setDelaysTouchesBegan(false); }));
        m_scroller.fingerCameDown(*touches.front());
        m_owner = weak(view());
    }

    void reset() override
    {
        PanGestureRecognizer::reset();
        m_delay.stop();
        // m_owner is set right after fingerCameDown, so the two calls stay paired, and emptying it
        // keeps a second reset from lifting the finger again.
        if (const ViewPtr owner = std::exchange(m_owner, {}).lock())
            m_scroller.fingerLifted();
    }

    // A second finger may turn a drag into a zoom.
    bool canPrevent(const GestureRecognizer& other) const override { return &other != m_scroller.pinch.get(); }

private:
    ScrollView::Scroller& m_scroller;
    std::weak_ptr<View> m_owner;
    Timer m_delay;
};

} // namespace

ScrollView::Scroller::Scroller(ScrollView& view)
    : indicators(view)
    , m_view(view)
{
}

void ScrollView::Scroller::attachRecognizers()
{
    pan = make<ScrollPan>(*this);
    pan->addAction(m_view.lifetime(), [this] { panDidChange(); });
    m_view.addGestureRecognizer(pan);

    pinch = make<PinchGestureRecognizer>();
    pinch->setEnabled(false);
    pinch->addAction(m_view.lifetime(), [this] { pinchDidChange(); });
    m_view.addGestureRecognizer(pinch);
}

ScrollRange ScrollView::Scroller::range(ScrollAxis axis) const
{
    const Rect bounds = m_view.bounds();
    const auto between = [](float before, float content, float after, float view) {
        // With insets of 20 before and 10 after and a view of 600, content of 1000 gives -20 to
        // 410. Content of 300 would give -290 and is held at -20, which leaves no room.
        return ScrollRange{0 - before, std::max(0 - before, content + after - view), view};
    };
    return axis == ScrollAxis::X ? between(contentInset.left, contentSize.width, contentInset.right, bounds.width)
                                 : between(contentInset.top, contentSize.height, contentInset.bottom, bounds.height);
}

Point ScrollView::Scroller::clamped(Point offset) const
{
    return {range(ScrollAxis::X).clamp(offset.x), range(ScrollAxis::Y).clamp(offset.y)};
}

void ScrollView::Scroller::offsetDidChange()
{
    const auto keptAlive = strong(&m_view);
    // Stays set until dragBy or planMotion has taken the foreign offset into account, even if the
    // scroller itself moves the content in between.
    m_wasMovedByOthers |= !m_isMovingItself;
    indicators.follow();
    offsetChanges.set(m_view.contentOffset());
    tell(&ScrollViewDelegate::scrollViewDidScroll);
}

void ScrollView::Scroller::rangeDidChange()
{
    const Point offset = m_view.contentOffset();
    // A drag or a deceleration reads the range afresh at its next step, so content is put back
    // here only at rest.
    if (m_phase == Phase::Idle && !m_isMovingItself && clamped(offset) != offset)
        m_view.setContentOffset(clamped(offset));
    indicators.follow();
}

bool ScrollView::Scroller::isFlying() const
{
    const Point velocity{m_motion[0].velocity(), m_motion[1].velocity()};
    return m_phase == Phase::Decelerating && !isPagingEnabled && velocity.length() > kSlowestFling;
}

bool ScrollView::Scroller::scrollsAlong(ScrollAxis axis) const
{
    const bool alwaysBounces = axis == ScrollAxis::X ? alwaysBouncesHorizontally : alwaysBouncesVertically;
    return range(axis).hasRoom() || (bounces && alwaysBounces);
}

Point ScrollView::Scroller::stepFromScreen(Point step) const
{
    const Point middle = m_view.convertPointTo(m_view.bounds().center(), nullptr);
    // Subtracting two converted points cancels the view's position and leaves its scale and
    // rotation. In a view shown at twice its size, a step of 10 becomes 5.
    return m_view.convertPointFrom(middle + step, nullptr) - m_view.convertPointFrom(middle, nullptr);
}

std::vector<ScrollView::Scroller*> ScrollView::Scroller::enclosingScrollers() const
{
    std::vector<Scroller*> scrollers;
    for (View* view = m_view.superview(); view; view = view->superview()) {
        if (auto* outer = dynamic_cast<ScrollView*>(view); outer && outer->isScrollEnabled())
            scrollers.push_back(outer->m_scroller.get());
    }
    return scrollers;
}

// Room to move counts for more than a mere bounce, and on equal terms the inner view wins.
bool ScrollView::Scroller::isBetterTakenOutside(Point screenStep) const
{
    // A list at its end scores 1, as it still scrolls along the axis, and gives way to an outer
    // view with room in that direction, which scores 2.
    const auto claimOf = [screenStep](const Scroller* scroller) {
        const Point step = scroller->stepFromScreen(screenStep);
        const ScrollAxis axis = dominantAxis(step);
        if (scroller->range(axis).hasRoom(along(axis, scroller->m_view.contentOffset()), along(axis, step)))
            return 2;
        return scroller->scrollsAlong(axis) ? 1 : 0;
    };
    const std::vector<Scroller*> outer = enclosingScrollers();
    return std::any_of(outer.begin(), outer.end(), [&](const Scroller* each) { return claimOf(each) > claimOf(this); });
}

void ScrollView::Scroller::fingerCameDown(const Touch& touch)
{
    endWheelRun();
    m_isFingerDown = true;
    m_touchedView = touch.view;
    // Has to be read before the phase becomes Held, for which isFlying is false.
    m_touchStoppedScrolling = isFlying();
    // A page goes on turning under the finger, so that a tap or a scroll within it leaves nothing askew.
    if (m_phase == Phase::Decelerating && !isPagingEnabled) {
        m_frames.reset();
        m_phase = Phase::Held;
    }
}

void ScrollView::Scroller::fingerLifted()
{
    m_isFingerDown = m_touchStoppedScrolling = false;
    if (m_phase == Phase::Dragging && !m_isWheelDown)
        return endDrag({});
    if (m_phase != Phase::Held)
        return;
    // Content beyond an edge springs back from here. Content already at rest has nothing to move,
    // but still passes through decelerate, so that comeToRest tells the delegate of the end.
    const Point rest = restingOffset({});
    planMotion({}, rest, rest);
    decelerate();
}

bool ScrollView::Scroller::wantsPan()
{
    const ViewPtr touched = m_touchedView.lock();
    if (touched && touched.get() != &m_view
        && !(canCancelContentTouches && m_view.touchesShouldCancelInContentView(*touched)))
        return false;

    const Point step = -pan->translationInView(&m_view);
    if (isBetterTakenOutside(-pan->translationInView(nullptr)))
        return false;
    // A slanting drag that nothing outside wants still counts for the one axis that scrolls.
    const ScrollAxis axis = dominantAxis(step);
    // The lesser part must be at least half the greater. In a view that scrolls only vertically, a
    // drag of 10 across and 6 down is taken, one of 10 across and 4 down is not.
    const bool isSlanting = std::abs(along(across(axis), step)) >= std::abs(along(axis, step)) / 2;
    return scrollsAlong(axis) || (isSlanting && scrollsAlong(across(axis)));
}

void ScrollView::Scroller::panDidChange()
{
    const Point translation = pan->translationInView(nullptr);
    switch (pan->state()) {
    case GestureState::Began: {
        // Starting from zero makes the first dragBy cover all that the finger moved before the pan
        // was recognized.
        m_lastTranslation = {};
        beginDrag();
        const ScrollAxis axis = dominantAxis(stepFromScreen(translation));
        // Comes after beginDrag, which clears the lock, and before the first step, which must
        // already obey it.
        if ((isDirectionalLockEnabled || isPagingEnabled) && scrollsAlong(axis))
            m_lockedAxis = axis;
        [[fallthrough]];
    }
    case GestureState::Changed:
        return dragBy(stepFromScreen(std::exchange(m_lastTranslation, translation) - translation));
    case GestureState::Ended:
        m_isFingerDown = false;
        return endDrag(-pan->velocityInView(&m_view));
    default:
        m_isFingerDown = false;
        return endDrag({});
    }
}

void ScrollView::Scroller::beginDrag()
{
    m_frames.reset();
    m_phase = Phase::Dragging;
    m_lockedAxis.reset();
    m_dragStart = m_view.contentOffset();
    // Makes the first dragBy work out m_pull from the actual offset, as the one left from the last
    // drag no longer holds.
    m_wasMovedByOthers = true;
    indicators.show();
    dragBeginnings.next();
    tell(&ScrollViewDelegate::scrollViewWillBeginDragging);
}

void ScrollView::Scroller::dragBy(Point step)
{
    if (m_phase != Phase::Dragging)
        return;
    // The drag goes on from wherever a subclass or the delegate has put the content.
    Point offset = m_view.contentOffset();
    const bool wasMoved = std::exchange(m_wasMovedByOthers, false);
    for (const ScrollAxis axis : kScrollAxes) {
        const ScrollRange limits = range(axis);
        float& pull = along(axis, m_pull);
        // m_pulledOffset is the offset before moveTo rounds it to pixels, so differences of up to
        // one point are let pass; otherwise the rounding would feed back into the pull.
        if (wasMoved || std::abs(along(axis, offset) - along(axis, m_pulledOffset)) > 1)
            pull = limits.pullFor(along(axis, offset));
        if (!scrollsAlong(axis) || m_lockedAxis == across(axis))
            continue;
        pull += along(axis, step);
        // Excess is thrown away, not stored: at a maximum of 400, a pull of 390 and a step of 30
        // give 400, and a step back of 5 moves the content to 395 at once.
        if (!bounces)
            pull = limits.clamp(pull);
        along(axis, offset) = limits.resist(pull);
    }
    m_pulledOffset = offset;
    moveTo(offset);
}

void ScrollView::Scroller::endDrag(Point velocity, std::optional<Point> pageTarget)
{
    if (m_phase != Phase::Dragging)
        return;
    const auto keptAlive = strong(&m_view);
    for (const ScrollAxis axis : kScrollAxes) {
        float& speed = along(axis, velocity);
        const bool counts = scrollsAlong(axis) && m_lockedAxis != across(axis) && std::abs(speed) >= kSlowestFling;
        speed = counts ? std::clamp(speed, -kFastestFling, kFastestFling) : 0;
    }

    const Point natural = pageTarget.value_or(restingOffset(velocity));
    // The delegate may change this copy, and planMotion compares it with natural to choose between
    // a glide and a spring. The velocity goes out in points a millisecond, 2500 as 2.5.
    Point target = natural;
    tell(&ScrollViewDelegate::scrollViewWillEndDragging, velocity / 1000, target);
    planMotion(velocity, natural, target);

    const bool willDecelerate = m_motion[0].isMoving() || m_motion[1].isMoving();
    m_frames.reset();
    m_phase = willDecelerate ? Phase::Decelerating : Phase::Idle;
    tell(&ScrollViewDelegate::scrollViewDidEndDragging, willDecelerate);
    // The delegate may have stopped the content or started an animation in the call before, which
    // must not be overridden.
    if (m_phase != Phase::Decelerating)
        return indicators.hideSoon();
    // Runs before the delegate is told, so that a stop from within that call lasts.
    decelerate();
    tell(&ScrollViewDelegate::scrollViewWillBeginDecelerating);
}

// Paging picks a page from where the drag began, the present offset and the speed. Otherwise the
// end is held within the range: with a maximum of 400, content at 450 without speed rests at 400.
Point ScrollView::Scroller::restingOffset(Point velocity) const
{
    Point rest = m_view.contentOffset();
    for (const ScrollAxis axis : kScrollAxes) {
        const ScrollRange limits = range(axis);
        const float speed = along(axis, velocity);
        float& offset = along(axis, rest);
        if (isPagingEnabled)
            offset = limits.pageAfterDrag(along(axis, m_dragStart), offset, speed);
        else
            offset = limits.clamp(speed == 0 ? offset : ScrollMotion::glideEnd(offset, speed, decelerationRate));
    }
    return rest;
}

// Content glides when it is left to itself, and is drawn by a spring when it has to arrive somewhere.
void ScrollView::Scroller::planMotion(Point velocity, Point natural, Point target)
{
    for (const ScrollAxis axis : kScrollAxes) {
        const ScrollRange limits = range(axis);
        const float from = along(axis, m_view.contentOffset());
        const float to = along(axis, target);
        const float speed = along(axis, velocity);
        // A glide ends where its own slowing takes it, so it needs an unaltered target and a start
        // within the range. Otherwise a spring makes sure that the content arrives at the target.
        const bool isFree = !isPagingEnabled && speed != 0 && to == along(axis, natural) && limits.contains(from);
        const float stiffness = isPagingEnabled ? ScrollMotion::kPagingStiffness : ScrollMotion::kBounceStiffness;
        m_motion[int(axis)] = isFree ? ScrollMotion::glide(from, speed, decelerationRate)
                                     : ScrollMotion::spring(from, speed, to, stiffness);
    }
    m_wasMovedByOthers = false;
}

void ScrollView::Scroller::decelerate()
{
    m_phase = Phase::Decelerating;
    onEachFrame([this](float seconds) { advanceDeceleration(seconds); });
}

void ScrollView::Scroller::advanceDeceleration(float seconds)
{
    // Plans again from where others put the content, keeping its speed except in a paging view,
    // where it settles on a page.
    if (m_wasMovedByOthers) {
        const Point velocity = isPagingEnabled ? Point{} : Point{m_motion[0].velocity(), m_motion[1].velocity()};
        const Point rest = restingOffset(velocity);
        planMotion(velocity, rest, rest);
    }
    for (const ScrollAxis axis : kScrollAxes) {
        ScrollMotion& motion = m_motion[int(axis)];
        // Along an axis that is at rest, the content stays wherever the delegate has put it meanwhile.
        if (motion.isMoving())
            motion.advance(seconds, range(axis), bounces);
        else
            motion = ScrollMotion(along(axis, m_view.contentOffset()));
    }

    const Point position{m_motion[0].position(), m_motion[1].position()};
    if (m_motion[0].isMoving() || m_motion[1].isMoving())
        return moveTo(position);
    // The last step is exact, for page edges that lie between pixels.
    if (const QScopedValueRollback moving(m_isMovingItself, true); position != m_view.contentOffset())
        m_view.setContentOffset(position);
    if (m_phase == Phase::Decelerating)
        comeToRest();
}

void ScrollView::Scroller::comeToRest()
{
    // Read before the phase changes, as an animation also ends here, without this call to the
    // delegate.
    const bool wasDecelerating = isDecelerating();
    m_frames.reset();
    m_phase = Phase::Idle;
    indicators.hideSoon();
    if (wasDecelerating)
        tell(&ScrollViewDelegate::scrollViewDidEndDecelerating);
}

void ScrollView::Scroller::stop()
{
    // Comes first because the end of a wheel run may itself start a deceleration, which the check
    // below then ends.
    endWheelRun();
    if (isDecelerating() || m_phase == Phase::Animating)
        comeToRest();
}

// Offsets fall on whole pixels, which keeps moving text sharp.
void ScrollView::Scroller::moveTo(Point offset)
{
    const float density = Device::pixelDensity();
    for (const ScrollAxis axis : kScrollAxes) {
        const ScrollRange limits = range(axis);
        float& value = along(axis, offset);
        if (value == along(axis, m_view.contentOffset()) || value == limits.minimum || value == limits.maximum)
            continue;
        const float snapped = std::round(value * density) / density;
        // Rounding must not carry the content over an edge: at density 2 and a maximum of 100.3,
        // 100.29 rounds to 100.5 and is held at 100.3.
        value = limits.contains(value) ? limits.clamp(snapped) : snapped;
    }
    if (const QScopedValueRollback moving(m_isMovingItself, true); offset != m_view.contentOffset())
        m_view.setContentOffset(offset);
}

void ScrollView::Scroller::onEachFrame(std::function<void(float seconds)> step)
{
    m_frames.reset();
    m_frames.add(onEveryFrame(guarded(&m_view, [step = std::move(step), last = Clock::now()](double time) mutable {
        // A frame's time may lie before the moment the callback was added, so a negative interval
        // counts as zero.
        step(float(std::max(time - std::exchange(last, time), 0.0)));
    })));
}

void ScrollView::Scroller::runAnimation(std::function<void(float progress)> step, Task onArrival)
{
    m_phase = Phase::Animating;
    onEachFrame([=, this, elapsed = 0.f](float seconds) mutable {
        elapsed += seconds;
        const bool hasArrived = elapsed >= kAnimationSeconds;
        // Over before the last step, whose listeners may start the next movement.
        if (hasArrived)
            comeToRest();
        step(hasArrived ? 1 : TimingCurve::easeInOut().valueAt(elapsed / kAnimationSeconds));
        // Runs after the step with progress 1. If another movement replaces the callback before
        // then, onArrival is not run.
        if (hasArrived)
            onArrival();
    });
}

void ScrollView::Scroller::animateTo(Point offset, Task onArrival)
{
    const Point from = m_view.contentOffset();
    // The reader's finger has the last word.
    if (from == offset || isDragging() || isZooming())
        return;
    runAnimation(
        [=, this](float progress) {
            if (progress < 1)
                moveTo(from + (offset - from) * progress);
            else
                m_view.setContentOffset(offset);
        },
        std::move(onArrival));
}

} // namespace lumora
