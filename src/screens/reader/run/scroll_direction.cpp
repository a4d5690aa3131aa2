/*
 * Reduces a scroll movement to a direction, to its part along one axis, and to a speed class.
 */
#include "screens/reader/run/scroll_direction.h"

#include <cmath>

namespace lumora {

QELScrollDirection qelDirectionForDelta(Point delta)
{
    using enum QELScrollDirection;
    if (std::abs(delta.x) > std::abs(delta.y))
        return delta.x < 0 ? HorizontalBackward : HorizontalForward;
    // Only reached when x is no larger than y, so a y of 0 means no movement at all.
    if (delta.y == 0)
        return None;
    return delta.y < 0 ? VerticalBackward : VerticalForward;
}

Point qelConstrainPointToAxis(Point point, QELScrollAxis axis)
{
    return {axis == QELScrollAxis::Vertical ? 0 : point.x, axis == QELScrollAxis::Horizontal ? 0 : point.y};
}

float qelScrollSpeed(float distance, float extent, double seconds)
{
    // The sign is dropped, so moving back counts as fast as moving forward.
    return extent == 0 || seconds == 0 ? 0 : float(std::abs(distance / extent) / seconds);
}

QELScrollVelocity qelVelocityForSpeed(float speed)
{
    using enum QELScrollVelocity;
    if (speed <= 0)
        return AtRest;
    // Each limit belongs to the slower class.
    if (speed <= 8.7890625f)
        return Slow;
    if (speed <= 49.8046875f)
        return Medium;
    return speed <= 117.1875f ? Fast : VeryFast;
}

} // namespace lumora
