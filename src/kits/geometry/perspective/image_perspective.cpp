/*
 * Flattening a photographed rectangle goes in three stages: its proportions are worked out from
 * the four corners, a homography is solved that carries those corners onto an upright rectangle,
 * and the picture is warped by it and cropped. imageWithPerspectiveCorrectionFromQuad() runs the
 * whole chain, and the other functions are its stages. A null image stands for failure and passes
 * on through the later stages.
 */
#include "kits/geometry/perspective/image_perspective.h"

#include "kits/geometry/perspective/pixel_mapper.h"
#include "kits/geometry/perspective/svd.h"

#include <cmath>

namespace lumora {

namespace {

constexpr size_t kCornerCount = 4;
constexpr size_t kUnknownCount = 2 * kCornerCount;

HXKVector3D homogeneous(Point point) { return {point.x, point.y, 1}; }

// The direction in space of the edge from `origin` to `end`, as the camera projects it. `other` is the origin's other
// neighbour.
HXKVector3D edgeDirection(HXKVector3D origin, HXKVector3D end, HXKVector3D other, HXKVector3D opposite)
{
    // With the origin at depth 1, the opposite corner lies at end + other - origin in space.
    // Multiplying that equation by the cross product of `opposite` and `other` leaves this depth
    // as its one unknown. An end as deep as the origin gives 1, and so an edge with z = 0.
    const float depth = HXKVector3DDotProduct(HXKVector3DCrossProduct(origin, opposite), other)
        / HXKVector3DDotProduct(HXKVector3DCrossProduct(end, opposite), other);
    return HXKVector3DSubtract({depth * end.x, depth * end.y, depth * end.z}, origin);
}

} // namespace

Image imageWithTransform(const Image& image, const Transform3D& transform, Point anchor)
{
    if (!image)
        return {};
    const auto [width, height] = image.size();
    // The first shift puts the anchor at the origin. The second takes it back and moves on to the
    // centre, from which the mapper counts. A width of 200 and an anchor of 0.5 shift by -100 and
    // 0, an anchor of 0 by 0 and -100.
    const HXKTransformPixelMapper mapper(Transform3D::translation(-anchor.x * width, -anchor.y * height) * transform
        * Transform3D::translation(width * (anchor.x - 0.5f), height * (anchor.y - 0.5f)));
    return Image(mapper.createMappedImageFrom(image.pixels(), image.scale()), image.scale());
}

Image imageByCroppingToRect(const Image& image, const Rect& rect)
{
    if (!image || !HXKQuadIsFinite(HXKQuadMakeWithRect(rect)))
        return {};
    // Copying beyond the edge of a QImage would pad the result with blank pixels, so the rectangle
    // is cut to the picture first.
    const Rect inside = rect.intersected(Rect::ofSize(image.size()));
    const QRect pixels = Rect::at(inside.origin() * image.scale(), inside.size() * image.scale()).toQt().toRect();
    return pixels.isEmpty() ? Image() : Image(image.pixels().copy(pixels), image.scale());
}

Image imageByCroppingToQuad(const Image& image, const HXKQuad& quad, Size destinationSize)
{
    const Rect destination = Rect::ofSize(destinationSize);
    const Transform3D flatten = generatePerspectiveTransformMatrix(quad, HXKQuadMakeWithRect(destination));
    return imageByCroppingToRect(imageWithTransform(image, flatten, {}), destination);
}

Image imageWithPerspectiveCorrectionFromQuad(const Image& image, const HXKQuad& quad)
{
    const float ratio = aspectRatioForQuad(image, quad);
    if (!std::isfinite(ratio) || ratio <= 0)
        return {};
    const auto [width, height] = image.size();
    // In a picture of 400 x 300, a ratio of 1 gives 300 x 300 and a ratio of 2 gives 400 x 200.
    return imageByCroppingToQuad(
        image, quad, ratio <= width / height ? Size{height * ratio, height} : Size{width, width / ratio});
}

float aspectRatioForQuad(const Image& image, const HXKQuad& quad)
{
    // Measured from the point at which the camera is aimed, its matrix is only the focal length.
    const HXKQuad seen = HXKQuadMove(quad, -image.size().width / 2, -image.size().height / 2);
    const HXKVector3D tl = homogeneous(seen.tl), tr = homogeneous(seen.tr);
    const HXKVector3D bl = homogeneous(seen.bl), br = homogeneous(seen.br);
    const HXKVector3D across = edgeDirection(tl, tr, bl, br);
    const HXKVector3D down = edgeDirection(tl, bl, tr, br);

    // The focal length is the one at which the two edges meet at a right angle.
    const double focalLength
        = std::sqrt(-(double(across.x) * down.x + double(across.y) * down.y) / (double(across.z) * down.z));
    // Both lengths are too long by the focal length, which the ratio cancels. Edges (500, 0, 0.5)
    // and (-100, 400, 0.4) give a focal length of 500, lengths of 559 and 458, and a ratio of
    // 1.22.
    const auto lengthOf = [&](HXKVector3D edge) { return std::hypot(edge.x, edge.y, edge.z * focalLength); };
    return std::isfinite(focalLength) ? float(lengthOf(across) / lengthOf(down)) : NAN;
}

Transform3D generatePerspectiveTransformMatrix(const HXKQuad& from, const HXKQuad& to)
{
    // Each corner gives two equations. They are set as columns, since the decomposition takes the transpose.
    HXKMatrix u(kUnknownCount, kUnknownCount);
    HXKMatrix targets(1, kUnknownCount);
    for (size_t i = 0; i < kCornerCount; ++i) {
        const double x = from.corners()[i].x, y = from.corners()[i].y;
        const double toX = to.corners()[i].x, toY = to.corners()[i].y;
        // The equation is toX = (ax + by + c) / (gx + hy + 1), multiplied out. A corner (10, 20)
        // that goes to (100, 50) gives (10, 20, 1, 0, 0, 0, -1000, -2000) here.
        u.setColumnAtIndex(i, {x, y, 1, 0, 0, 0, -toX * x, -toX * y});
        u.setColumnAtIndex(i + kCornerCount, {0, 0, 0, x, y, 1, -toY * x, -toY * y});
        targets.set(0, i, toX);
        targets.set(0, i + kCornerCount, toY);
    }

    HXKMatrix v;
    // This overwrites `u` with the orthonormal rows that the back substitution needs, so the two
    // calls cannot change places.
    const HXKMatrix w = jacobiSVDForMatrix(u, &v);
    HXKMatrix homography = singleValueBackSubstitution(w, u, v, targets).reshaped(3, 3).transpose();
    // The ninth entry is no unknown of the system, whose equations take it as 1.
    homography.set(2, 2, 1);
    return homography.transform3DValue();
}

} // namespace lumora
