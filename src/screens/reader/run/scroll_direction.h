// Which way a movement goes, and how fast.
#pragma once

#include "platform/base/geometry.h"

namespace lumora {

enum class QELScrollAxis { None = 0, Horizontal = 1, Vertical = 2 };
// Forward is towards greater offsets.
enum class QELScrollWay { None = 0, Backward = 4, Forward = 8 };
// The bits of an axis and a way.
enum class QELScrollDirection {
    None = 0,
    HorizontalBackward = 5,
    HorizontalForward = 9,
    VerticalBackward = 6,
    VerticalForward = 10,
};
enum class QELScrollVelocity { AtRest = 0, Slow = 1, Medium = 2, Fast = 3, VeryFast = 4 };

constexpr QELScrollAxis qelAxisFromDirection(QELScrollDirection direction) { return QELScrollAxis(int(direction) & 3); }
constexpr QELScrollWay qelWayFromDirection(QELScrollDirection direction) { return QELScrollWay(int(direction) & 12); }
constexpr QELScrollDirection qelDirectionFromAxisAndWay(QELScrollAxis axis, QELScrollWay way)
{
    return QELScrollDirection(int(axis) | int(way));
}
constexpr bool qelDirectionIsHorizontal(QELScrollDirection direction)
{
    return qelAxisFromDirection(direction) == QELScrollAxis::Horizontal;
}
constexpr bool qelDirectionIsVertical(QELScrollDirection direction)
{
    return qelAxisFromDirection(direction) == QELScrollAxis::Vertical;
}

// A tie goes to the vertical axis.
QELScrollDirection qelDirectionForDelta(Point delta);
// Without an axis, the point stays as it is.
Point qelConstrainPointToAxis(Point, QELScrollAxis);

// In extents a second, or 0 when any of the three is.
float qelScrollSpeed(float distance, float extent, double seconds);
QELScrollVelocity qelVelocityForSpeed(float speed);

} // namespace lumora
