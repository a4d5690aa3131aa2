/*
 * Moves a grid of pages by setting its offset and checks two results: which axis a diagonal move
 * keeps, and how much loading the measured speed permits for a page at a given distance.
 */
#include "screens/reader/paging/axis_locking_scroll_view.h"

#include "platform/base/clock.h"
#include "screens/reader/paging/live_pages.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

std::shared_ptr<QELScrollView> pagedGrid()
{
    auto view = make<QELScrollView>(Rect{0, 0, 768, 1024});
    view->setPagingEnabled(true);
    view->setContentSize({7680, 4096});
    return view;
}

TEST(AxisLockingScrollViewTest, ChangesAxisOnlyOnAPageEdge)
{
    // On an edge both ways the longer movement wins: 132 across beats 76 down, and a tie of 2 and
    // 2 goes down. Off an edge the axis is fixed, so from y 300 even 232 across is dropped.
    const struct {
        Point from, target, reached;
    } cases[] = {
        {{768, 1024}, {900, 1100}, {900, 1024}},
        {{768, 1024}, {800, 1100}, {768, 1100}},
        {{768, 300}, {1000, 400}, {768, 400}},
        {{900, 1024}, {910, 1500}, {910, 1024}},
        {{768, 1024}, {770, 1022}, {768, 1022}},
    };
    const auto view = pagedGrid();
    for (const auto& [from, target, reached] : cases) {
        view->setContentSizeAndOffset(view->contentSize(), from);
        view->setContentOffset(target);
        EXPECT_EQ(view->contentOffset(), reached) << "from " << from << " to " << target;
    }
}

TEST(AxisLockingScrollViewTest, FastMovementKeepsPagesFromRendering)
{
    ManualClock clock;
    const auto view = pagedGrid();
    const auto allowanceAfter = [&](float step, float distance) {
        // Speed needs time to pass: a step of 300 means 300 points in a millisecond.
        clock.advance(0.001);
        view->setContentOffset(view->contentOffset() + Point{step, 0});
        return loadAllowanceFor(view->velocity(), distance);
    };
    EXPECT_EQ(allowanceAfter(10, 3.4f), LoadAllowance::Render);
    EXPECT_EQ(allowanceAfter(300, 3.5f), LoadAllowance::Near);
    EXPECT_EQ(allowanceAfter(500, 0), LoadAllowance::Near);
    EXPECT_EQ(allowanceAfter(1000, 2.4f), LoadAllowance::Distant);
    // Backward movement counts by its size, and at this speed the limit lies between 2.4 and 2.5
    // pages.
    EXPECT_EQ(allowanceAfter(-1000, 2.5f), LoadAllowance::Nothing);
    EXPECT_EQ(view->direction(), QELScrollDirection::HorizontalBackward);
}

} // namespace
} // namespace lumora
