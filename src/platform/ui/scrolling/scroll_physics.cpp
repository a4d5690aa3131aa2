/*
 * Holds the arithmetic of scrolling along one axis, without touching a view. ScrollRange turns a
 * finger's pull into an offset and picks the page to rest on. ScrollMotion then carries the offset
 * on by itself: advance() takes it a step further from its present position, and a glide that
 * passes an edge either turns into a spring or stops there. A motion that has ended replaces
 * itself with one that stands still.
 */
#include "platform/ui/scrolling/scroll_physics.h"

#include <cmath>

namespace lumora {
namespace {

// How much of a pull the content follows just beyond an edge.
constexpr float kRubberBandGive = 0.55f;
constexpr float kFlickVelocity = 250;
constexpr float kRestDistance = 0.4f;
constexpr float kRestVelocity = 12;
// Keeps the bounce of a wild fling within about a hundred points.
constexpr float kFastestBounce = 3500;

// Turns what is left after a millisecond into an exponential decay a second: 0.998 gives about 2.
// The upper limit keeps the decay above zero, as glideEnd() divides by it.
float decayOf(float decelerationRate) { return -1000 * std::log(std::clamp(decelerationRate, 0.5f, 0.9995f)); }

} // namespace

ScrollAxis dominantAxis(Point point) { return std::abs(point.x) > std::abs(point.y) ? ScrollAxis::X : ScrollAxis::Y; }

float ScrollRange::resist(float pulled) const
{
    const float edge = clamp(pulled);
    if (edge == pulled || viewLength <= 0)
        return edge;
    const float stretch = std::abs(pulled - edge) * kRubberBandGive;
    // In a view of 480, a pull of 100 past the edge gives a stretch of 55 and moves the content
    // 480 * 55 / 535, about 49 points.
    return edge + std::copysign(viewLength * stretch / (viewLength + stretch), pulled - edge);
}

float ScrollRange::pullFor(float offset) const
{
    const float edge = clamp(offset);
    if (edge == offset || viewLength <= 0)
        return edge;
    // The inverse of resist() has no answer at a whole view's length, so the cap keeps the divisor
    // below positive.
    const float beyond = std::min(std::abs(offset - edge), 0.95f * viewLength);
    return edge + std::copysign(viewLength * beyond / (viewLength - beyond) / kRubberBandGive, offset - edge);
}

float ScrollRange::pageEdge(float offset, int pagesOn) const
{
    return viewLength > 0 ? clamp((std::round(offset / viewLength) + float(pagesOn)) * viewLength) : clamp(offset);
}

// With pages of 320 and a drag from 0, a flick onward at 100 goes to 320. At 350 the next edge
// would be 640, two pages from the start, so it settles on 320.
float ScrollRange::pageAfterDrag(float start, float offset, float velocity) const
{
    const float nearest = pageEdge(offset);
    const bool isFlick = std::abs(velocity) >= kFlickVelocity && std::abs(offset - nearest) > kRestDistance;
    if (!isFlick || (nearest - offset) * velocity > 0)
        return nearest;
    // One flick turns one page, even when the drag had already taken the content past the next edge.
    const float next = pageEdge(offset, velocity > 0 ? 1 : -1);
    return std::abs(next - pageEdge(start)) > viewLength + 1 ? nearest : next;
}

ScrollMotion::ScrollMotion(float position)
    : m_position(position)
    , m_target(position)
{
}

ScrollMotion ScrollMotion::glide(float position, float velocity, float decelerationRate)
{
    ScrollMotion motion(position);
    motion.m_kind = Kind::Glide;
    motion.m_velocity = velocity;
    motion.m_target = glideEnd(position, velocity, decelerationRate);
    motion.m_rate = decayOf(decelerationRate);
    return motion;
}

ScrollMotion ScrollMotion::spring(float position, float velocity, float target, float stiffness)
{
    ScrollMotion motion(position);
    if (position == target)
        return motion;
    const float distance = target - position;
    // Towards the target, any speed above stiffness times distance would carry the spring past it:
    // from 10 points away at stiffness 19 the limit is 190. Away from the target there is only a
    // fixed cap.
    const float fastest = velocity * distance > 0 ? stiffness * std::abs(distance) : kFastestBounce / 4;
    motion.m_kind = Kind::Spring;
    motion.m_velocity = std::clamp(velocity, -fastest, fastest);
    motion.m_target = target;
    motion.m_rate = stiffness;
    return motion;
}

float ScrollMotion::glideEnd(float position, float velocity, float decelerationRate)
{
    return std::round(position + velocity / decayOf(decelerationRate));
}

void ScrollMotion::advance(float seconds, const ScrollRange& range, bool bounces)
{
    if (m_kind == Kind::Glide)
        advanceGlide(seconds, range, bounces);
    else if (m_kind == Kind::Spring)
        advanceSpring(seconds);
}

void ScrollMotion::advanceGlide(float seconds, const ScrollRange& range, bool bounces)
{
    const float remaining = (m_target - m_position) * std::exp(-m_rate * seconds);
    m_position = m_target - remaining;
    m_velocity = remaining * m_rate;

    if (range.contains(m_position)) {
        // The last points would take a second to creep by, so the glide stops short of them.
        if (std::abs(m_velocity) < kRestVelocity)
            *this = ScrollMotion(range.clamp(std::round(m_position)));
    } else if (bounces) {
        // Set by hand because spring() stands still when it starts on its target. The bounce is
        // furthest out after 1 / 13 second, at velocity / (13 e): 99 points for 3500.
        m_kind = Kind::Spring;
        m_position = m_target = range.clamp(m_position);
        m_velocity = std::clamp(m_velocity, -kFastestBounce, kFastestBounce);
        m_rate = kBounceStiffness;
    } else {
        *this = ScrollMotion(range.clamp(m_position));
    }
}

// Critically damped: the distance is (a + b t) e^(-rate t).
void ScrollMotion::advanceSpring(float seconds)
{
    const float a = m_position - m_target;
    const float b = m_velocity + m_rate * a;
    const float decay = std::exp(-m_rate * seconds);
    const float distance = (a + b * seconds) * decay;
    m_position = m_target + distance;
    m_velocity = b * decay - m_rate * distance;
    // Both must be small, since a bounce sets out from its target at speed and distance alone
    // could end it too early.
    if (std::abs(distance) < kRestDistance && std::abs(m_velocity) < kRestVelocity)
        *this = ScrollMotion(m_target);
}

} // namespace lumora
