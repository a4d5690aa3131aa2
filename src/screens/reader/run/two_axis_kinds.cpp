/*
 * Turns a scroll position into the place, tilt, depth and shade of pages in a grid whose columns
 * are articles. Two signed fractions drive the effects: columnsPassed() from the shared horizontal
 * offset and rowsPassed() from the offset of the page's own column. The base class lays pages out
 * flat and answers questions about content size and scroll targets, while the kinds with effects
 * replace position(): they place the page by its row first and then let the column's movement
 * alter the result. The methods keep no state between calls.
 */
#include "screens/reader/run/two_axis_kinds.h"

#include "kits/animation/remapping.h"
#include "kits/geometry/functions.h"
#include "screens/reader/run/cube_placement.h"

#include <cmath>
#include <numbers>

namespace lumora {

using namespace TQRemappingFunctions;

namespace {

constexpr float kColumnDepth = 1500;
constexpr float kColumnShade = 0.5f;
constexpr float kFanCoverDegrees = 50;
constexpr float kFanCoverDepth = 1000;
constexpr float kFanSubpageDepth = 800;
// How much further an article's last page may be pulled.
constexpr float kFanLastPageSlack = 200;

float unit(float value) { return std::clamp(value, 0.f, 1.f); }
Transform3D sink(float depth) { return Transform3D::translation(0, 0, -depth); }

// How many page widths the viewport has moved beyond the page's column; negative while the column is yet to come.
float columnsPassed(const QELPageRunObject& page, const PageRunViewport& viewport)
{
    return (viewport.offset.x - float(page.article) * viewport.size.width) / viewport.size.width;
}

// The same for the page within its column.
float rowsPassed(const QELPageRunObject& page, const PageRunViewport& viewport)
{
    return viewport.verticalOffsetForArticle(page.article) / viewport.size.height - float(page.subpage);
}

// Held by the middle of its bottom edge, whatever its row.
QELPagePositionInfo standing(const QELPageRunObject& page, const PageRunViewport& viewport)
{
    // Pages of one column share this spot, and the transforms that callers set move them apart.
    // With pages 400 wide and offset.x at 600, column 2 has its middle at 800 - 600 + 200 = 400.
    const Size size = viewport.size;
    return {.position = {float(page.article) * size.width - viewport.offset.x + size.width / 2, size.height},
        .anchorPoint = {0.5f, 1}};
}

// Holds a column back by `lag` half widths, which also darkens it, and sinks it by a share of the full depth.
void recede(QELPagePositionInfo& info, float lag, float depthShare, Size pageSize)
{
    info.transform = info.transform * Transform3D::translation(pageSize.width / 2 * lag, 0, -kColumnDepth * depthShare);
    // The shift has a sign but the shade must not. It is assigned rather than added, so it
    // replaces a shade that the caller has set for the row.
    info.layerTransparency = kColumnShade * std::abs(lag);
}

void recedeToTheLeft(QELPagePositionInfo& info, const QELPageRunObject& page, const PageRunViewport& viewport)
{
    // Half a page past a column 400 wide, the scroll has carried it 200 to the left and recede()
    // gives 100 back, so it trails at half speed. Columns further right get 0 and are neither
    // shifted nor darkened.
    const float away = unit(columnsPassed(page, viewport));
    recede(info, away, easeWithBezierCurveIn(away), viewport.size);
}

} // namespace

Point QELPageRunObjectMath::deltaForSpiralInDirection(QELScrollDirection direction, int step)
{
    using enum QELScrollDirection;
    if (step < 1)
        return {};
    const bool isHorizontal = qelDirectionIsHorizontal(direction);
    // The phase turns the walk so that step 1 points along the movement; later steps go round by
    // quarter turns. VerticalForward gives (0, -1), (1, 0), (0, 1), (-1, 0) and then (0, -2).
    const int phase = direction == VerticalBackward ? 1
        : direction == VerticalForward              ? -1
        : direction == HorizontalBackward           ? -2
                                                    : 0;
    const double angle = (step + phase) * std::numbers::pi / 2;
    // The reach grows by one after four steps, when both axes have been tried both ways.
    // Horizontal movement uses x at odd steps and y at even ones, hence the different starting
    // points. At step 1, (1 - 2) / 4 truncates to 0, so reachY is still 1.
    const int reachX = (step - (isHorizontal ? 0 : 1)) / 4 + 1;
    const int reachY = (step - (isHorizontal ? 2 : 1)) / 4 + 1;
    // Rounding removes the tiny remainders that sin and cos leave at quarter turns, so a delta is
    // a whole number of pages.
    return {float(std::round(std::sin(angle)) * reachX), float(std::round(-std::cos(angle)) * reachY)};
}

Size QELPageRunObjectTwoAxis::contentSize(const QELPageRunTable& table, int article, Size pageSize) const
{
    const int rows = table.pageRunObjectConstrainedToBounds(article, 0).numberOfSubpagesInArticle;
    return {pageSize.width * float(table.numberOfArticles()), pageSize.height * float(rows)};
}

const QELPageRunObject& QELPageRunObjectTwoAxis::pageRunObjectForPoint(
    Point point, const PageRunViewport& viewport, const QELPageRunTable& table) const
{
    // Rounds to the nearest column: with pages 400 wide, x = 590 gives 1 and x = 610 gives 2.
    // std::clamp needs a table with at least one article.
    const int article = std::clamp(int(std::lround(point.x / viewport.size.width)), 0, table.numberOfArticles() - 1);
    const float y = viewport.offset.y - point.y + viewport.verticalOffsetForArticle(article);
    return table.pageRunObjectConstrainedToBounds(article, int(std::lround(y / viewport.size.height)));
}

std::vector<QELPageRunObject> QELPageRunObjectTwoAxis::importantObjects(
    const PageRunViewport& viewport, int limit, const QELPageRunTable& table) const
{
    // One page is added per step without a check for repeats: a step that leads outside the grid
    // is brought back to a page inside, which may be listed already.
    std::vector<QELPageRunObject> pages;
    for (int step = 0; step < limit; ++step) {
        const Point delta
            = qelConstrainPointToAxis(QELPageRunObjectMath::deltaForSpiralInDirection(viewport.direction, step),
                qelAxisFromDirection(viewport.direction));
        const Point point = viewport.offset + Point{viewport.size.width * delta.x, -viewport.size.height * delta.y};
        pages.push_back(pageRunObjectForPoint(point, viewport, table));
    }
    return pages;
}

QELPagePositionInfo QELPageRunObjectTwoAxis::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    const Point columnOffset{viewport.offset.x, viewport.verticalOffsetForArticle(page.article)};
    return {.position = wantedScrollOffset(page, viewport.size) - columnOffset, .anchorPoint = {}};
}

Point QELPageRunObjectTwoAxis::wantedScrollOffset(const QELPageRunObject& page, Size pageSize) const
{
    return {float(page.article) * pageSize.width, float(page.subpage) * pageSize.height};
}

Size QELPageRunObjectTwoAxis::scrollDistance(const QELPageRunObject& page, const PageRunViewport& viewport) const
{
    return {std::abs(columnsPassed(page, viewport)), std::abs(rowsPassed(page, viewport))};
}

// Only a page's column decides its shade.
QELPagePositionInfo QELPageRunObjectTwoAxisPlovexCards::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    QELPagePositionInfo info = standing(page, viewport);
    const float passed = rowsPassed(page, viewport);
    if (!page.isCover()) {
        // `passed` counts in page heights, so the slack is divided by the height: at 800 it is
        // 0.25, and the last page may tilt to 112.5 degrees instead of 90.
        const float slack = page.isLastOfArticle() ? kFanLastPageSlack / viewport.size.height : 0;
        info.transform = sink(kFanSubpageDepth * unit(passed)) * tilt(90 * std::clamp(passed, -1.f, 1 + slack));
        // The input reaches 0.03 at a `passed` of -0.94 and 0.1 at -0.8, so the page fades in
        // while it is still steeply tilted, between about -85 and -72 degrees.
        info.alpha = remapClampValue(unit((passed + 1) / 2), 0.03f, 0.1f, 0, 1);
    } else if (passed > 0) {
        const float eased = easeWithBezierCurveOut(unit(passed));
        info.transform = tilt(kFanCoverDegrees * eased) * sink(kFanCoverDepth * eased);
    } else {
        info.transform = tilt(90 * passed);
    }
    recedeToTheLeft(info, page, viewport);
    return info;
}

QELPagePositionInfo QELPageRunObjectTwoAxisFlippingCards::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    QELPagePositionInfo info = standing(page, viewport);
    const float passed = rowsPassed(page, viewport);
    // unit() also keeps std::acos within its domain: a page yet to come has a negative `passed`,
    // and 1 - passed would exceed 1 and give NaN. At 0.5 the tilt is 60 degrees.
    if (!page.isCover()) {
        // The page tips just enough for its top edge to stay at the top of the viewport.
        const float degrees = HXKRadiansToDegrees(std::acos(1 - unit(passed)));
        // Here `passed` stays unclamped, so a page yet to come waits below the viewport and slides
        // up over the one before it.
        info.transform = tilt(degrees) * Transform3D::translation(0, -passed * viewport.size.height);
        info.layerTransparency = kColumnShade * easeWithBezierCurveIn(unit(degrees / 90));
    } else if (passed > 0) {
        info.transform = sink(viewport.size.height * unit(passed));
        info.layerTransparency = kColumnShade * unit(passed);
    } else {
        info.transform = tilt(90 * passed);
    }

    if (viewport.offset.x < viewport.scrollStartOffset.x) {
        recedeToTheLeft(info, page, viewport);
    } else if (viewport.offset.x > viewport.scrollStartOffset.x) {
        // As the next column comes in, `arrived` runs from 0 to 1. A quarter of a page before the
        // end it is 0.75: the page is held an eighth of a width to the left, with a shade of
        // 0.125.
        const float arrived = unit(columnsPassed(page, viewport) + 1);
        recede(info, arrived - 1, 1 - easeWithBezierCurveOut(arrived), viewport.size);
    }
    return info;
}

QELPagePositionInfo QELPageRunObjectTwoAxisKindGoblin::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    // The cover is tested first, because in an article of one page this offset is 0 and the second
    // test would hold as well.
    const float lastRowOffset = viewport.size.height * float(page.numberOfSubpagesInArticle - 1);
    CubePlacement cube(page, viewport);
    if (page.isCover())
        cube.placeCover();
    else if (viewport.verticalOffsetForArticle(page.article) >= lastRowOffset)
        cube.placeSubpagePulledPastEnd(page.subpage);
    else
        cube.placeSubpage();
    // A settled column has passed by exactly 0 and counts as a coming face.
    return columnsPassed(page, viewport) > 0 ? cube.asLeavingFace() : cube.asComingFace();
}

} // namespace lumora
