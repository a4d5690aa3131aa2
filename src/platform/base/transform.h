// The one transform type of views and layers: a 4 x 4 matrix for row vectors. `a * b` applies a first, then b.
#pragma once

#include "platform/base/geometry.h"

#include <optional>

namespace lumora {

struct Transform3D {
    float m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    float m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    float m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    float m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static Transform3D translation(float x, float y, float z = 0);
    static Transform3D scale(float x, float y, float z = 1);
    // Radians about the axis (x, y, z). About z, a positive angle turns clockwise on the screen.
    static Transform3D rotation(float angle, float x = 0, float y = 0, float z = 1);
    // The view of an eye `distance` points in front of the screen.
    static Transform3D perspective(float distance);

    // These put the new step first: `t.translated(x, y)` is `translation(x, y) * t`.
    Transform3D translated(float x, float y, float z = 0) const { return translation(x, y, z) * *this; }
    Transform3D scaled(float x, float y, float z = 1) const { return scale(x, y, z) * *this; }
    Transform3D rotated(float angle, float x = 0, float y = 0, float z = 1) const
    {
        return rotation(angle, x, y, z) * *this;
    }

    bool isIdentity() const { return *this == Transform3D{}; }
    std::optional<Transform3D> inverted() const;

    Point map(Point point) const;
    // The bounding box of the mapped corners.
    Rect mapRect(const Rect& rect) const;

    Transform3D operator*(const Transform3D& other) const;
    bool operator==(const Transform3D&) const = default;
};

} // namespace lumora
