/*
 * Translates between a boxed value and the flat array of floats that animations work on. fill()
 * unpacks and create() packs, and both must agree on the order of the components for each packing.
 * Components are independent of one another in between, so a created value may mix numbers that no
 * caller ever set.
 */
#include "kits/animation/kivo/value.h"

#include "kits/geometry/functions.h"
#include "platform/base/assert.h"

#include <algorithm>
#include <bit>

namespace lumora::KIVOUtils {

namespace {

template<typename T>
const T& expect(const KIVOValue& value, const char* name)
{
    // The assertion names the expected kind; std::get would otherwise only throw
    // std::bad_variant_access.
    LUMORA_ASSERT(std::holds_alternative<T>(value), "Expected value to be of type %s", name);
    return value.as<T>();
}

// A spring may carry a component past its range.
float unit(float component) { return HXKClamp(component, 0, 1); }

} // namespace

KIVOPacking defaultPacking(const KIVOValue& value)
{
    // Indexed by the variant's alternative, so the order must match the list of types in
    // KIVOValue. ColorHSLA and AffineTransform share a type with another packing and have to be
    // asked for explicitly.
    constexpr std::array packings{KIVOPacking::Float, KIVOPacking::Point, KIVOPacking::Size, KIVOPacking::Rect,
        KIVOPacking::ColorRGBA, KIVOPacking::Transform3D};
    return packings.at(value.index());
}

unsigned valueCount(KIVOPacking packing)
{
    switch (packing) {
    case KIVOPacking::Float:
        return 1;
    case KIVOPacking::Point:
    case KIVOPacking::Size:
        return 2;
    case KIVOPacking::Rect:
    case KIVOPacking::ColorRGBA:
    case KIVOPacking::ColorHSLA:
        return 4;
    case KIVOPacking::AffineTransform:
        return 6;
    case KIVOPacking::Transform3D:
        break;
    }
    return kKIVOMostValues;
}

// Slots past the packing's count are zero, as the braces leave them out. Point{3, 4} becomes 3, 4
// and fourteen zeros.
KIVOValues fill(KIVOPacking packing, const KIVOValue& value)
{
    switch (packing) {
    case KIVOPacking::Float:
        return {expect<float>(value, "float")};
    case KIVOPacking::Point: {
        const auto& point = expect<Point>(value, "Point");
        return {point.x, point.y};
    }
    case KIVOPacking::Size: {
        const auto& size = expect<Size>(value, "Size");
        return {size.width, size.height};
    }
    case KIVOPacking::Rect: {
        const auto& rect = expect<Rect>(value, "Rect");
        return {rect.x, rect.y, rect.width, rect.height};
    }
    case KIVOPacking::ColorRGBA: {
        const auto& color = expect<Color>(value, "Color");
        return {color.red, color.green, color.blue, color.alpha};
    }
    case KIVOPacking::ColorHSLA: {
        // Grey has the hue -1.
        const QColor color = expect<Color>(value, "Color").toQt();
        // Grey therefore starts at hue 0. Hue is a plain number here and does not wrap: going from
        // 0.9 to 0.1 passes through 0.5.
        return {std::max(color.hsvHueF(), 0.f), color.hsvSaturationF(), color.valueF(), color.alphaF()};
    }
    case KIVOPacking::AffineTransform: {
        const auto& t = expect<Transform3D>(value, "Transform3D");
        return {t.m11, t.m12, t.m21, t.m22, t.m41, t.m42};
    }
    case KIVOPacking::Transform3D:
        break;
    }
    // Compiles only if Transform3D is trivially copyable and exactly as large as sixteen floats.
    // The order of its members is the order of the components.
    return std::bit_cast<KIVOValues>(expect<Transform3D>(value, "Transform3D"));
}

KIVOValue create(KIVOPacking packing, const KIVOValues& v)
{
    switch (packing) {
    case KIVOPacking::Float:
        return v[0];
    case KIVOPacking::Point:
        return Point{v[0], v[1]};
    case KIVOPacking::Size:
        return Size{v[0], v[1]};
    case KIVOPacking::Rect:
        return Rect{v[0], v[1], v[2], v[3]};
    case KIVOPacking::ColorRGBA:
        return Color{v[0], v[1], v[2], v[3]};
    case KIVOPacking::ColorHSLA:
        // QColor rejects components out of range, so an overshoot to 1.04 is cut to 1 here. The
        // RGBA case passes it on as it is.
        return Color::fromQt(QColor::fromHsvF(unit(v[0]), unit(v[1]), unit(v[2]), unit(v[3])));
    case KIVOPacking::AffineTransform:
        // The members not named take their defaults, so anything a transform held outside these
        // six is lost on the way through fill() and create().
        return Transform3D{.m11 = v[0], .m12 = v[1], .m21 = v[2], .m22 = v[3], .m41 = v[4], .m42 = v[5]};
    case KIVOPacking::Transform3D:
        break;
    }
    return std::bit_cast<Transform3D>(v);
}

} // namespace lumora::KIVOUtils
