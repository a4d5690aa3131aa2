// One side of a straight line. Perspective keeps lines straight, so every clip that is not rounded is a few of these.
#pragma once

#include <QPolygonF>
#include <QTransform>

#include <array>
#include <vector>

namespace lumora {

struct HalfPlane {
    double a = 0, b = 0, c = 0;

    // Positive inside. After mapped(), it is the distance from the line.
    double at(QPointF point) const { return a * point.x() + b * point.y() + c; }
    // The same side of the same line in another space, given the way back from there.
    HalfPlane mapped(const QTransform& back) const;

    static std::array<HalfPlane, 4> around(const QRectF&);

    bool operator==(const HalfPlane&) const = default;
};

// What lies inside of a convex polygon.
QPolygonF clipped(const QPolygonF&, const HalfPlane&);

} // namespace lumora
