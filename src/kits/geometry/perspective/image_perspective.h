// Warps pictures, and flattens what a photograph shows in perspective, such as a page. Safe on any thread.
//
// Everything is in the picture's points, and results keep its scale. This is far too slow for every frame.
#pragma once

#include "kits/geometry/quad.h"
#include "platform/graphics/image.h"

namespace lumora {

// A picture of the same size. The anchor is in unit coordinates.
Image imageWithTransform(const Image&, const Transform3D&, Point anchorPoint);

// Null when the rectangle misses the picture.
Image imageByCroppingToRect(const Image&, const Rect&);
// The quadrilateral's content as an upright rectangle, of which no more is kept than the picture's own size.
Image imageByCroppingToQuad(const Image&, const HXKQuad&, Size destinationSize);
// The same at the rectangle's true proportions, as large as fits the picture. Null when they cannot be told.
Image imageWithPerspectiveCorrectionFromQuad(const Image&, const HXKQuad&);

// The width over the height of the rectangle that a camera aimed at the picture's centre saw as `quad`. It is NaN
// without perspective to go by, as for a parallelogram, and for a shape that no rectangle can have.
float aspectRatioForQuad(const Image&, const HXKQuad& quad);

// Carries each corner of `from` onto the same corner of `to`, or as near as a degenerate quadrilateral allows.
Transform3D generatePerspectiveTransformMatrix(const HXKQuad& from, const HXKQuad& to);

} // namespace lumora
