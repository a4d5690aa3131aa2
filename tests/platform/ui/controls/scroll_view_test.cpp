/*
 * Checks how a scroll view answers fingers, wheels and calls from code, by its offset and by the
 * order of its delegate calls. The fixture puts a 400 by 400 view with 5000 points of content in
 * the window, so its offset runs from 0 to 4600 until a test changes the sizes. A finger moving up
 * raises the offset, and so does a positive wheel delta. The listener writes to the fixture's log,
 * while nested scroll views have no delegate and stay silent there. Most checks come after
 * settle(), when glides and springs have ended.
 */
#include "input_test_base.h"
#include "platform/base/frame_clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/status_strip.h"
#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {
namespace {

constexpr Point kMiddle{200, 200};
// The calls a flick causes, in order. When nothing moves after the release, "stopped" takes the
// place of the last three.
constexpr auto kWholeFling = "drag release lifted glide rest";

struct Listener final : ScrollViewDelegate {
    explicit Listener(QStringList& log)
        : log(log)
    {
    }

    QStringList& log;
    std::optional<Point> forcedTarget;
    Point offeredTarget;
    // The greatest y so far, which nothing resets. Loops that check it must therefore run the case
    // that stays low first, as with bounces off and then on.
    float furthest = 0;
    View* zoomed = nullptr;

    void scrollViewDidScroll(ScrollView& view) override { furthest = std::max(furthest, view.contentOffset().y); }
    void scrollViewWillBeginDragging(ScrollView&) override { log << "drag"; }
    void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override
    {
        log << "release";
        // The target is passed both ways: the view's own proposal is kept for the checks, and a
        // forced target, if there is one, replaces it.
        offeredTarget = std::exchange(target, forcedTarget.value_or(target));
    }
    void scrollViewDidEndDragging(ScrollView&, bool moves) override { log << (moves ? "lifted" : "stopped"); }
    void scrollViewWillBeginDecelerating(ScrollView&) override { log << "glide"; }
    void scrollViewDidEndDecelerating(ScrollView&) override { log << "rest"; }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log << "arrived"; }
    View* viewForZooming(ScrollView&) override { return zoomed; }
};

class ScrollViewTest : public InputTest {
protected:
    ScrollViewTest()
    {
        view->setContentSize({400, 5000});
        view->setDelegate(listener);
    }

    void makePager()
    {
        // Five pages of 400 points, with offsets from 0 to 1600 and no room to scroll upright.
        view->setContentSize({2000, 400});
        view->setPagingEnabled(true);
    }

    std::shared_ptr<ScrollView> addInner(Size contentSize)
    {
        const auto inner = view->add<ScrollView>(Rect{0, 0, 400, 400});
        inner->setContentSize(contentSize);
        return inner;
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>(log);
    std::shared_ptr<ScrollView> view = window->add<ScrollView>(Rect{0, 0, 400, 400});
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndGlidesOnToTheOfferedTarget)
{
    press(kMiddle);
    EXPECT_TRUE(view->isTracking() && !view->isDragging());
    slide({30, -100});
    EXPECT_EQ(view->contentOffset(), (Point{0, 100}));
    EXPECT_TRUE(view->isDragging());
    lift();
    EXPECT_TRUE(view->isDecelerating() && !view->isTracking());

    settle();
    EXPECT_EQ(takeLog(), kWholeFling);
    // The finger covers 100 points in a sixth of a second, a speed of 600, and the glide adds
    // about 300 to the offset of 100.
    EXPECT_NEAR(listener->offeredTarget.y, 400, 5);
    EXPECT_NEAR(view->contentOffset().y, listener->offeredTarget.y, 7);
    EXPECT_FALSE(isFrameClockRunning());

    drag(kMiddle, {0, -100});
    EXPECT_EQ(takeLog(), "drag release stopped");
}

TEST_F(ScrollViewTest, EdgesGiveAndSpringBack)
{
    view->setContentInset({.top = 65});
    EXPECT_EQ(view->contentOffset().y, -65);
    press(kMiddle);
    slide({0, 150});
    EXPECT_THAT(view->contentOffset().y, testing::AllOf(testing::Lt(-65 - 50), testing::Gt(-65 - 100)));
    // Past the edge the content moves less than the finger, but the whole path since the press
    // counts: 150 down and 160 up leave 10 up, and -65 + 10 = -55.
    slide({0, -160});
    EXPECT_EQ(view->contentOffset().y, -55) << "the content is back under the finger";
    slide({0, 100});
    lift();
    settle();
    EXPECT_EQ(view->contentOffset().y, -65);

    for (const bool bounces : {false, true}) {
        view->setBounces(bounces);
        view->setContentOffset({0, 4300});
        fling(kMiddle, {0, -180});
        settle();
        EXPECT_EQ(listener->furthest > 4600, bounces);
        EXPECT_EQ(view->contentOffset().y, 4600);
    }
}

TEST_F(ScrollViewTest, TheDelegateMayChooseWhereItRestsEvenBeyondAnEdge)
{
    listener->forcedTarget = Point{0, 1234};
    fling(kMiddle, {0, -100});
    settle();
    EXPECT_EQ(view->contentOffset().y, 1234);

    view->setContentOffset({});
    press(kMiddle);
    slide({0, 150});
    // The target equals the offset beyond the edge, so there is no way left to go: the view
    // reports "stopped" and does not spring back.
    listener->forcedTarget = view->contentOffset();
    log.clear();
    lift();
    settle();
    EXPECT_EQ(takeLog(), "release stopped");
    EXPECT_EQ(view->contentOffset(), listener->forcedTarget);
}

TEST_F(ScrollViewTest, PagingTurnsOnePageForAFlickOrMoreThanHalfADrag)
{
    makePager();
    // Each step starts on the page where the last one ended. From 400, a flick of 380 turns one
    // page to 800. A slow drag of 150 is less than half of 400 and falls back to 800, while one of
    // 250 goes on to 1200.
    const std::tuple<bool, float, float> steps[]
        = {{true, -60, 400}, {true, -380, 800}, {false, -150, 800}, {false, -250, 1200}, {true, 60, 800}};
    for (const auto& [isFlick, distance, expected] : steps) {
        isFlick ? fling({390, 200}, {distance, 10}) : drag({390, 200}, {distance, 10});
        settle();
        EXPECT_EQ(view->contentOffset(), (Point{expected, 0}));
    }

    // A second flick while the page still turns counts, and a tap does not leave it halfway.
    fling(kMiddle, {-60, 0});
    // The page is still on its way from 800 to 1200, so the next flick heads for 1600.
    wait(0.25);
    fling(kMiddle, {-100, 0});
    wait(0.05);
    ui.tap(kMiddle);
    settle();
    EXPECT_EQ(view->contentOffset().x, 1600);
}

TEST_F(ScrollViewTest, APagerWithPagesInBothDirectionsTurnsAlongOneAndFollowsAJumpMadeMeanwhile)
{
    makePager();
    view->setContentSize({2000, 2000});
    fling(kMiddle, {-120, -90});
    settle();
    EXPECT_EQ(view->contentOffset(), (Point{400, 0}));

    fling(kMiddle, {-90, -120});
    wait(0.1);
    // The jump lands in the middle of a page turn, and the view comes to rest on the page nearest
    // to 810.
    view->setContentOffset({1200, 810});
    settle();
    EXPECT_EQ(view->contentOffset(), (Point{1200, 800}));
    EXPECT_FALSE(view->isDecelerating());
}

TEST_F(ScrollViewTest, AButtonGetsTapsButNeitherDragsNorTheTouchThatStopsAFling)
{
    const auto button = view->add<Button>(Rect{0, 0, 400, 5000});
    int taps = 0;
    button->onTap(lifetime, [&] { ++taps; });

    ui.tap(kMiddle);
    EXPECT_EQ(taps, 1);

    press(kMiddle);
    EXPECT_FALSE(button->isHighlighted());
    wait(0.2);
    EXPECT_TRUE(button->isHighlighted());
    slide({0, -150}, 5);
    EXPECT_FALSE(button->isHighlighted());
    lift();

    wait(0.1);
    const Point caughtAt = view->contentOffset();
    // This tap catches the glide. It must stop the view where it is, without a second "drag" in
    // the log and without reaching the button.
    ui.tap(kMiddle);
    settle();
    EXPECT_EQ(view->contentOffset(), caughtAt);
    EXPECT_EQ(takeLog(), kWholeFling);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, NestedViewsShareDragsByDirectionAndRoom)
{
    makePager();
    const auto article = addInner({400, 1000});
    drag(kMiddle, {20, -100});
    EXPECT_EQ(article->contentOffset().y, 100);
    EXPECT_EQ(takeLog(), "");

    // The gallery lies over the article and has 100 points of room. The first drag uses them up,
    // so the fling after it finds the gallery at its end and turns the pager's page instead.
    const auto gallery = addInner({500, 400});
    drag(kMiddle, {-100, 0});
    EXPECT_EQ(gallery->contentOffset().x, 100);
    EXPECT_EQ(view->contentOffset().x, 0);
    fling(kMiddle, {-100, 0});
    settle();
    EXPECT_EQ(gallery->contentOffset().x, 100);
    EXPECT_EQ(view->contentOffset().x, 400);
}

TEST_F(ScrollViewTest, WheelNotchesAreOneDragThatStopsAtTheEdgeUntilItIsTurnedAgain)
{
    view->setContentSize({400, 650});
    for (int notch = 0; notch < 2; ++notch)
        wheel(kMiddle, {0, 90});
    settle();
    EXPECT_EQ(view->contentOffset().y, 180);
    EXPECT_EQ(takeLog(), "drag release stopped");

    // The first round starts at 180, and its 360 points would lead to 540, but it halts at the
    // edge at 250. The second starts at the edge and may pull beyond it before it springs back.
    for (const bool startsAtEdge : {false, true}) {
        for (int notch = 0; notch < 4; ++notch)
            wheel(kMiddle, {0, 90});
        settle();
        EXPECT_EQ(listener->furthest > 350, startsAtEdge);
        EXPECT_EQ(view->contentOffset().y, 250);
    }
}

TEST_F(ScrollViewTest, ANotchOrAWholeTrackpadStrokeTurnsOnePageLikeAFlick)
{
    makePager();
    // There is no page before the first, so this notch does nothing and the log shows a single
    // fling for both.
    wheel(kMiddle, {0, -90});
    wheel(kMiddle, {0, 90});
    settle();
    EXPECT_EQ(view->contentOffset().x, 400);
    EXPECT_EQ(takeLog(), kWholeFling);

    wheel(kMiddle, {0, 90});
    wheel(kMiddle, {0, 90});
    settle();
    EXPECT_EQ(view->contentOffset().x, 1200);

    wheel(kMiddle, {}, WheelEvent::Phase::Began);
    // The 60 steps add up to 2700 points, nearly seven pages, yet together with the notch after
    // them they turn one page, from 1200 to 800.
    for (int step = 0; step < 60; ++step)
        wheel(kMiddle, {-45, 3}, step < 20 ? WheelEvent::Phase::Changed : WheelEvent::Phase::Momentum);
    wheel(kMiddle, {-90, 0});
    settle();
    EXPECT_EQ(view->contentOffset().x, 800);
}

TEST_F(ScrollViewTest, AVerticalWheelDrivesASidewaysViewOnlyWhenNothingScrollsUpright)
{
    const auto strip = addInner({2000, 400});
    wheel(kMiddle, {0, 90});
    settle();
    EXPECT_EQ(view->contentOffset().y, 90);
    EXPECT_EQ(strip->contentOffset().x, 0);

    view->setContentSize({400, 400});
    wheel(kMiddle, {0, 90});
    settle();
    EXPECT_EQ(strip->contentOffset().x, 90);
}

TEST_F(ScrollViewTest, ScrollingToTheEndOfAnArticleByWheelDoesNotTurnThePage)
{
    makePager();
    const auto article = addInner({400, 500});
    for (int notch = 0; notch < 4; ++notch) {
        wheel(kMiddle, {0, 90});
        settle();
    }
    // The first two notches use up the article's 100 points of room. The other two must not pass
    // to the pager, although a fling would.
    EXPECT_EQ(article->contentOffset().y, 100);
    EXPECT_EQ(view->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, CodeScrollsAtOnceOrAnimatedAndTheStatusStripScrollsToTheTop)
{
    view->setContentOffset({0, 300});
    EXPECT_EQ(listener->furthest, 300);
    // Scrolls no further than needed: the bottom of the rectangle is at 1050, and 1050 - 400 =
    // 650.
    view->scrollRectToVisible({0, 1000, 400, 50}, true);
    wait(0.15);
    EXPECT_THAT(view->contentOffset().y, testing::AllOf(testing::Gt(300), testing::Lt(650)));
    settle();
    EXPECT_EQ(view->contentOffset().y, 650);
    EXPECT_EQ(takeLog(), "arrived");

    view->setContentSize({400, 900});
    EXPECT_EQ(view->contentOffset().y, 500);

    const auto strip = make<StatusStrip>();
    // The hidden case must come first, as the other one scrolls away from 500.
    for (const bool isHidden : {true, false}) {
        Application::shared().setStatusBarHidden(isHidden);
        ui.tap(*strip);
        settle();
        EXPECT_EQ(view->contentOffset().y, isHidden ? 500 : 0);
    }
}

TEST_F(ScrollViewTest, ZoomKeepsThePinchedPointInPlaceAndReturnsWithinItsLimits)
{
    const auto page = view->add<View>(Rect{0, 0, 400, 400});
    listener->zoomed = page.get();
    view->setContentSize({400, 400});
    view->setMaximumZoomScale(3);

    ui.pinch({100, 300}, 40, 80);
    EXPECT_NEAR(view->zoomScale(), 2, 0.001);
    EXPECT_NEAR(view->contentSize().width, 800, 0.1);
    EXPECT_LT((page->convertPointTo({100, 300}, nullptr) - Point{100, 300}).length(), 0.1);

    // Five times the scale of 2 is far above the limit of 3, which may be passed for a moment but
    // not kept.
    ui.pinch(kMiddle, 40, 200);
    EXPECT_GT(view->zoomScale(), 3);
    settle();
    EXPECT_EQ(view->zoomScale(), 3);

    // 200 points fill 400 at a scale of 2, which puts the corner at (600, 200). The content is
    // then 800 wide, so x ends at 400.
    view->zoomToRect({300, 100, 200, 200}, true);
    settle();
    EXPECT_EQ(view->zoomScale(), 2);
    EXPECT_LT((view->contentOffset() - Point{400, 200}).length(), 0.1);
}

TEST_F(ScrollViewTest, ItMayBeDestroyedByItsOwnScrolling)
{
    // The finger reaches 150 at most, so 300 is passed in the glide. The exchange empties the
    // member first, and the fixture's last reference goes while the signal is still being sent.
    view->contentOffsetSignal() | subscribe(lifetime, [this](Point offset) {
        if (offset.y > 300)
            std::exchange(view, nullptr)->removeFromSuperview();
    });
    const std::weak_ptr<ScrollView> watched = view;
    fling(kMiddle, {0, -150});
    settle();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(isFrameClockRunning());
}

} // namespace
} // namespace lumora
