/*
 * Checks small indicator views by their visible results: pixel colours, frames, layer geometry and
 * the subviews that remain. The fixture shows a white root view in a window and moves time with a
 * manual clock, so animations can be examined midway, at their end or when interrupted. Tests that
 * concern shape alone build views outside the window and read their geometry or render them
 * directly.
 */
#include "kits/animation/spring_engine.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/special_layers.h"
#include "support/ui/ui_driver.h"
#include "ui/components/clipped_circle_view.h"
#include "ui/components/indicators/arrows.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/loading_frame_view.h"
#include "ui/components/indicators/page_control.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/scroll_indicator_view.h"
#include "ui/components/indicators/touch_indicator_view.h"
#include "ui/components/popover_view.h"
#include "ui/components/shadow_view.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

class IndicatorTest : public testing::Test {
protected:
    // White gives the pixel checks a known ground, with red at 255 wherever nothing dims it.
    IndicatorTest() { root->setBackgroundColor(Color::white()); }

    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr root = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(root);
};

// The colour of a drawn picture at a point, where it is drawn four pixels to the point.
QColor colorOf(View& view, Point point)
{
    // Points are scaled to match the picture, so half points land on whole pixels: 1.5 becomes
    // pixel 6.
    return view.renderToImage(4).pixels().pixelColor((point * 4).toQt().toPoint());
}

} // namespace

TEST_F(IndicatorTest, ACoverIsDimmedWhileItDownloadsAndClearsAlsoAfterReuse)
{
    const auto overlay = root->add<QELProgressOverlayView>();
    overlay->setFrame({100, 100, 200, 260});
    ui.wait(0.1);
    // Only 4 points inside the overlay's corner and far from its middle, so the colour read here
    // is that of the dimmed cover.
    const Point corner{104, 104};
    EXPECT_EQ(ui.colorAt(corner).red(), 255);

    overlay->animatedCircleCloseWithCompletionBlock();
    overlay->setProgress(0.456f);
    ui.wait(3);
    // Half of 255 is about 128, so the overlay darkens the white ground by half. The progress of
    // 0.456 appears rounded to a whole percentage.
    EXPECT_NEAR(ui.colorAt(corner).red(), 128, 2);
    EXPECT_TRUE(ui.findText("46%"));

    // The label is showing already, so this close has no spring to wait for.
    int steps = 0;
    overlay->resetState();
    // The shared counter fixes the order: the first close completes as step 1 and the open as step
    // 2. The close requested right after the open must never complete, and the overlay must still
    // end up clear.
    overlay->animatedCircleCloseWithCompletionBlock([&] { EXPECT_EQ(++steps, 1); });
    overlay->animatedCircleOpenWithCompletionBlock([&] { EXPECT_EQ(++steps, 2); });
    overlay->animatedCircleCloseWithCompletionBlock([] { ADD_FAILURE(); });
    ui.wait(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ui.colorAt(corner).red(), 255);
    EXPECT_FALSE(ui.findText("46%"));
}

TEST_F(IndicatorTest, AStarSparklesOnceAndAResetStopsIt)
{
    const auto star = root->add<QELFavoriteIndicatorView>(Rect{0, 0, 40, 40});
    star->setStarVisible(true, true);
    // The extra subviews exist only while the star sparkles. Three seconds later a single one may
    // remain, or each showing would leave more behind.
    ASSERT_TRUE(ui.waitFor([&] { return star->subviews().size() == 16; }));
    ui.wait(3);
    EXPECT_EQ(star->subviews().size(), 1u);
    EXPECT_EQ(star->starImageView()->frame(), star->bounds());

    star->setStarVisible(true, true);
    // A tenth of a second lets the animation start, so the reset has something to interrupt.
    ui.wait(0.1);
    star->setStarVisible(false, false);
    ui.wait(0.3);
    EXPECT_EQ(star->starImageView()->alpha(), 0);
    EXPECT_EQ(star->subviews().size(), 1u);
}

TEST_F(IndicatorTest, APopoverThatIsPresentedAgainAtOnceCanStillBeDismissed)
{
    const auto content = make<View>(Rect{0, 0, 300, 200});
    const auto popover = make<QELPopoverView>(content);
    const auto present = [&] { popover->presentPopoverFromRect({700, 20, 40, 44}, *root, true); };
    present();
    ui.wait(2);
    // A tap outside the popover starts its dismissal, and 0.1 seconds later it is presented again.
    // The end of the earlier dismissal must not take away the new presentation.
    ui.tap({50, 600});
    ui.wait(0.1);
    content->setFrame({2, 10, 300, 250});
    present();
    ui.wait(2);
    EXPECT_NEAR(popover->frame().maxX(), 749, 0.01);
    // The rectangle it is presented from starts at y 20 and is 44 high, so the popover begins at
    // its lower edge, 64. The bounds follow the content's new size, 4 points wider and 12 higher
    // than 300 by 250.
    EXPECT_NEAR(popover->frame().y, 64, 0.01);
    EXPECT_EQ(popover->bounds().size(), (Size{304, 262}));

    ui.tap({50, 600});
    ui.wait(2);
    EXPECT_FALSE(isShownOnScreen(*popover));
    // The overlay has to leave the view tree together with the popover.
    EXPECT_FALSE(popover->overlayView()->superview());
}

TEST_F(IndicatorTest, ATouchOnThePageGridsRightEdgeSelectsTheLastPage)
{
    const auto pages = root->add<QELPageControl>(Rect{0, 0, 100, 40});
    const auto delegate = std::make_shared<TQPageControlDelegate>();
    pages->setNumberOfPages(3);
    pages->setDelegate(delegate);
    pages->setUserInteractionEnabled(true);
    EXPECT_EQ(pages->subviews()[1]->frame().x, 37);

    // On the right edge itself, dividing the position by the width of a page would give 3, one
    // past the last index.
    ui.tap({77, 20});
    EXPECT_EQ(pages->currentPage(), 2);
    ui.tap({25, 2});
    // Three pages have the indices 0 to 2, so a request for page 3 must leave the control on a
    // page that exists.
    pages->setCurrentPage(3);
    EXPECT_EQ(pages->currentPage(), 2);
}

TEST_F(IndicatorTest, AScrollIndicatorRunsFromEndToEndOnTheBarsMiddleLine)
{
    const auto bar = QELScrollIndicatorView::scrollIndicatorViewWithWidth(300);
    EXPECT_EQ(bar->frame(), (Rect{0, 0, 300, 10}));
    const ImageView& indicator = *bar->progressIndicator();
    // The indicator has no width until one is set, and the track does not exist until it is added.
    EXPECT_EQ(indicator.frame().width, 0);
    bar->setIndicatorWidth(60);
    EXPECT_EQ(indicator.frame().x, 0);
    EXPECT_EQ(bar->completedProgressBackground(), nullptr);

    bar->addCompletedProgressBackground();
    const ImageView& track = *bar->completedProgressBackground();
    // The track is inset by 1 point above and below in a bar 10 high, so its middle line is also
    // at 5.
    EXPECT_EQ(track.frame(), (Rect{0, 1, 300, 8}));
    // The track fills up to the middle of the indicator.
    for (const auto& [progress, left] : {std::pair{0.5f, 120.f}, {1.f, 240.f}, {0.f, 0.f}, {0.25f, 60.f}}) {
        // The indicator travels 300 - 60 = 240 points. At progress 0.25 its left edge is at 60 and
        // the track is 60 + 30 = 90 wide. The values also go backwards, so each position must come
        // from the progress alone and not from the one before.
        bar->setProgress(progress);
        EXPECT_EQ(indicator.frame().x, left) << progress;
        EXPECT_EQ(indicator.frame().width, 60) << progress;
        EXPECT_EQ(indicator.frame().midY(), 5) << progress;
        EXPECT_EQ(track.frame().width, left + 30) << progress;
    }

    // Wherever it is made, the indicator sits on its own bar.
    const auto placed = root->add<QELScrollIndicatorView>(Rect{100, 700, 200, 10});
    // The frame is in the bar's own coordinates, hence 5 although the bar lies at y 700 in the
    // root.
    EXPECT_EQ(placed->progressIndicator()->frame().midY(), 5);
}

TEST_F(IndicatorTest, ATouchSpotPulsesAgainThreeSecondsAfterEachFadeIn)
{
    const auto pulsing = root->add<QELAnimatedTouchIndicatorView>(Rect{0, 0, 200, 100});
    QELTouchIndicatorView& spot = *pulsing->touchIndicatorView();
    // The 60-point spot is centred: (200 - 60) / 2 = 70 and (100 - 60) / 2 = 20. After the resize
    // the same sums give 120 and 90.
    EXPECT_EQ(spot.frame(), (Rect{70, 20, 60, 60}));
    pulsing->setFrame({10, 10, 300, 240});
    EXPECT_EQ(spot.frame(), (Rect{120, 90, 60, 60}));
    EXPECT_FALSE(pulsing->isUserInteractionEnabled() || spot.isUserInteractionEnabled());
    EXPECT_EQ(spot.alpha(), 0);

    // A pulse starts invisible and at three times its size, then fades in while it shrinks to its
    // natural size.
    const auto expectStart = [&] {
        EXPECT_EQ(spot.alpha(), 0);
        EXPECT_EQ(spot.transform(), Transform3D::scale(3, 3));
    };
    pulsing->startAnimating();
    expectStart();
    for (int pulse = 0; pulse < 2; ++pulse) {
        ASSERT_TRUE(ui.waitFor([&] { return !hasSpring(spot, "alphaAnimation"); }));
        // The three seconds count from the end of the fade, not from the end of the shrinking, so
        // this moment is kept as the reference.
        const double faded = Clock::now();
        EXPECT_EQ(spot.alpha(), 1);
        // The fade is a spring on the view, but the shrinking is a spring on its layer, so each
        // has to be looked up on its own object.
        ASSERT_TRUE(ui.waitFor([&] { return !hasSpring(*spot.layer(), "transformAnimation"); }));
        // The shrinking must be over by now, or there would be no time left to look at the resting
        // state at 2.99 seconds.
        ASSERT_LT(Clock::now(), faded + 2.9);
        clock.advance(faded + 2.99 - Clock::now());
        EXPECT_EQ(spot.alpha(), 1);
        EXPECT_TRUE(spot.transform().isIdentity());
        // The last hundredth completes the three seconds and must put the spot back to the start
        // of a pulse.
        clock.advance(0.01);
        expectStart();
    }
}

TEST_F(IndicatorTest, SpotsAndCirclesHaveAWhiteRingOnTheirEdge)
{
    const auto spot = make<QELTouchIndicatorView>(Rect{0, 0, 40, 40});
    const auto circle = make<QELCircleView>(Rect{0, 0, 40, 40});
    circle->setCircleColor(Color::hex(0x336699));
    // The ring is 2 points wide around the circle inscribed in (1, 1, 38, 38), and the fill covers its inner half.
    for (const Point& point : {Point{20, 20}, {1.5f, 20}, {38.5f, 20}, {20, 1.5f}, {20, 38.5f}})
        EXPECT_EQ(colorOf(*circle, point), QColor(0x33, 0x66, 0x99)) << point;
    // These points are 19.5 from the centre, in the outer half of the ring, which the fill leaves
    // white.
    for (const Point& point : {Point{0.5f, 20}, {39.5f, 20}, {20, 0.5f}, {20, 39.5f}}) {
        EXPECT_EQ(colorOf(*circle, point), QColor(Qt::white)) << point;
        EXPECT_EQ(colorOf(*spot, point), QColor(Qt::white)) << point;
    }
    // (3, 3) is about 24 points from the centre at (20, 20), outside the ring's outer radius of
    // 20, so nothing is drawn there.
    for (const Point& point : {Point{3, 3}, {37, 37}})
        EXPECT_EQ(colorOf(*circle, point).alpha(), 0) << point;
    EXPECT_NEAR(colorOf(*spot, {20, 20}).alphaF(), 0.5, 0.01);
    // At 18.5 from the centre the circle shows its fill, but the spot still shows the white ring.
    EXPECT_EQ(colorOf(*spot, {1.5f, 20}), QColor(Qt::white));

    const auto first = make<View>(), second = make<View>();
    circle->setIconView(first);
    // Setting another icon must detach the one before it, as otherwise both would stay in the
    // circle.
    circle->setIconView(second);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(second->superview(), circle.get());
    EXPECT_EQ(second->frame(), circle->bounds());
}

TEST_F(IndicatorTest, AShadowFollowsTheBoundsAtEachLayoutUnlessToldNotTo)
{
    const auto shadow = root->add<QELShadowView>(Rect{10, 20, 100, 50});
    const Layer& layer = *shadow->layer();
    EXPECT_EQ(std::tuple(layer.shadowOffset(), layer.shadowColor(), layer.shadowRadius(), layer.shadowOpacity()),
        std::tuple(Size{0, 1}, Color::black(), 3.f, 0.3f));
    // The path is in the view's own coordinates, so it starts at 0, 0 and not at the frame's 10,
    // 20.
    EXPECT_EQ(layer.shadowPath().boundingRect(), QRectF(0, 0, 100, 50));

    shadow->setFrame({0, 0, 300, 200});
    shadow->layoutIfNeeded();
    EXPECT_EQ(layer.shadowPath().boundingRect(), QRectF(0, 0, 300, 200));
    // With the flag off, a layout leaves the path as it was, so it keeps 300 by 200 although the
    // view is now 40 by 30.
    shadow->autoAdjustShadowPath = false;
    shadow->setFrame({0, 0, 40, 30});
    shadow->layoutIfNeeded();
    EXPECT_EQ(layer.shadowPath().boundingRect(), QRectF(0, 0, 300, 200));
}

TEST_F(IndicatorTest, ARevealCircleReachesTheFarthestCornerAndASpringOpensItWhole)
{
    // The radius is the distance to the farthest corner. From (100, 10) in a 100 by 50 view that
    // is (0, 50), and the root of 100² + 40² is 107.703. An empty view gets the smallest positive
    // normal float, so the circle's width never becomes zero.
    for (const auto& [size, center, radius] :
        {std::tuple{Size{100, 50}, Point{0, 0}, 111.803f}, {Size{100, 50}, Point{50, 25}, 55.9017f},
            {Size{100, 50}, Point{100, 10}, 107.703f}, {Size{0, 0}, Point{0, 0}, std::numeric_limits<float>::min()}}) {
        const auto reveal = root->add<QELPerformantClippedCircleView>(Rect::ofSize(size));
        reveal->setCircleCenterPosition(center);
        const ShapeLayer& circle = *reveal->circle();
        EXPECT_NEAR(circle.bounds().width / 2, radius, 1e-3) << size << center;
        EXPECT_GT(circle.bounds().width, 0);
        EXPECT_EQ(circle.bounds().height, circle.bounds().width);
        EXPECT_EQ(circle.position(), center);
        reveal->removeFromSuperview();
    }

    const auto reveal = root->add<QELPerformantClippedCircleView>(Rect{0, 0, 100, 50});
    // Lets the view reach the screen first, since an implicit animation needs an earlier shown
    // state to start from.
    ui.wait(0.1);
    // Placing it again shows at once, not by an implicit animation.
    reveal->setCircleCenterPosition({0, 0});
    // This wait is short, so an implicit animation would probably still be under way and the
    // presented values would differ from the final ones.
    ui.wait(0.05);
    EXPECT_EQ(reveal->circle()->presentation().position, (Point{0, 0}));
    EXPECT_EQ(reveal->circle()->presentation().bounds, reveal->circle()->bounds());
    // The circle keeps its full bounds and is hidden by scale alone: a radius of about 111.8
    // shrinks to 1.1 points, far from the opposite corner.
    EXPECT_EQ(reveal->circle()->transform(), Transform3D::scale(0.01f, 0.01f));
    const std::vector<Point> corners{{1, 1}, {99, 1}, {1, 49}, {99, 49}};
    EXPECT_EQ(colorOf(*reveal, corners[3]).alpha(), 0);

    addSpring(
        *reveal, "reveal", {.property = QELPerformantClippedCircleView::circleScaleAnimatableProperty(), .to = 1.f});
    ASSERT_TRUE(ui.waitFor([&] { return !hasSpring(*reveal, "reveal"); }));
    EXPECT_EQ(reveal->circleScale(), 1);
    EXPECT_TRUE(reveal->circle()->transform().isIdentity());
    // The circle is centred on (0, 0), so at full scale it covers the whole view, including these
    // points just inside each corner.
    for (const Point& corner : corners)
        EXPECT_EQ(colorOf(*reveal, corner), QColor(Qt::white)) << corner;
}

TEST_F(IndicatorTest, ShapesFollowTheirProgress)
{
    const auto frame = make<QELLoadingFrameView>(Rect{0, 0, 100, 50});
    // Each side stands for a quarter, whatever its length: 0.625 × 4 = 2.5. The right side is
    // complete, the bottom is half done from the right, and the left has not begun.
    frame->setLoadingProgress(0.625f);
    EXPECT_EQ(frame->layers()[1]->frame(), (Rect{88, 0, 12, 50}));
    EXPECT_EQ(frame->layers()[2]->frame(), (Rect{50, 38, 50, 12}));
    EXPECT_EQ(frame->layers()[3]->frame().height, 0);

    const auto arrow = make<QELArrow>(Rect{0, 0, 32, 14}, 4);
    arrow->flipUp(1);
    // The bar is 4 thick, so y 2 is its middle line. Converting both ends of that line into the
    // arrow's coordinates checks position and rotation together.
    const Point tip = arrow->leftSide()->convertPointTo({arrow->leftSide()->bounds().width, 2}, arrow.get());
    const Point tail = arrow->leftSide()->convertPointTo({0, 2}, arrow.get());
    EXPECT_LT((tip - Point{17, 0}).length(), 0.01);
    EXPECT_LT((tail - Point{1, 14}).length(), 0.01);

    const auto morphing = make<QELMorphingArrow>(Rect{0, 0, 30, 80}, 4);
    EXPECT_NEAR(morphing->top()->frame().midX(), 15, 0.01);
    // Values just below and exactly at the midpoint must give the same flat shape across the full
    // 30 points, so there is no jump between the two halves.
    for (const float flat : {0.49999f, 0.5f}) {
        morphing->setProgress(flat);
        EXPECT_NEAR(morphing->top()->frame().x, 0, 0.01);
        EXPECT_NEAR(morphing->top()->frame().width, 30, 0.01);
    }

    const auto reveal = make<QELPerformantClippedCircleView>();
    // Changing the bounds alone must resize the circle, without a layout call. Its width is twice
    // the 111.8-point diagonal.
    reveal->setBounds({0, 0, 100, 50});
    EXPECT_EQ(reveal->bounds().width, 100);
    EXPECT_NEAR(reveal->circle()->bounds().width, 223.6, 0.1);
}

} // namespace lumora
