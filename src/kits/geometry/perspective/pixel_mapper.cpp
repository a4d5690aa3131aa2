/*
 * Each pixel of the result is carried back through the inverse of the transform to the source
 * pixel it shows, so enlarging leaves no holes. The constructor works out the determinant once,
 * and projectedPointForModelPoint() uses it for every pixel. A singular transform yields NaN
 * positions, which fail the bounds test and come out transparent.
 */
#include "kits/geometry/perspective/pixel_mapper.h"

namespace lumora {

namespace {

// A position that belongs exactly on a pixel's edge must not slip into the pixel before it by a rounding.
constexpr double kEdgeTolerance = 0.001;

// The third component of (x, y, 1) times the adjugate of the 3 x 3 matrix. At (m41, m42) it equals
// the determinant expanded along the last row, which is how the constructor uses it.
double weightAt(const Transform3D& t, double x, double y)
{
    return double(t.m11) * t.m22 - double(t.m12) * t.m21 + t.m24 * (t.m12 * x - t.m11 * y)
        + t.m14 * (t.m21 * y - t.m22 * x);
}

} // namespace

HXKTransformPixelMapper::HXKTransformPixelMapper(const Transform3D& transform)
    : m_transform(transform)
    , m_determinant(weightAt(transform, transform.m41, transform.m42))
{
}

Point HXKTransformPixelMapper::projectedPointForModelPoint(Point point) const
{
    // The point times the inverse of the 3 x 3 matrix, written out by cofactors.
    const Transform3D& t = m_transform;
    const double px = point.x, py = point.y;
    const double across = py * t.m41 - px * t.m42;
    // The determinant cancels out of x / weight, but dividing by it turns the result into NaN when
    // it is 0.
    const double x = (t.m21 * (t.m42 - py) - t.m22 * (t.m41 - px) + t.m24 * across) / m_determinant;
    const double y = (t.m12 * (t.m41 - px) - t.m11 * (t.m42 - py) - t.m14 * across) / m_determinant;
    const double weight = weightAt(t, px, py) / m_determinant;
    return {float(x / weight), float(y / weight)};
}

QImage HXKTransformPixelMapper::createMappedImageFrom(const QImage& image, double scale) const
{
    // The loop reads and writes whole QRgb values, which needs a format of 32 bits per pixel.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), source.format());
    const int width = result.width(), height = result.height();
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < width; ++column) {
            const Point from = projectedPointForModelPoint(
                {float((column - width / 2.0) / scale), float((row - height / 2.0) / scale)});
            // A computed 6.9999 becomes 7.0009 and takes pixel 7 rather than 6.
            const double x = from.x * scale + kEdgeTolerance;
            const double y = from.y * scale + kEdgeTolerance;
            const bool isInside = x >= 0 && x < width && y >= 0 && y < height;
            // A new QImage is not cleared, so pixels outside need their 0 written. The test comes
            // before the casts, as converting NaN or a huge value to int is undefined.
            pixels[column] = isInside ? reinterpret_cast<const QRgb*>(source.constScanLine(int(y)))[int(x)] : 0;
        }
    }
    return result;
}

} // namespace lumora
