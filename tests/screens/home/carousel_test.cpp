/*
 * Drives a carousel inside a scrolling page with taps, drags, flings and the wheel, and checks
 * where it comes to rest. The fixture fills it with 40 items and starts at item 10, so there is
 * room on both sides. Offsets count in items, and restingOffset lets the manual clock run until
 * the movement has ended. NumberedItems supplies the views and records the choices, so a test can
 * tell a tap from a drag.
 */
#include "platform/base/frame_clock.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "screens/home/views/carousel.h"
#include "support/ui/ui_driver.h"

#include <gmock/gmock.h>

namespace lumora {

namespace {

class NumberedItems final : public CarouselDataSource, public CarouselDelegate {
public:
    int numberOfItemsInCarousel(Carousel&) override { return count; }
    ViewPtr viewForItemAtIndex(Carousel&, int, ViewPtr reusable) override
    {
        // Counts only the views made anew, which shows whether the carousel hands old ones back
        // for reuse.
        viewsMade += !reusable;
        return reusable ? reusable : make<View>(Rect{0, 0, 200, 150});
    }
    void didSelectItemAtIndex(Carousel&, int index) override { chosen.push_back(index); }
    float valueForOption(Carousel&, CarouselOption option, float defaultValue) override
    {
        return option == CarouselOption::Wrap ? wraps : option == CarouselOption::Arc ? 1.57f : defaultValue;
    }

    int count = 40;
    bool wraps = false;
    int viewsMade = 0;
    std::vector<int> chosen;
};

class CarouselTest : public testing::Test {
protected:
    static constexpr Point middle{512, 150};

    CarouselTest()
    {
        page->setContentSize({1024, 2000});
        carousel->dataSource = items;
        carousel->delegate = items;
        carousel->bounceDistance = 0.3f;
        carousel->reloadData();
        carousel->scrollToItemAtIndex(10, false);
    }

    float restingOffset()
    {
        ui.wait(2);
        EXPECT_FALSE(isFrameClockRunning());
        return carousel->scrollOffset();
    }

    ManualClock clock;
    UiDriver ui{clock};
    const std::shared_ptr<NumberedItems> items = std::make_shared<NumberedItems>();
    const std::shared_ptr<ScrollView> page = make<ScrollView>(Rect{0, 0, 1024, 768});
    const std::shared_ptr<Carousel> carousel = page->add<Carousel>(Rect{0, 0, 1024, 300});
    const WindowPtr window = showInWindow(page);
};

} // namespace

TEST_F(CarouselTest, ItemsRecedeToBothSidesAndATapChoosesTheOneOnTop)
{
    const auto frame = [&](int index) { return frameOnScreen(*carousel->itemViewAtIndex(index)); };
    EXPECT_EQ(frame(10), Rect::around(middle, {200, 150}));
    for (int step = 1; step <= 2; ++step) {
        EXPECT_LT(frame(10 + step).height, frame(9 + step).height);
        EXPECT_GT(frame(10 + step).maxX(), frame(9 + step).maxX());
        EXPECT_NEAR(frame(10 + step).midX() - middle.x, middle.x - frame(10 - step).midX(), 0.01);
    }

    const Rect overlap = frame(11).intersected(frame(12));
    ASSERT_FALSE(overlap.isEmpty());
    // Item 10 covers y from 75 to 225, so this tap above it must choose nothing. The next one hits
    // both 11 and 12, and 11 lies on top, being nearer the middle.
    ui.tap({middle.x, 10});
    ui.tap(overlap.center());
    EXPECT_THAT(items->chosen, testing::ElementsAre(11));
    EXPECT_EQ(restingOffset(), 11);
}

TEST_F(CarouselTest, ADragSnapsAFlickRunsOnAndPagingTurnsByOne)
{
    // 80 points are too few to turn the carousel and it springs back; 130 are enough for one item.
    ui.drag(middle, middle - Point{80, 0});
    EXPECT_EQ(restingOffset(), 10);
    ui.drag(middle, middle - Point{130, 0});
    EXPECT_EQ(restingOffset(), 11);

    ui.fling(middle, middle - Point{180, 0});
    const float afterFlick = restingOffset();
    EXPECT_GE(afterFlick, 14);
    EXPECT_EQ(afterFlick, std::round(afterFlick));

    carousel->pagingEnabled = true;
    ui.fling(middle, middle + Point{180, 0});
    EXPECT_EQ(restingOffset(), afterFlick - 1);
    EXPECT_TRUE(items->chosen.empty());
    // Many more items than this have passed by, but the views that leave are used again.
    EXPECT_LE(items->viewsMade, 8);
}

TEST_F(CarouselTest, ATapOnASpinningCarouselOnlyStopsIt)
{
    ui.fling(middle + Point{400, 0}, middle - Point{400, 0});
    ui.tap(middle);
    const float caughtAt = carousel->scrollOffset();
    EXPECT_NEAR(restingOffset(), caughtAt, 0.5);
    EXPECT_TRUE(items->chosen.empty());
}

TEST_F(CarouselTest, TheEndsYieldALittleUnlessItWraps)
{
    carousel->scrollToItemAtIndex(0, false);
    // With the finger still down after 400 points, the offset stays short of bounceDistance, 0.3
    // items.
    ui.drag(middle, middle + Point{400, 0}, 0.3, Release::Never);
    EXPECT_THAT(carousel->scrollOffset(), testing::AllOf(testing::Lt(-0.2f), testing::Gt(-0.3f)));
    EXPECT_FALSE(carousel->itemViewAtIndex(39));
    ui.touchUp();
    EXPECT_EQ(restingOffset(), 0);

    items->wraps = true;
    carousel->reloadData();
    // Going back two items from 0 leads to 40 - 2 = 38 once the ends are joined.
    ui.drag(middle, middle + Point{400, 0});
    restingOffset();
    EXPECT_EQ(carousel->currentItemIndex(), 38);
}

TEST_F(CarouselTest, UprightDragsAndTurnsBelongToAPageThatCanScroll)
{
    ui.wheel(middle, {120, 0});
    ui.wheel(middle, {120, 0});
    EXPECT_EQ(restingOffset(), 12);

    // The drag goes six times as far up as sideways, so the page takes it and the carousel stays
    // at 12.
    ui.drag(middle, middle - Point{10, 60});
    ui.wait(2);
    const float dragged = page->contentOffset().y;
    EXPECT_GT(dragged, 0);
    ui.wheel(middle, {0, 120});
    EXPECT_EQ(restingOffset(), 12);
    EXPECT_GT(page->contentOffset().y, dragged);

    // One point more than the page's height does not count as able to scroll, so an upright turn
    // of the wheel now moves the carousel, from 12 back to 11.
    page->setContentSize({1024, 769});
    ui.wheel(middle, {0, -120});
    EXPECT_EQ(restingOffset(), 11);
}

} // namespace lumora
