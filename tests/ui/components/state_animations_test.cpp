/*
 * Checks state animations and animated labels on a manual clock, so time passes only when a test
 * advances it. The fixture's recording blocks stand in for the drawing code and share a list of
 * edges, the last progress value and a draw counter. Tests request or force states, advance the
 * clock and read those three, or look at the resulting label positions.
 */
#include "platform/base/clock.h"
#include "support/printers.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/components/state_animations.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;

namespace {

class StateAnimationTest : public testing::Test {
protected:
    // Notes each edge as it starts to draw, with a prime when it runs backwards.
    TransitionBlock recording(std::string name)
    {
        // The name is captured by value because the block outlives this call.
        return [this, name](float value, bool inverse) {
            const std::string edge = inverse ? name + "'" : name;
            // Many frames of one edge give one entry: 01, 01, 01' is kept as 01, 01'.
            if (edges.empty() || edges.back() != edge)
                edges.push_back(edge);
            progress = value;
            ++draws;
        };
    }

    ManualClock clock;
    std::vector<std::string> edges;
    float progress = -1;
    int draws = 0;
    const std::shared_ptr<QELAnimationThreeState> three
        = make<QELAnimationThreeState>(recording("01"), recording("12"), recording("20"));
};

} // namespace

TEST_F(StateAnimationTest, OnlyTheLastRequestDuringATransitionFollowsIt)
{
    three->delayZeroTwo = 1;
    // State 1 starts to animate, 2 waits, and 0 then takes the place of 2. The edge 12 is
    // therefore never drawn, and 01 runs back instead.
    for (const int state : {1, 2, 0})
        three->setState(state);
    clock.advance(1);
    // The delay of 1 second holds this back: nothing new is drawn after 0.9 seconds, but it is
    // after 1.9.
    three->setState(2);
    clock.advance(0.9);
    EXPECT_THAT(edges, ElementsAre("01", "01'"));
    clock.advance(1);
    EXPECT_THAT(edges, ElementsAre("01", "01'", "20'"));
    // Going from 0 to 2 is the edge 20 run backwards, so it ends at 0.
    EXPECT_EQ(progress, 0);
}

TEST_F(StateAnimationTest, ForcingDropsTheWaitingRequestEvenForTheStateAhead)
{
    three->setState(1);
    three->setState(2);
    // State 1 is where the running transition was heading anyway, yet the waiting request for 2
    // must still go.
    three->forceStateWithoutAnimation(1);
    clock.advance(1);
    EXPECT_EQ(three->state(), 1);

    three->setState(2);
    clock.advance(0.1);
    three->forceStateWithoutAnimation(0);
    const int drawsAtForce = draws;
    clock.advance(1);
    // No frame may draw after the force, so the last progress stays as it was.
    EXPECT_EQ(draws, drawsAtForce);
    EXPECT_EQ(progress, 1);
}

TEST_F(StateAnimationTest, AStoppedTransitionStaysStoppedButStillCompletes)
{
    int completions = 0;
    const auto two = make<QELAnimationTwoState>(recording("01"), [&](bool) { ++completions; });
    two->setState(1);
    clock.advance(0.3);
    two->forceStateWithoutAnimation(0);
    two->setState(1);
    draws = 0;
    clock.advanceFrames(12);
    // One draw per frame at most. Had the stopped transition gone on beside the new one, 12 frames
    // could give up to 24.
    EXPECT_LE(draws, 12);
    // This one belongs to the stopped transition, as the second is still running.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(two->animationRunning());
    clock.advance(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(StateAnimationTest, ADuoLabelSkipsTheTextsThatCameAndWentDuringARoll)
{
    const auto duo
        = make<QELDuoLabel>(make<QELLabelAnimated>(Rect{0, 0, 100, 20}), make<QELLabelAnimated>(Rect{0, 0, 100, 20}));
    for (const char* text : {"first", "second", "skipped", "last"})
        duo->setText(text);
    clock.advance(2);
    EXPECT_EQ(duo->activeLabel()->text(), "last");
    // The other label holds the text shown before the last one, so "skipped" never reached a
    // label.
    EXPECT_EQ(duo->label2()->text(), "second");
    EXPECT_EQ(duo->activeLabel()->alpha(), 1);
    EXPECT_EQ(duo->label2()->alpha(), 0);
}

TEST_F(StateAnimationTest, WordsLeaveInTurnAndACutOffLabelKeepsItsPlace)
{
    const auto parent = make<View>();
    const auto group = parent->add<QELGroupLabel>();
    group->overlap = 0;
    group->setText("en to");
    group->moveOutAtTop(0.75f);
    // With no overlap each of the two words gets half of the progress. At 0.75 the first has gone
    // its full 20 points, and the second is at 0.25 / 0.5, half way, so 10.
    EXPECT_EQ(group->labels()[0]->transform().m42, -20);
    EXPECT_EQ(group->labels()[1]->transform().m42, -10);
    EXPECT_EQ(group->labels()[1]->frame().x, group->labels()[0]->frame().maxX() + 5);

    const auto label = parent->add<QELLabelAnimated>(Rect{10, 30, 50, 20});
    label->moveOutAtTopAndCutOff(0.2f);
    label->moveOutAtTopAndCutOff(0.5f);
    // The second call replaces the first: 0.5 of the height 20 moves y from 30 to 20. Added up,
    // 0.7 would have given 16.
    EXPECT_EQ(label->convertRectTo(label->bounds(), parent.get()), (Rect{10, 20, 50, 20}));
    // Cutting off twice must not nest one container in another.
    EXPECT_EQ(label->containerView()->superview(), parent.get());
}

} // namespace lumora
