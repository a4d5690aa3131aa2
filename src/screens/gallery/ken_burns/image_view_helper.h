// The arithmetic of the Ken Burns view: where a point puts the picture, and which version suits a size.
#pragma once

#include "screens/gallery/ken_burns/image_object.h"

namespace lumora {

namespace TQImageViewHelper {

float scaleFactorForZValue(float z);
inline float aspect(Size size) { return size.width / size.height; }
// The largest size with the image's proportions that fits the bounds.
Size conformedSizeOfImage(Size image, Size bounds);
float widthForImageWithSize(Size, const TQPointObject&);

// Along one axis: how far the image is moved back from the middle, and where its edge then lies. An image that is
// shorter than the viewport stays in the middle, and a longer one never uncovers it.
float calcDeltaForPoint(float pointValue, float halfImage, float halfViewPort);
float calcOriginForImage(float imageLength, float pointValue, float viewPortLength);

Rect getBestFrameForSize(Size, const TQPointObject&, Size viewPort);
Rect frameForPosition(const TQPointObject&, Size imageAspect, Size viewPort);

// The version nearest in width, to a whole pixel; the earlier of two equals. Null for an empty list.
const TQImageUrlObject* imageURLForSize(Size, const std::vector<TQImageUrlObject>&, float screenScale);
// At the screen's scale, or at 1.
const TQImageUrlObject* imageURLForSizeDiscardRetina(Size, const std::vector<TQImageUrlObject>&, bool discardRetina);

} // namespace TQImageViewHelper

// How far an image sticks out of a clipping area at the origin, on each side.
namespace TQImageRectHelper {

constexpr float leftSidePixels(const Rect& image) { return std::max(0.f, -image.x); }
constexpr float topSidePixels(const Rect& image) { return std::max(0.f, -image.y); }

constexpr float rightSidePixelsForImageRect(const Rect& image, Size clipping)
{
    return std::max(0.f, image.maxX() - clipping.width);
}

constexpr float bottomSidePixelsForImageRect(const Rect& image, Size clipping)
{
    return std::max(0.f, image.maxY() - clipping.height);
}

} // namespace TQImageRectHelper

} // namespace lumora
