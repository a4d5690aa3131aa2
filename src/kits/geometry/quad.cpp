/*
 * Most functions here build, change or test the four corners one by one.
 * HXKTransform3DWithQuadFromBounds() instead combines them into a homography by a closed formula,
 * which suits the special case of a source rectangle at the origin and needs no linear system to
 * be solved.
 */
#include "kits/geometry/quad.h"

#include "kits/geometry/functions.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The least magnitude of the entry by which the whole homography is divided.
constexpr double kSmallestDivisor = 0.0001;

} // namespace

HXKQuad HXKQuadMakeWithRect(const Rect& rect)
{
    return {
        {rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
}

HXKQuad HXKQuadMakeWithSize(Size size) { return {{}, {size.width, 0}, {size.width, size.height}, {0, size.height}}; }

HXKQuad HXKQuadMove(const HXKQuad& quad, float dx, float dy)
{
    return quad.mapped([&](Point corner) { return corner + Point{dx, dy}; });
}

HXKQuad HXKQuadInterpolate(const HXKQuad& from, const HXKQuad& to, float progress)
{
    return {HXKPointInterpolate(from.tl, to.tl, progress), HXKPointInterpolate(from.tr, to.tr, progress),
        HXKPointInterpolate(from.br, to.br, progress), HXKPointInterpolate(from.bl, to.bl, progress)};
}

bool HXKQuadIsConvex(const HXKQuad& quad)
{
    // The two lines are the diagonals, from bottom left to top right and from bottom right to top
    // left.
    return HXKLineIntersection({quad.bl, quad.tr}, {quad.br, quad.tl}).has_value();
}

bool HXKQuadIsFinite(const HXKQuad& quad)
{
    const auto corners = quad.corners();
    // A single NaN or infinite coordinate is enough to fail.
    return std::all_of(corners.begin(), corners.end(),
        [](Point corner) { return std::isfinite(corner.x) && std::isfinite(corner.y); });
}

bool HXKQuadIsValid(const HXKQuad& quad) { return HXKQuadIsConvex(quad) && HXKQuadIsFinite(quad); }

Transform3D HXKTransform3DWithQuadFromBounds(const HXKQuad& quad, const Rect& bounds)
{
    const auto rounded = HXKRoundToSixDecimals;
    const double width = rounded(bounds.width), height = rounded(bounds.height);
    const double x1 = rounded(quad.tl.x), y1 = rounded(quad.tl.y);
    const double x2 = rounded(quad.tr.x), y2 = rounded(quad.tr.y);
    // The third corner is the bottom left and the fourth the bottom right, unlike the order of
    // corners(). The formulas below depend on this.
    const double x3 = rounded(quad.bl.x), y3 = rounded(quad.bl.y);
    const double x4 = rounded(quad.br.x), y4 = rounded(quad.br.y);
    const double y21 = y2 - y1, y32 = y3 - y2, y43 = y4 - y3, y14 = y1 - y4, y31 = y3 - y1, y42 = y4 - y2;

    // The closed form of the homography, with the rows (a, b, c), (d, e, f) and (g, h, i).
    const double a = -height * (x2 * x3 * y14 + x2 * x4 * y31 - x1 * x4 * y32 + x1 * x3 * y42);
    const double b = width * (x2 * x3 * y14 + x3 * x4 * y21 + x1 * x4 * y32 + x1 * x2 * y43);
    const double c = -height * width * x1 * (x4 * y32 - x3 * y42 + x2 * y43);
    const double d = height * (-x4 * y21 * y3 + x2 * y1 * y43 - x1 * y2 * y43 - x3 * y1 * y4 + x3 * y2 * y4);
    const double e = width * (x4 * y2 * y31 - x3 * y1 * y42 - x2 * y31 * y4 + x1 * y3 * y42);
    const double f = -height * width * y1 * (x4 * y32 - x3 * y42 + x2 * y43);
    const double g = height * (x3 * y21 - x4 * y21 + (x2 - x1) * y43);
    const double h = width * (-x2 * y31 + x4 * y31 + (x1 - x3) * y42);
    // This is 0 when the bounds have no area, or when the top right, bottom left and bottom right
    // corners lie on one line. For an upright rectangle it is negative.
    double i = height * width * (-x3 * y2 + x4 * y2 + x2 * y3 - x4 * y3 - x2 * y4 + x3 * y4);
    // The sign is kept, since a change of it would flip every entry. An exact 0 becomes negative,
    // as for an upright rectangle.
    if (std::abs(i) < kSmallestDivisor)
        i = i > 0 ? kSmallestDivisor : -kSmallestDivisor;

    // Points are row vectors, so the rows of the homography become columns here, and dividing by i
    // makes the last entry 1. Bounds of 10 x 10 and a quadrilateral from (10, 20) to (30, 60) give
    // a = -160000 and i = -80000, so m11 = 2, and likewise m22 = 4, m41 = 10 and m42 = 20.
    return {.m11 = float(a / i),
        .m12 = float(d / i),
        .m14 = float(g / i),
        .m21 = float(b / i),
        .m22 = float(e / i),
        .m24 = float(h / i),
        .m41 = float(c / i),
        .m42 = float(f / i)};
}

QPainterPath bezierPathWithHXKQuad(const HXKQuad& quad)
{
    QPainterPath path(quad.tl.toQt());
    for (const Point corner : {quad.tr, quad.br, quad.bl})
        path.lineTo(corner.toQt());
    // Closing draws the left edge, from the bottom left back to the top left.
    path.closeSubpath();
    return path;
}

} // namespace lumora
