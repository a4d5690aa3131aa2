// Quadrilaterals, and the perspective transform that carries a rectangle onto one. All of it is pure.
#pragma once

#include "platform/base/transform.h"

#include <array>

class QPainterPath;

namespace lumora {

// The corners run clockwise from the top left.
struct HXKQuad {
    Point tl;
    Point tr;
    Point br;
    Point bl;

    constexpr std::array<Point, 4> corners() const { return {tl, tr, br, bl}; }
    constexpr HXKQuad mapped(auto&& map) const { return {map(tl), map(tr), map(br), map(bl)}; }

    bool operator==(const HXKQuad&) const = default;
};

// Stands for no quadrilateral.
inline constexpr HXKQuad HXKQuadZero{};

HXKQuad HXKQuadMakeWithRect(const Rect&);
HXKQuad HXKQuadMakeWithSize(Size);
HXKQuad HXKQuadMove(const HXKQuad&, float dx, float dy);
HXKQuad HXKQuadInterpolate(const HXKQuad& from, const HXKQuad& to, float progress);

// Whether the diagonals cross. They also do when they lie on one line.
bool HXKQuadIsConvex(const HXKQuad&);
bool HXKQuadIsFinite(const HXKQuad&);
bool HXKQuadIsValid(const HXKQuad&);

// Maps a rectangle of the size of `bounds`, with its corner at the origin, onto the quadrilateral.
Transform3D HXKTransform3DWithQuadFromBounds(const HXKQuad&, const Rect& bounds);

QPainterPath bezierPathWithHXKQuad(const HXKQuad&);

} // namespace lumora
