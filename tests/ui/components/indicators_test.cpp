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
#include "ui/components/popover_view.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

class IndicatorTest : public testing::Test {
protected:
    IndicatorTest() { root->setBackgroundColor(Color::white()); }

    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr root = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(root);
};

} // namespace

TEST_F(IndicatorTest, ACoverIsDimmedWhileItDownloadsAndClearsAlsoAfterReuse)
{
    const auto overlay = root->add<QELProgressOverlayView>();
    overlay->setFrame({100, 100, 200, 260});
    ui.wait(0.1);
    const Point corner{104, 104};
    EXPECT_EQ(ui.colorAt(corner).red(), 255);

    overlay->animatedCircleCloseWithCompletionBlock();
    overlay->setProgress(0.456f);
    ui.wait(3);
    EXPECT_NEAR(ui.colorAt(corner).red(), 128, 2);
    EXPECT_TRUE(ui.findText("46%"));

    // The label is showing already, so this close has no spring to wait for.
    int steps = 0;
    overlay->resetState();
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
    ASSERT_TRUE(ui.waitFor([&] { return star->subviews().size() == 16; }));
    ui.wait(3);
    EXPECT_EQ(star->subviews().size(), 1u);
    EXPECT_EQ(star->starImageView()->frame(), star->bounds());

    star->setStarVisible(true, true);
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
    ui.tap({50, 600});
    ui.wait(0.1);
    content->setFrame({2, 10, 300, 250});
    present();
    ui.wait(2);
    EXPECT_NEAR(popover->frame().maxX(), 749, 0.01);
    EXPECT_NEAR(popover->frame().y, 64, 0.01);
    EXPECT_EQ(popover->bounds().size(), (Size{304, 262}));

    ui.tap({50, 600});
    ui.wait(2);
    EXPECT_FALSE(isShownOnScreen(*popover));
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

    ui.tap({77, 20});
    EXPECT_EQ(pages->currentPage(), 2);
    ui.tap({25, 2});
    pages->setCurrentPage(3);
    EXPECT_EQ(pages->currentPage(), 2);
}

TEST_F(IndicatorTest, ShapesFollowTheirProgress)
{
    const auto frame = make<QELLoadingFrameView>(Rect{0, 0, 100, 50});
    frame->setLoadingProgress(0.625f);
    EXPECT_EQ(frame->layers()[1]->frame(), (Rect{88, 0, 12, 50}));
    EXPECT_EQ(frame->layers()[2]->frame(), (Rect{50, 38, 50, 12}));
    EXPECT_EQ(frame->layers()[3]->frame().height, 0);

    const auto arrow = make<QELArrow>(Rect{0, 0, 32, 14}, 4);
    arrow->flipUp(1);
    const Point tip = arrow->leftSide()->convertPointTo({arrow->leftSide()->bounds().width, 2}, arrow.get());
    const Point tail = arrow->leftSide()->convertPointTo({0, 2}, arrow.get());
    EXPECT_LT((tip - Point{17, 0}).length(), 0.01);
    EXPECT_LT((tail - Point{1, 14}).length(), 0.01);

    const auto morphing = make<QELMorphingArrow>(Rect{0, 0, 30, 80}, 4);
    EXPECT_NEAR(morphing->top()->frame().midX(), 15, 0.01);
    for (const float flat : {0.49999f, 0.5f}) {
        morphing->setProgress(flat);
        EXPECT_NEAR(morphing->top()->frame().x, 0, 0.01);
        EXPECT_NEAR(morphing->top()->frame().width, 30, 0.01);
    }

    const auto reveal = make<QELPerformantClippedCircleView>();
    reveal->setBounds({0, 0, 100, 50});
    EXPECT_EQ(reveal->bounds().width, 100);
    EXPECT_NEAR(reveal->circle()->bounds().width, 223.6, 0.1);
}

} // namespace lumora
