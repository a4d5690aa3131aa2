/*
 * Builds the transform and shade of one page for the cube effect, in two steps. A place method
 * first overwrites the transform in m_info with the page's place in its column; a face method then
 * returns a copy with the column's turn added, so m_info stays as it was. One place method has to
 * run first, since without it the page's top edge would be left at the viewport's middle.
 */
#include "screens/reader/run/cube_placement.h"

#include "kits/animation/remapping.h"
#include "kits/geometry/functions.h"

#include <cmath>

namespace lumora {
namespace {

constexpr float kCoverDepth = 600;
constexpr float kCoverShade = 0.6f;
constexpr float kOverscrollDegrees = 100;
constexpr float kArrivalDegrees = 50;
constexpr float kFaceDegrees = 60;

// Where the far end of an edge lies once the edge has swung by that angle.
Point swungEnd(float length, float radians) { return {length * std::cos(radians), length * std::sin(radians)}; }

Transform3D turn(float radians) { return Transform3D::rotation(radians, 0, 1, 0); }

} // namespace

Transform3D tilt(float degrees) { return Transform3D::rotation(HXKDegreesToRadians(degrees), 1, 0, 0); }

// The page's corner starts at the middle of the viewport, where the perspective is centred. The steps bring it back.
CubePlacement::CubePlacement(const QELPageRunObject& page, const PageRunViewport& viewport)
    : m_subpage(page.subpage)
    , m_lastSubpage(page.numberOfSubpagesInArticle - 1)
    , m_size(viewport.size)
    , m_verticalOffset(viewport.verticalOffsetForArticle(page.article))
    , m_left(float(page.article) * viewport.size.width - viewport.offset.x)
    , m_info{.position = Rect::ofSize(viewport.size).center(), .anchorPoint = {}}
{
}

void CubePlacement::placeCover()
{
    using TQRemappingFunctions::remapClampValue;
    const float height = m_size.height;
    const float progress = std::min(m_verticalOffset / height, 1.f);
    const float bottomProgress = remapClampValue(progress, 0.2f, 1, 0, 1);
    const float topZ = -kCoverDepth * remapClampValue(progress, 0, 0.6f, 0, 1);
    const float bottomZ = -kCoverDepth * bottomProgress;

    // The shade ends at 0.6 and so stays below 1, from where on none is drawn.
    m_info.layerTransparency = kCoverShade * bottomProgress;
    if (progress <= 0) {
        m_info.transform = tilt(-kOverscrollDegrees * progress) * Transform3D::translation(0, -height / 2, topZ);
        return;
    }
    // The depths differ most at progress 0.6, 600 against 300, so asin needs a height of at least
    // 300. At progress 1 both are 600 and the page is flat again.
    const float angle = std::asin((topZ - bottomZ) / height);
    const Point end = swungEnd(height, angle);
    m_info.transform = Transform3D::rotation(angle, 1, 0, 0)
        * Transform3D::translation(0, -height / 2 - (end.x - height), topZ - end.y);
}

void CubePlacement::placeSubpage()
{
    const float height = m_size.height;
    // At height 800, subpage 1 and offset 600, the page is still 200 below its place and tilts by
    // a quarter of 50 degrees.
    const float below = float(m_subpage) * height - m_verticalOffset;
    m_info.transform = tilt(-kArrivalDegrees * std::clamp(below / height, 0.f, 1.f))
        * Transform3D::translation(0, below - height / 2);
}

// The offset only tilts the page here and doesn't move it. A row equal to the last subpage fills
// the viewport.
void CubePlacement::placeSubpagePulledPastEnd(int row)
{
    const float height = m_size.height;
    const float pull = m_verticalOffset / height - float(m_lastSubpage);
    m_info.transform = tilt(-kOverscrollDegrees * pull)
        * Transform3D::translation(0, float(row - m_lastSubpage) * height - height / 2);
}

QELPagePositionInfo CubePlacement::asComingFace() const
{
    const float angle = HXKDegreesToRadians(kFaceDegrees * std::clamp(m_left / m_size.width, 0.f, 1.f));
    return followedBy(turn(angle) * Transform3D::translation(m_left - m_size.width / 2, 0));
}

QELPagePositionInfo CubePlacement::asLeavingFace() const
{
    const float width = m_size.width;
    const float angle = HXKDegreesToRadians(kFaceDegrees * std::clamp(-m_left / width, 0.f, 1.f));
    const Point end = swungEnd(width, angle);
    // The shift makes up for the width lost by turning. At width 400 and m_left -200 the angle is
    // 30 degrees and end.x about 346, so the right edge lands on the middle, where the next
    // column's left edge is.
    return followedBy(turn(-angle) * Transform3D::translation(m_left - width / 2 - (end.x - width), 0, -end.y));
}

QELPagePositionInfo CubePlacement::followedBy(const Transform3D& step) const
{
    QELPagePositionInfo info = m_info;
    info.transform = info.transform * step;
    return info;
}

} // namespace lumora
