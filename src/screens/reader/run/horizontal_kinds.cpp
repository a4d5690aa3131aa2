/*
 * Lays the run out as one row, a viewport width for each page, so that offset.x divided by the
 * width is a fractional page number. The base class derives the content size, the current page and
 * the pages to keep from that number, and the other kinds replace only the placement. Placements
 * are relative to the viewport, because the pages' container follows it. The viewport's width must
 * not be 0.
 */
#include "screens/reader/run/horizontal_kinds.h"

#include "screens/reader/run/cube_placement.h"

#include <cmath>

namespace lumora {
namespace {

float offsetInPages(const PageRunViewport& viewport) { return viewport.offset.x / viewport.size.width; }

// 1 when the offset is on the page, and down to 0 one page away on either side.
float openness(const QELPageRunObject& page, float x) { return std::max(0.f, 1 - std::abs(float(page.page) - x)); }

// Both measures are in page widths.
QELPagePositionInfo folded(float left, float width, Size pageSize)
{
    return {.position = {left * pageSize.width, 0}, .anchorPoint = {}, .foldWidth = width * pageSize.width};
}

} // namespace

Size QELPageRunObjectHorizontal::contentSize(const QELPageRunTable& table, int, Size pageSize) const
{
    return {pageSize.width * float(table.numberOfPages()), pageSize.height};
}

const QELPageRunObject& QELPageRunObjectHorizontal::pageRunObjectForPoint(
    Point point, const PageRunViewport& viewport, const QELPageRunTable& table) const
{
    // Rounds to the nearest page, with a half going to the later one: 1.5 gives page 2. An offset
    // pulled beyond either end gives the first or last page.
    return table.pageRunObjectConstrainedToBounds(int(std::lround(point.x / viewport.size.width)));
}

std::vector<QELPageRunObject> QELPageRunObjectHorizontal::importantObjects(
    const PageRunViewport& viewport, int limit, const QELPageRunTable& table) const
{
    const int middle = pageRunObjectForPoint(viewport.offset, viewport, table).page;
    // The loop below ends only because it never asks for more pages than the run has. A limit of 0
    // gives an empty list.
    const int count = std::min(limit, table.numberOfPages());
    std::vector<QELPageRunObject> pages;
    // The steps are 0, 1, -1, 2, -2 and so on.
    for (int step = 0; std::ssize(pages) < count; step = step > 0 ? -step : 1 - step) {
        // Steps that leave the run are skipped, so near an end the other side fills the list: from
        // page 0 with a limit of 3 come pages 0, 1 and 2.
        if (const int index = middle + step; index >= 0 && index < table.numberOfPages())
            pages.push_back(table.objects()[index]);
    }
    return pages;
}

QELPagePositionInfo QELPageRunObjectHorizontal::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    return {.position = {wantedScrollOffset(page, viewport.size).x - viewport.offset.x, 0}, .anchorPoint = {}};
}

Point QELPageRunObjectHorizontal::wantedScrollOffset(const QELPageRunObject& page, Size pageSize) const
{
    return {float(page.page) * pageSize.width, 0};
}

Size QELPageRunObjectHorizontal::scrollDistance(const QELPageRunObject& page, const PageRunViewport& viewport) const
{
    return {std::abs(viewport.offset.x - wantedScrollOffset(page, viewport.size).x) / viewport.size.width, 0};
}

QELPagePositionInfo QELPageRunObjectHorizontalFoldAllPages::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    // At x = 1.25, page 1 lies at 0 with width 0.75 and page 2 at 0.75 with width 0.25, so the two
    // always share an edge. Page 3 waits at the right edge with width 0.
    const float x = offsetInPages(viewport);
    return folded(std::clamp(float(page.page) - x, 0.f, 1.f), openness(page, x), viewport.size);
}

// Places are counted in articles, since an article never takes up more than one page width.
QELPagePositionInfo QELPageRunObjectHorizontalFoldSubpages::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable& table) const
{
    const float x = offsetInPages(viewport);
    const float width = page.isCover() ? 1 : openness(page, x);
    // Pulled before the start, x is negative: page 0 is still the leftmost and progress is
    // negative, which slides the cover to the right.
    const QELPageRunObject& leftmost = table.pageRunObjectConstrainedToBounds(int(x));
    const float progress = x - float(leftmost.page);
    const auto articlesAhead = float(page.article - leftmost.article);

    if (page.page > leftmost.page) {
        // Pages ahead are placed by their right edge, which moves only while the leftmost page is
        // the last of its article. Until then the next article waits outside, and the subpages
        // unfold over the cover's place.
        const float right = articlesAhead + 1 - (leftmost.isLastOfArticle() ? progress : 0);
        return folded(right - width, width, viewport.size);
    }
    // With articles of two pages and x = 0.25, cover 0 slides to -0.25 and page 1 fills the gap
    // from 0.75 to 1. At x = 1.25, page 1 folds at 0 to 0.75 and cover 2 follows at 0.75.
    const float left = articlesAhead - (page.isCover() ? 1 : 0) + (leftmost.isCover() ? 1 - progress : 0);
    return folded(left, width, viewport.size);
}

QELPagePositionInfo QELPageRunObjectHorizontalKindGoblin::position(
    const QELPageRunObject& page, const PageRunViewport& viewport, const QELPageRunTable&) const
{
    // From the start of the drag to one width further, both ends included, the columns turn as
    // coming faces; elsewhere as leaving ones. With a start of 800 and a width of 400, that is 800
    // to 1200.
    const float start = viewport.scrollStartOffset.x;
    const bool isOutsideDrag = viewport.offset.x > start + viewport.size.width || viewport.offset.x < start;

    CubePlacement cube(page, viewport);
    if (page.isCover())
        cube.placeCover();
    else if (isOutsideDrag)
        cube.placeSubpagePulledPastEnd(page.subpage + 1);
    else
        cube.placeSubpage();
    return isOutsideDrag ? cube.asLeavingFace() : cube.asComingFace();
}

} // namespace lumora
