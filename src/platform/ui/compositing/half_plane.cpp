/*
 * Moves half planes between spaces and cuts convex polygons with them, edge by edge.
 */
#include "platform/ui/compositing/half_plane.h"

#include <cmath>

namespace lumora {

// With a way back that doubles, x - 10 becomes 2x - 10 and, divided by its length, x - 5. A line
// without direction has no length to divide by.
HalfPlane HalfPlane::mapped(const QTransform& back) const
{
    const HalfPlane line{a * back.m11() + b * back.m12() + c * back.m13(),
        a * back.m21() + b * back.m22() + c * back.m23(), a * back.m31() + b * back.m32() + c * back.m33()};
    const double length = std::hypot(line.a, line.b);
    return length > 0 ? HalfPlane{line.a / length, line.b / length, line.c / length} : line;
}

std::array<HalfPlane, 4> HalfPlane::around(const QRectF& rect)
{
    return {{{1, 0, -rect.left()}, {-1, 0, rect.right()}, {0, 1, -rect.top()}, {0, -1, rect.bottom()}}};
}

QPolygonF clipped(const QPolygonF& polygon, const HalfPlane& plane)
{
    QPolygonF inside;
    for (qsizetype index = 0; index < polygon.size(); ++index) {
        const QPointF from = polygon[index], to = polygon[(index + 1) % polygon.size()];
        const double start = plane.at(from), end = plane.at(to);
        if (start >= 0)
            inside << from;
        // From 3 to -1 the crossing lies at 3 / 4 of the edge. The signs differ, so the divisor is
        // not 0.
        if ((start >= 0) != (end >= 0))
            inside << from + (to - from) * (start / (start - end));
    }
    return inside;
}

} // namespace lumora
