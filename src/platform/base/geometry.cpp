/*
 * Does the edge arithmetic for rectangles and prints geometry for diagnostics. The operations work
 * on minX() to maxY() rather than on the raw fields, so a rectangle with a negative width or
 * height counts as the area it covers, and between() turns the resulting edges back into an origin
 * and a size.
 */
#include "platform/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace lumora {

namespace {

Rect between(float left, float top, float right, float bottom) { return {left, top, right - left, bottom - top}; }

} // namespace

float Point::length() const { return std::hypot(x, y); }

bool Rect::contains(Point point) const
{
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    // Shared edges count as inside here, unlike for a point, so a rectangle contains itself.
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const
{
    // Strict comparisons, so rectangles that only touch do not intersect: one that ends at x = 10
    // misses one that starts there.
    return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() && other.minY() < maxY();
}

Rect Rect::intersected(const Rect& other) const
{
    if (!intersects(other))
        return {};
    return between(std::max(minX(), other.minX()), std::max(minY(), other.minY()), std::min(maxX(), other.maxX()),
        std::min(maxY(), other.maxY()));
}

Rect Rect::united(const Rect& other) const
{
    // Empty rectangles are not skipped: uniting with the zero rectangle stretches the result to
    // the origin.
    return between(std::min(minX(), other.minX()), std::min(minY(), other.minY()), std::max(maxX(), other.maxX()),
        std::max(maxY(), other.maxY()));
}

Rect Rect::integral() const
{
    // Edges are rounded outwards, not the size: x = 0.5 with width 1 spans 0.5 to 1.5 and becomes
    // 0 to 2, so the width grows to 2.
    return between(std::floor(minX()), std::floor(minY()), std::ceil(maxX()), std::ceil(maxY()));
}

std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << '{' << point.x << ", " << point.y << '}';
}

std::ostream& operator<<(std::ostream& out, const Size& size)
{
    return out << '{' << size.width << ", " << size.height << '}';
}

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << '{' << rect.origin() << ", " << rect.size() << '}';
}

} // namespace lumora
