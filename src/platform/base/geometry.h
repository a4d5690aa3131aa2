// Points, sizes, rectangles and insets, in single-precision points with y growing downwards.
#pragma once

#include <QRectF>

#include <iosfwd>

namespace lumora {

// Serves both as a position and as an offset between positions, for which length() gives the
// distance.
struct Point {
    float x = 0;
    float y = 0;

    // Qt's coordinates are doubles, so converting them to float may lose precision.
    static Point fromQt(QPointF point) { return {float(point.x()), float(point.y())}; }
    QPointF toQt() const { return {x, y}; }
    float length() const;

    bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
};

struct Size {
    float width = 0;
    float height = 0;

    static Size fromQt(QSizeF size) { return {float(size.width()), float(size.height())}; }
    QSizeF toQt() const { return {width, height}; }
    // Written as a negation so that NaN counts as empty, along with zero and negative sides.
    constexpr bool isEmpty() const { return !(width > 0 && height > 0); }

    bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
};

// The order is top, left, bottom, right, which matters wherever insets are built from a plain list
// of numbers.
struct Insets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;

    bool operator==(const Insets&) const = default;
};

// The width and height may be negative, in which case the rectangle extends left of x or above y.
// The min and max accessors give the edges in order either way, so use them rather than the fields
// for comparisons.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect at(Point origin, Size size) { return {origin.x, origin.y, size.width, size.height}; }
    static constexpr Rect ofSize(Size size) { return at({}, size); }
    // A center of {10, 10} and a size of {4, 6} give the origin {8, 7}.
    static constexpr Rect around(Point center, Size size)
    {
        return {center.x - size.width / 2, center.y - size.height / 2, size.width, size.height};
    }
    static Rect fromQt(const QRectF& rect) { return at(Point::fromQt(rect.topLeft()), Size::fromQt(rect.size())); }
    QRectF toQt() const { return {x, y, width, height}; }

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point center() const { return {midX(), midY()}; }
    // With x = 10 and width = -4, minX() is 6 and maxX() is 10.
    constexpr float minX() const { return width < 0 ? x + width : x; }
    constexpr float minY() const { return height < 0 ? y + height : y; }
    // Needs no case for a negative width: 10 + -4 / 2 is 8, halfway between 6 and 10.
    constexpr float midX() const { return x + width / 2; }
    constexpr float midY() const { return y + height / 2; }
    constexpr float maxX() const { return width < 0 ? x : x + width; }
    constexpr float maxY() const { return height < 0 ? y : y + height; }
    // Unlike Size::isEmpty(), this is false for negative sides, which still cover an area.
    constexpr bool isEmpty() const { return width == 0 || height == 0; }

    // The left and top edges are inside, the right and bottom edges are not.
    bool contains(Point point) const;
    bool contains(const Rect& other) const;
    bool intersects(const Rect& other) const;
    // The zero rectangle when the two do not overlap.
    Rect intersected(const Rect& other) const;
    Rect united(const Rect& other) const;
    // The smallest rectangle on whole points that holds this one.
    Rect integral() const;
    constexpr Rect offsetBy(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
    // The vertical amount comes first in the list because Insets starts with its top.
    constexpr Rect insetBy(float dx, float dy) const { return insetBy({dy, dx, dy, dx}); }
    constexpr Rect insetBy(const Insets& by) const
    {
        // Negative insets enlarge the rectangle. Nothing is clamped: insetting a width of 10 by 6
        // on both sides leaves x + 6 and a width of -2, which the edge accessors read as an area 2
        // wide.
        return {x + by.left, y + by.top, width - by.left - by.right, height - by.top - by.bottom};
    }

    // Compares the fields exactly, so two rectangles that cover the same area differ if one has a
    // negative width.
    bool operator==(const Rect&) const = default;
};

// A run of UTF-16 units or of items.
struct Range {
    int location = 0;
    int length = 0;

    // One past the last index: location 3 and length 2 hold 3 and 4, and end() is 5. An empty
    // range contains no index.
    constexpr int end() const { return location + length; }
    constexpr bool contains(int index) const { return index >= location && index < end(); }
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream&, const Point&);
std::ostream& operator<<(std::ostream&, const Size&);
std::ostream& operator<<(std::ostream&, const Rect&);

} // namespace lumora
