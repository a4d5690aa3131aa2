/*
 * Computes frames and picks versions, keeping no state between calls. frameForPosition fits the
 * image into the viewport, scales it for the zoom and then places it along each axis separately.
 * The image's sides must not be 0 and z must stay below 100, which TQKenBurnsImageView::canMove
 * checks beforehand.
 */
#include "screens/gallery/ken_burns/image_view_helper.h"

#include "kits/geometry/functions.h"
#include "platform/base/device.h"

#include <algorithm>
#include <cmath>

namespace lumora::TQImageViewHelper {

float scaleFactorForZValue(float z) { return float(1 / (z / -100.0 + 1)); }

Size conformedSizeOfImage(Size image, Size bounds)
{
    // An image of 1024 by 768 is relatively wider than bounds of 320 by 480, so it becomes 320 by
    // 240.
    if (aspect(image) < aspect(bounds))
        return {bounds.height * aspect(image), bounds.height};
    return {bounds.width, bounds.width / aspect(image)};
}

float widthForImageWithSize(Size size, const TQPointObject& point)
{
    return size.width * scaleFactorForZValue(point.z);
}

float calcDeltaForPoint(float pointValue, float halfImage, float halfViewPort)
{
    // An image 600 long in a viewport of 400 has a slack of 300 - 200 = 100. A point at 20 asks
    // for 300 * -0.4 = -120, which is held at -100, and the origin becomes 200 - 300 + 100 = 0.
    const float slack = halfImage - halfViewPort;
    return slack < 0 ? 0 : HXKClamp(halfImage * (pointValue / -50), -slack, slack);
}

float calcOriginForImage(float imageLength, float pointValue, float viewPortLength)
{
    return viewPortLength / 2 - imageLength / 2 - calcDeltaForPoint(pointValue, imageLength / 2, viewPortLength / 2);
}

Rect getBestFrameForSize(Size size, const TQPointObject& point, Size viewPort)
{
    return Rect::at({calcOriginForImage(size.width, point.x, viewPort.width),
                        calcOriginForImage(size.height, point.y, viewPort.height)},
        size);
}

Rect frameForPosition(const TQPointObject& point, Size imageAspect, Size viewPort)
{
    return getBestFrameForSize(
        conformedSizeOfImage(imageAspect, viewPort) * scaleFactorForZValue(point.z), point, viewPort);
}

const TQImageUrlObject* imageURLForSize(Size size, const std::vector<TQImageUrlObject>& versions, float screenScale)
{
    // For a width of 300 at scale 2 the target is 600, so of 320, 640 and 1024 the second wins.
    // The result points into the caller's list.
    const auto distance = [target = size.width * screenScale](
                              const TQImageUrlObject& version) { return std::abs(std::trunc(target - version.width)); };
    return versions.empty() ? nullptr : &*std::ranges::min_element(versions, {}, distance);
}

const TQImageUrlObject* imageURLForSizeDiscardRetina(
    Size size, const std::vector<TQImageUrlObject>& versions, bool discardRetina)
{
    return imageURLForSize(size, versions, discardRetina ? 1 : Device::screenScale());
}

} // namespace lumora::TQImageViewHelper
