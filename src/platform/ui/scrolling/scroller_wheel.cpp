// The wheel and the trackpad act as a finger would: a run of events is one drag, and in a paging view one flick.
#include "platform/ui/scrolling/scroller.h"

#include <cmath>

namespace lumora {
namespace {

constexpr double kPauseThatEndsRun = 0.18;
// A notch is spread over about a tenth of a second, so that the eye can follow the text.
constexpr float kNotchEasingRate = 24;
constexpr float kStrokeThatTurnsPage = 30;
constexpr float kPageFlickVelocity = 2500;

} // namespace

std::optional<ScrollAxis> ScrollView::Scroller::axisForWheel(Point delta) const
{
    const ScrollAxis axis = dominantAxis(stepFromScreen(delta));
    // Most mice can only say up and down.
    const bool drivesSideways = dominantAxis(delta) == ScrollAxis::Y && range(across(axis)).hasRoom();
    if (!range(axis).hasRoom() && drivesSideways)
        return across(axis);
    return scrollsAlong(axis) ? std::optional(axis) : std::nullopt;
}

bool ScrollView::Scroller::takeWheel(const WheelEvent& event)
{
    const auto keptAlive = strong(&m_view);
    if (!m_view.isScrollEnabled() || isZooming() || m_isFingerDown)
        return false;
    if (event.phase == WheelEvent::Phase::Began)
        endWheelRun();

    if (!m_wheelRun) {
        const std::vector<Scroller*> outer = enclosingScrollers();
        const bool runsOutside = std::any_of(
            outer.begin(), outer.end(), [](const Scroller* each) { return each->m_wheelRun.has_value(); });
        const auto axis = axisForWheel(event.delta);
        if (event.delta == Point{} || runsOutside || !axis || isBetterTakenOutside(event.delta))
            return false;
        m_wheelRun = WheelRun{.axis = *axis};
    }
    m_wheelPause.start(kPauseThatEndsRun, guarded(&m_view, [this] { endWheelRun(); }));

    const ScrollAxis axis = m_wheelRun->axis;
    const Point local = stepFromScreen(event.delta);
    const bool isTurnedSideways = dominantAxis(local) != axis && dominantAxis(event.delta) == ScrollAxis::Y;
    const float step = isTurnedSideways ? event.delta.y : along(axis, local);
    if (isPagingEnabled)
        turnPageByWheel(event, step);
    else
        scrollByWheel(event, step);
    return true;
}

void ScrollView::Scroller::turnPageByWheel(const WheelEvent& event, float step)
{
    WheelRun& run = *m_wheelRun;
    // A step within a stroke may happen to be as long as a notch.
    run.isStroke |= event.phase != WheelEvent::Phase::Notch;
    const bool isWholeNotch = !run.isStroke && step != 0;
    run.backlog = isWholeNotch ? step : run.backlog + step;
    const bool isSpent = run.hasTurnedPage || event.phase == WheelEvent::Phase::Momentum;
    if (!isWholeNotch && (isSpent || std::abs(run.backlog) < kStrokeThatTurnsPage))
        return;
    run.hasTurnedPage = true;

    // A notch during a turn counts from the page that is coming.
    const ScrollAxis axis = run.axis;
    const int direction = run.backlog > 0 ? 1 : -1;
    const bool isTurning = m_phase == Phase::Decelerating;
    const Point from = isTurning ? Point{m_motion[0].target(), m_motion[1].target()} : restingOffset({});
    Point target = from;
    along(axis, target) = range(axis).pageEdge(along(axis, from), direction);
    if (target == from)
        return;

    Point unit;
    along(axis, unit) = float(direction);
    m_isWheelDown = true;
    beginDrag();
    dragBy(unit);
    m_isWheelDown = false;
    endDrag(unit * kPageFlickVelocity, target);
}

void ScrollView::Scroller::scrollByWheel(const WheelEvent& event, float step)
{
    if (!m_isWheelDown) {
        // A wheel that spins into an edge stops there. It takes a new turn to pull the content past it.
        const ScrollAxis axis = m_wheelRun->axis;
        m_wheelRun->mayPassEdge = !range(axis).hasRoom(along(axis, m_view.contentOffset()), step);
        m_isWheelDown = true;
        beginDrag();
        if (!m_wheelRun)
            return;
        m_lockedAxis = axis;
    }

    if (event.phase == WheelEvent::Phase::Momentum)
        m_wheelRun->mayPassEdge = false;
    m_wheelRun->backlog += step;
    if (event.phase == WheelEvent::Phase::Notch)
        onEachFrame([this](float seconds) { workOffWheelBacklog(1 - std::exp(-kNotchEasingRate * seconds)); });
    else
        workOffWheelBacklog(1);
}

void ScrollView::Scroller::workOffWheelBacklog(float part)
{
    if (!m_wheelRun)
        return;
    const ScrollAxis axis = m_wheelRun->axis;
    float distance = m_wheelRun->backlog * part;
    m_wheelRun->backlog -= distance;

    if (!m_wheelRun->mayPassEdge) {
        const ScrollRange limits = range(axis);
        const float pull = m_wasMovedByOthers ? along(axis, m_view.contentOffset()) : along(axis, m_pull);
        distance = std::clamp(distance, std::min(limits.minimum - pull, 0.f), std::max(limits.maximum - pull, 0.f));
    }
    Point step;
    along(axis, step) = distance;
    dragBy(step);
}

void ScrollView::Scroller::endWheelRun()
{
    m_wheelPause.stop();
    const bool wasDown = std::exchange(m_isWheelDown, false);
    if (wasDown)
        workOffWheelBacklog(1);
    m_wheelRun.reset();
    if (wasDown)
        endDrag({});
}

} // namespace lumora
