// The kinds of value that can be animated, and how each is packed into the floats that animations work on.
#pragma once

#include "platform/base/color.h"
#include "platform/base/transform.h"

#include <array>
#include <variant>

namespace lumora {

inline constexpr unsigned kKIVOMostValues = 16;
using KIVOValues = std::array<float, kKIVOMostValues>;

// Any animatable value: `spring.setToValue(1)`, `spring.setToValue(Point{0, 40})`.
struct KIVOValue : std::variant<float, Point, Size, Rect, Color, Transform3D> {
    using variant::variant;
    KIVOValue(double number)
        : variant(float(number))
    {
    }

    template<typename T>
    const T& as() const
    {
        return std::get<T>(*this);
    }
};

enum class KIVOPacking {
    Float,
    // x, y
    Point,
    // width, height
    Size,
    // x, y, width, height
    Rect,
    ColorRGBA,
    // A Color as hue, saturation, brightness and alpha, each from 0 to 1.
    ColorHSLA,
    // A flat Transform3D as m11, m12, m21, m22, m41, m42.
    AffineTransform,
    // Row by row.
    Transform3D,
};

namespace KIVOUtils {

// Colours default to RGBA, and transforms to all sixteen values.
KIVOPacking defaultPacking(const KIVOValue&);
unsigned valueCount(KIVOPacking);

// The value must be of the kind that the packing takes.
KIVOValues fill(KIVOPacking, const KIVOValue&);
KIVOValue create(KIVOPacking, const KIVOValues&);

} // namespace KIVOUtils

} // namespace lumora
