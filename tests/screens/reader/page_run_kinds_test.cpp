/*
 * Checks the geometry of the page run kinds without showing a window. A test describes a scroll
 * position in whole pages with at(), asks a kind for a page's position, and uses place() to work
 * out where a point of that page lands in the container. The same run of twelve pages serves all
 * tests, so the page numbers in them can be read as article times three plus subpage.
 */
#include "sample_issues.h"

#include "kits/geometry/functions.h"
#include "screens/reader/run/horizontal_kinds.h"
#include "screens/reader/run/two_axis_kinds.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr float W = 1024;
constexpr float H = 768;

class PageRunKindsTest : public testing::Test {
protected:
    // The offsets are in pages, and every column is scrolled equally far.
    static PageRunViewport at(float x, float y = 0, QELScrollDirection direction = {})
    {
        // The start offset is the column at or to the left of x, so at(0.5f) describes a movement
        // that began in column 0 and goes right. A test that needs the opposite direction
        // overwrites scrollStartOffset. The vertical offset ignores which article is asked about.
        return {.offset = {x * W, y * H},
            .scrollStartOffset = {std::floor(x) * W, 0},
            .size = {W, H},
            .direction = direction,
            .verticalOffsetForArticle = [y](int) { return y * H; }};
    }

    // Where a point of the page, given from 0 to 1, lands in the container.
    HXKVector3D place(const QELPageRunKind& kind, int page, const PageRunViewport& viewport, Point unit) const
    {
        // The point is measured from the anchor, because the transform works around it, and is
        // then moved to the page's position. With an anchor of (0.5, 0.5), no rotation and a
        // position of (512, 384), the corner {0, 0} becomes (-512, -384) and lands at (0, 0).
        const QELPagePositionInfo info = kind.position(run.objects()[page], viewport, run);
        const Point local = unit - info.anchorPoint;
        return HXKVector3DApplyTransform(
            {local.x * W, local.y * H, 0}, info.transform * Transform3D::translation(info.position.x, info.position.y));
    }

    std::vector<int> important(const QELPageRunKind& kind, const PageRunViewport& viewport, int limit) const
    {
        std::vector<int> pages;
        for (const QELPageRunObject& page : kind.importantObjects(viewport, limit, run))
            pages.push_back(page.page);
        return pages;
    }

    // Four articles of three pages each: article 1 has pages 3 to 5 and article 2 has pages 6 to
    // 8. None is paid, so none is cut down to a single page.
    const QELPageRunTable run = sampleRun({sampleArticles(4, 3)});
};

MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    // Half a unit of distance in space absorbs the rounding of the rotations.
    return HXKVector3DLength(HXKVector3DSubtract(arg, {float(x), float(y), float(z)})) < 0.5f;
}

TEST_F(PageRunKindsTest, EveryPageFillsTheViewportAtItsOwnOffset)
{
    // The first three kinds lay all pages out in one row; the others give each article a column.
    const PageRunKindPtr kinds[] = {std::make_shared<QELPageRunObjectHorizontalNoFx>(),
        std::make_shared<QELPageRunObjectHorizontalFoldAllPages>(),
        std::make_shared<QELPageRunObjectHorizontalFoldSubpages>(), std::make_shared<QELPageRunObjectTwoAxisNoFx>(),
        std::make_shared<QELPageRunObjectTwoAxisPlovexCards>(),
        std::make_shared<QELPageRunObjectTwoAxisFlippingCards>(),
        std::make_shared<QELPageRunObjectTwoAxisKindGoblin>()};
    for (const PageRunKindPtr& kind : kinds) {
        for (const QELPageRunObject& page : run.objects()) {
            // The subtraction gives the kind's index in the array. It works because the loop
            // variable is a reference to the element and not a copy.
            SCOPED_TRACE(testing::Message() << "kind " << &kind - kinds << ", page " << page.page);
            // The kind itself says where a page comes to rest, and the page is then examined at
            // exactly that offset, so the same checks fit a row and a grid.
            const Point offset = kind->wantedScrollOffset(page, {W, H});
            const PageRunViewport viewport = at(offset.x / W, offset.y / H);
            EXPECT_EQ(kind->pageRunObjectForPoint(offset, viewport, run).page, page.page);
            // Two opposite corners at depth zero show that the page is neither shifted, scaled nor
            // tilted.
            EXPECT_THAT(place(*kind, page.page, viewport, {0, 0}), IsAt(0, 0, 0));
            EXPECT_THAT(place(*kind, page.page, viewport, {1, 1}), IsAt(W, H, 0));

            const QELPagePositionInfo info = kind->position(page, viewport, run);
            EXPECT_EQ(info.alpha, 1);
            EXPECT_EQ(info.layerTransparency, 0);
            // The fold width has a meaning just for kinds that use the fold effect, so it is not
            // checked for the others.
            EXPECT_TRUE(!kind->useFoldEffect() || info.foldWidth == W);
        }
    }
}

TEST_F(PageRunKindsTest, KeepsTheNearestPagesAlive)
{
    using enum QELScrollDirection;
    const QELPageRunObjectHorizontalNoFx row;
    // Before the start the list begins at page 0, and far beyond the end at page 11. Halfway
    // between 4 and 5 it begins at 5, and of two pages equally far from that one, the page ahead
    // comes first: 6 before 4.
    EXPECT_THAT(important(row, at(-0.7f), 4), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(important(row, at(4.5f), 4), ElementsAre(5, 6, 4, 7));
    EXPECT_THAT(important(row, at(99), 4), ElementsAre(11, 10, 9, 8));
    // A limit larger than the run yields each page once, without padding.
    EXPECT_EQ(important(row, at(3), 50).size(), 12u);

    const QELPageRunObjectTwoAxisNoFx grid;
    // Column 1, row 1 is page 1 * 3 + 1 = 4. Its neighbours follow: 7 to the right, 5 below, 1 to
    // the left, 3 above, and then 10, two columns away.
    EXPECT_THAT(important(grid, at(1, 1), 6), ElementsAre(4, 7, 5, 1, 3, 10));
    EXPECT_THAT(important(grid, at(1, 1, HorizontalForward), 4), ElementsAre(4, 7, 4, 1));
    EXPECT_THAT(important(grid, at(1, 1, HorizontalBackward), 4), ElementsAre(4, 1, 4, 7));
    EXPECT_THAT(important(grid, at(1, 1, VerticalForward), 4), ElementsAre(4, 3, 4, 5));
    EXPECT_THAT(important(grid, at(1, 1, VerticalBackward), 4), ElementsAre(4, 5, 4, 3));
}

TEST_F(PageRunKindsTest, FoldingPagesShareTheWidthBetweenThem)
{
    const QELPageRunObjectHorizontalFoldAllPages all;
    const QELPageRunObjectHorizontalFoldSubpages subpages;
    // Lefts and widths are fractions of the viewport. At 3.25 page 3 keeps the left 0.75 and page
    // 4 gets the remaining 0.25, while pages outside that pair have no width. With subpage
    // folding, the first page of an article keeps its full width and slides instead.
    const struct {
        const QELPageRunKind& kind;
        float x;
        int page;
        float left, width;
    } cases[] = {
        {all, 3.25f, 3, 0, 0.75f}, {all, 3.25f, 4, 0.75f, 0.25f}, {all, 3.25f, 5, 1, 0}, {all, 3.25f, 2, 0, 0},
        {subpages, 3.25f, 3, -0.25f, 1}, {subpages, 3.25f, 4, 0.75f, 0.25f}, // A first page slides out,
        {subpages, 5.25f, 5, 0, 0.75f}, {subpages, 5.25f, 6, 0.75f, 1}, // and in.
        {subpages, -1.5f, 0, 1.5f, 1}, {subpages, 12.5f, 11, 0, 0}, // Pulled far beyond either end.
    };
    for (const auto& each : cases) {
        const QELPagePositionInfo info = each.kind.position(run.objects()[each.page], at(each.x), run);
        // Exact comparison is possible because the offsets are halves and quarters and W is a
        // power of two, so no float is rounded.
        EXPECT_EQ(std::pair(info.position.x / W, info.foldWidth / W), std::pair(each.left, each.width))
            << "page " << each.page << " at " << each.x;
    }
}

TEST_F(PageRunKindsTest, TheFacesOfTheCubeMeetAtTheirEdge)
{
    const QELPageRunObjectTwoAxisKindGoblin cube;
    const PageRunViewport halfWay = at(0.5f);
    // Pages 0 and 3 are the first pages of neighbouring columns. Halfway between them, the right
    // edge of one and the left edge of the other must be the same line in the middle of the
    // viewport.
    EXPECT_THAT(place(cube, 0, halfWay, {1, 0}), IsAt(W / 2, 0, 0));
    EXPECT_THAT(place(cube, 3, halfWay, {0, 0}), IsAt(W / 2, 0, 0));
    // Each is turned by 30 degrees, away from the reader.
    EXPECT_NEAR(place(cube, 0, halfWay, {0, 0}).z, -W / 2, 0.5);
    EXPECT_NEAR(place(cube, 3, halfWay, {1, 0}).z, -W / 2, 0.5);
    // One page further down, page 0 has gone 600 units straight back instead of moving up.
    EXPECT_THAT(place(cube, 0, at(0, 1), {0, 0}), IsAt(0, 0, -600));

    const QELPageRunObjectHorizontalKindGoblin twin;
    EXPECT_THAT(place(twin, 0, at(0), {1, 1}), IsAt(W, H, 0));
    EXPECT_NEAR(place(twin, 3, halfWay, {1, 0}).z, -W / 2, 0.5);
}

TEST_F(PageRunKindsTest, AFanRecedesWithSidewaysMovementOnly)
{
    const QELPageRunObjectTwoAxisPlovexCards fan;
    // Scrolled past vertically, a card goes back by 1000 units and keeps its place.
    EXPECT_THAT(place(fan, 0, at(0, 1), {0.5f, 1}), IsAt(W / 2, H, -1000));
    // Halfway in, page 1 is tilted by 45 degrees around its bottom edge. Its top therefore lies H
    // * sin 45° = 543 above the bottom, at y = 225, and just as far towards the reader.
    EXPECT_THAT(place(fan, 1, at(0, 0.5f), {0.5f, 0}), IsAt(W / 2, H - H * std::sqrt(0.5f), H * std::sqrt(0.5f)));

    // The outgoing column moves at half speed: after half a page its centre has gone from W / 2 to
    // W / 4, and its transparency is half of 0.5. The incoming page 6 follows the scroll at full
    // speed and has its left edge at W / 2.
    EXPECT_NEAR(place(fan, 3, at(1.5f), {0.5f, 1}).x, W / 4, 0.5);
    EXPECT_EQ(fan.position(run.objects()[3], at(1.5f), run).layerTransparency, 0.25f);
    EXPECT_THAT(place(fan, 6, at(1.5f), {0, 0}), IsAt(W / 2, 0, 0));
}

TEST_F(PageRunKindsTest, FlippingCardsUncoverAColumnThatLiesFurtherAway)
{
    const QELPageRunObjectTwoAxisFlippingCards cards;
    // The movement starts in column 0, so page 0 stays in the plane of the screen and the column
    // being uncovered lies behind it.
    PageRunViewport viewport = at(0.5f);
    EXPECT_THAT(place(cards, 0, viewport, {1, 0}), IsAt(W / 2, 0, 0));
    EXPECT_LT(place(cards, 3, viewport, {0, 0}).z, -10);

    // At the same offset but coming from column 1, the roles are exchanged: which card lies in
    // front depends on where the scroll began.
    viewport.scrollStartOffset = {W, 0};
    EXPECT_LT(place(cards, 0, viewport, {1, 0}).z, -10);
    EXPECT_THAT(place(cards, 3, viewport, {0, 0}), IsAt(W / 2, 0, 0));

    // While page 1 leaves upwards, its bottom edge follows the scroll to H / 2 but its top edge
    // stays at y = 0, so the card tilts instead of sliding out.
    EXPECT_NEAR(place(cards, 1, at(0, 1.5f), {0, 0}).y, 0, 0.5);
    EXPECT_THAT(place(cards, 1, at(0, 1.5f), {0, 1}), IsAt(0, H / 2, 0));
}

} // namespace
} // namespace lumora
