/*
 * Checks the push that starts from a tapped card: the card moves to the middle of the screen,
 * waits there for a ready signal, and then the new screen opens. The fixture gives the helper a
 * signal that the tests drive by hand, and counts the cancels. Tests step through the stages with
 * taps and ui.wait(), so the lengths of the waits decide which stage a tap or a signal meets.
 */
#include "ui/navigation/controller_transition_helper.h"
#include "ui/navigation/navigation_fixture.h"

namespace lumora {

namespace {

class ZoomPushTest : public NavigationTest {
protected:
    ZoomPushTest()
    {
        helper->manageView(*card);
        helper->pushInfo = [this](View&) {
            return QELControllerPushInfo{
                .controller = screen, .readySignal = ready.signal(), .onCancel = [this] { ++cancels; }};
        };
    }

    void expectCardAtRest() const
    {
        EXPECT_EQ(card->superview(), root->view().get());
        EXPECT_EQ(card->frame(), kCardFrame);
        EXPECT_EQ(card->alpha(), 1);
        EXPECT_FALSE(helper->isTransitioning.get());
    }

    void expectScreenOpen() const
    {
        EXPECT_EQ(main.pushStack(), std::vector{screen});
        EXPECT_EQ(frameOnScreen(*screen->view()), (Rect{0, 0, 1024, 768}));
        EXPECT_EQ(screen->view()->alpha(), 1);
        expectCardAtRest();
    }

    static constexpr Rect kCardFrame{40, 100, 300, 200};
    const ViewPtr card = root->view()->add<View>(kCardFrame);
    const ScreenPtr screen = make<QELViewController>();
    const Subject<float> ready;
    const std::shared_ptr<QELControllerTransitionHelper> helper = make<QELControllerTransitionHelper>();
    int cancels = 0;
};

} // namespace

TEST_F(ZoomPushTest, WaitsInTheMiddleAndOpensEvenWhenTheScreenFailsToLoad)
{
    bool ranDeferredWork = false;
    ui.tap(*card);
    ui.wait(2);
    helper->performWhenNotTransitioning([&] { ranDeferredWork = true; });
    EXPECT_LT((centerOnScreen(*card) - Point{512, 384}).length(), 2);
    EXPECT_TRUE(main.pushStack().empty());
    EXPECT_FALSE(ranDeferredWork);

    // An error ends the wait just as complete() does in the tests below.
    ready.error({});
    ui.wait(2);
    expectScreenOpen();
    EXPECT_TRUE(ranDeferredWork);
}

TEST_F(ZoomPushTest, StopsWaitingAfterItsTimeLimit)
{
    helper->simulateTapInView(*card, [] {});
    ui.wait(4.4);
    EXPECT_TRUE(main.pushStack().empty());
    ui.wait(3);
    expectScreenOpen();
}

TEST_F(ZoomPushTest, ACancelDuringTheGrowthLeavesTheScreenFitForASlide)
{
    ui.tap(*card);
    ui.wait(1);
    ready.complete();
    ui.wait(0.02);
    ASSERT_TRUE(screen->hasMainFocus());
    // This point lies outside the card's resting frame, and a tap there cancels the push under
    // way.
    ui.tap({5, 760});
    EXPECT_TRUE(root->hasMainFocus());
    ui.wait(6);
    EXPECT_EQ(cancels, 1);
    expectCardAtRest();

    // The same screen is pushed the ordinary way, to show that the cut-off growth left no odd
    // frame or opacity on its view.
    main.addViewController(screen, true);
    ui.wait(1);
    expectScreenOpen();
}

TEST_F(ZoomPushTest, ATapOnTheReturningCardResumesThePush)
{
    ui.tap(*card);
    ui.wait(1);
    ui.tap({5, 760});
    ui.wait(0.05);
    ui.tap(*card);
    ready.complete();
    ui.wait(3);
    expectScreenOpen();
    EXPECT_EQ(cancels, 0);
}

TEST_F(ZoomPushTest, AStrayingPressOpensNothing)
{
    // The press ends at x 270, still inside the card, which reaches to 340, so it is the movement
    // that rules out a tap.
    ui.drag(kCardFrame.center(), kCardFrame.center() + Point{80, 0});
    ui.wait(3);
    expectCardAtRest();
}

} // namespace lumora
