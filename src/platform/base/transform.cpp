/*
 * Builds, multiplies, inverts and applies 4 x 4 matrices for row vectors, with the translation in
 * the fourth row. Product and inverse read the struct as an array of rows through std::bit_cast,
 * so its sixteen floats must stay in row order with nothing added. map() treats a point as (x, y,
 * 0, 1), so the third row has no direct effect on it.
 */
#include "platform/base/transform.h"

#include <array>
#include <bit>
#include <cmath>

namespace lumora {

namespace {

using Cells = std::array<std::array<float, 4>, 4>;

} // namespace

Transform3D Transform3D::translation(float x, float y, float z) { return {.m41 = x, .m42 = y, .m43 = z}; }

Transform3D Transform3D::scale(float x, float y, float z) { return {.m11 = x, .m22 = y, .m33 = z}; }

// Alone this leaves flat points where they are. After a tilt, `rotation * perspective` has m14 =
// -m13 / distance, and map() divides by the resulting w.
Transform3D Transform3D::perspective(float distance) { return {.m34 = -1 / distance}; }

Transform3D Transform3D::rotation(float angle, float x, float y, float z)
{
    const float length = std::hypot(x, y, z);
    if (length == 0 || angle == 0)
        return {};
    x /= length;
    y /= length;
    z /= length;
    // About z, a quarter turn gives c = 0, s = 1 and t = 1, so m12 = 1, m21 = -1, and (1, 0) maps
    // to (0, 1).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1 - c;
    // clang-format off
    return {x * x + (1 - x * x) * c, t * x * y + s * z,       t * x * z - s * y,       0,
            t * x * y - s * z,       y * y + (1 - y * y) * c, t * y * z + s * x,       0,
            t * x * z + s * y,       t * y * z - s * x,       z * z + (1 - z * z) * c, 0};
    // clang-format on
}

std::optional<Transform3D> Transform3D::inverted() const
{
    // Gauss-Jordan elimination on the matrix with the identity beside it.
    auto cells = std::bit_cast<Cells>(*this);
    std::array<std::array<double, 8>, 4> rows{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            rows[row][column] = cells[row][column];
        rows[row][4 + row] = 1;
    }
    for (int step = 0; step < 4; ++step) {
        // Brings the largest remaining value of the column to the pivot, which avoids a zero where
        // another row will do and keeps rounding errors small.
        for (int row = step + 1; row < 4; ++row) {
            if (std::abs(rows[row][step]) > std::abs(rows[step][step]))
                std::swap(rows[row], rows[step]);
        }
        const double pivot = rows[step][step];
        // Rejects zero, subnormal, infinite and NaN pivots, so a matrix that flattens an axis,
        // such as scale(0, 1), has no inverse.
        if (!std::isnormal(pivot))
            return std::nullopt;
        for (double& cell : rows[step])
            cell /= pivot;
        for (int row = 0; row < 4; ++row) {
            // The pivot row keeps its values; the other rows get 0 in this column.
            const double factor = row == step ? 0 : rows[row][step];
            for (int column = 0; column < 8; ++column)
                rows[row][column] -= factor * rows[step][column];
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            cells[row][column] = float(rows[row][4 + column]);
    }
    return std::bit_cast<Transform3D>(cells);
}

Point Transform3D::map(Point point) const
{
    const float w = point.x * m14 + point.y * m24 + m44;
    return {(point.x * m11 + point.y * m21 + m41) / w, (point.x * m12 + point.y * m22 + m42) / w};
}

Rect Transform3D::mapRect(const Rect& rect) const
{
    // All four corners count, since a rotation can make any of them the outermost.
    const auto corner = [this](float x, float y) { return Rect::at(map({x, y}), {}); };
    return corner(rect.minX(), rect.minY())
        .united(corner(rect.maxX(), rect.minY()))
        .united(corner(rect.minX(), rect.maxY()))
        .united(corner(rect.maxX(), rect.maxY()));
}

Transform3D Transform3D::operator*(const Transform3D& other) const
{
    const auto a = std::bit_cast<Cells>(*this);
    const auto b = std::bit_cast<Cells>(other);
    Cells product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k)
                product[row][column] += a[row][k] * b[k][column];
        }
    }
    return std::bit_cast<Transform3D>(product);
}

} // namespace lumora
