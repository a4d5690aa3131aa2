/*
 * Checks easing curves and remapping functions by plain calls, then runs progress animations, the
 * animation proxy and the value bouncer on a clock moved by hand. The fixtures collect progress
 * values and endings in vectors, and a test moves the clock and compares what has arrived. Several
 * tests also check that the frame clock stops once nothing needs it.
 */
#include "kits/animation/animation_proxy.h"
#include "kits/animation/math_utilities.h"
#include "kits/animation/progress_animation.h"
#include "kits/animation/remapping.h"
#include "kits/animation/value_bouncer.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using namespace testing;
using namespace TQRemappingFunctions;

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump)
{
    const TimingFunction curves[] = {qelEaseInQuadratic, qelEaseOutQuadratic, qelEaseInOutQuadratic, qelEaseOutCubic,
        qelEaseInOutQuintic, qelEaseOutElastic, HXSTimingEaseOutBack, HXSTimingEaseOutQuad, HXSTimingEaseInCubic,
        HXSTimingEaseOutCubic, HXSTimingEaseOutSine, HXSTimingEaseOutBounce, KIVOAnimationCurveEase,
        KIVOAnimationCurveEaseInOut, easeWithBezierCurveIn, easeWithBezierCurveOut, [](float x) {
            return easeWithBezierCurveTangent1({0.2f, 0.9f}, {0.4f, 1.02f}, {1, 1.02f}, 0.4f, {0.4f, 1}, 0.4f, x);
        }};
    for (const TimingFunction& curve : curves) {
        // The curves have no names to print, so a failure reports the index in the list.
        SCOPED_TRACE(&curve - curves);
        EXPECT_NEAR(curve(0), 0, 1e-5);
        EXPECT_NEAR(curve(1), 1, 1e-5);
        // Neighbouring samples lie 0.001 apart and may differ by 0.03, so a curve may be as steep
        // as 30 but may not jump. Overshoot between the two ends is allowed.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(curve(i / 1000.0), curve((i + 1) / 1000.0), 0.03) << i;
    }
}

TEST(Remapping, KnownValues)
{
    // Some rows pin down edges. An output range given backwards is not reversed but yields its
    // first limit, 200. An empty input range yields the start of the output instead of dividing by
    // zero, and NAN eases to 1. Remapping to zero and one does not clamp, so 15 in 0 to 10 gives
    // 1.5. The ping-pong factor peaks halfway, so 0.25 and 0.75 both give 0.5. The bounding box is
    // 100 * cos 30° + 50 * sin 30° = 111.603 wide.
    const std::pair<float, float> cases[]
        = {{remapClampValue(5, 0, 10, 100, 200), 150}, {remapClampValue(5, 0, 10, 200, 100), 200},
            {remapFromZeroToOneValue(15, 0, 10), 1.5}, {HXSRemapToRange(7, 3, 3, 100, 200), 100},
            {getSplitFactorForNumber(0, 3, 0.5, 0.25), 0.5}, {getSplitFactorForNumber(2, 3, 0.5, 1), 1},
            {easeWithBezierCurveIn(0.5), 0.096}, {easeWithBezierCurveInOut(0.25, 0.3f), 0.167},
            {easeWithBezierCurveOut(NAN), 1}, {makeFactorPingPong(0.75), 0.5}, {makeFactorPingPong(0.25), 0.5},
            {timeForDistanceAtEaseOut(easeOut(0.3f, 4), 4), 0.3}, {easeWithSinForFactor(0.5), 1},
            {TQMathUtilities::boundingBoxForRectangle({9, 9, 100, 50}, HXKDegreesToRadians(-30)).width, 111.603},
            {TQMathUtilities::rotatePoint({1, 0}, HXKDegreesToRadians(90)).y, 1},
            {TQMathUtilities::clampToAnchorPoint({0.7f, 0.2f}).y, 1}};
    for (const auto& test : cases)
        EXPECT_NEAR(test.first, test.second, 0.001) << &test - cases;
}

class Progress : public Test {
protected:
    HXSAnimationPtr start(double delay, double duration, HXSAnimationOptions options = {})
    {
        return HXSAnimation::after(
            delay, duration, options, [this](HXSAnimation& animation) { values.push_back(animation.progress()); },
            [this](bool finished) { ends.push_back(finished); });
    }
    TQAnimationProxy::OnAnimate record()
    {
        return [this](float progress, bool&) { values.push_back(progress); };
    }
    Task recordEnd()
    {
        return [this] { ends.push_back(true); };
    }

    ManualClock clock;
    std::vector<double> values;
    // True stands for an animation that ran to its end and false for a cancelled one. The proxy's
    // completion has no argument, so recordEnd() adds true in either case.
    std::vector<bool> ends;
};

TEST_F(Progress, AnAnimationWaitsRunsEndsAndGoesAway)
{
    std::vector<double> child;
    // Held weakly, so that the test itself does not keep the animation alive and can see it
    // released after its end.
    const std::weak_ptr animation = start(0.5, 1);
    // Start and length are fractions of the parent: it begins halfway through and lasts half of
    // the 1 s, which makes about 30 frames.
    animation.lock()->afterRelative(0.5, 0.5, [&](double progress) { child.push_back(progress); });
    clock.advance(0.49);
    EXPECT_THAT(values, IsEmpty());
    // During the delay no frames are requested, so a waiting animation costs none.
    EXPECT_FALSE(isFrameClockRunning());

    clock.advance(1.1);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values.front(), 0.02);
    EXPECT_EQ(values.back(), 1);
    EXPECT_NEAR(double(child.size()), 30, 1);
    EXPECT_EQ(child.back(), 1);
    EXPECT_THAT(ends, ElementsAre(true));
    EXPECT_TRUE(animation.expired());
    EXPECT_FALSE(isFrameClockRunning());
}

TEST_F(Progress, ReversedEndsAtZeroAndRepeatedOnlyByCancelling)
{
    // Progress runs from nearly 1 down to exactly 0, and the completion still reports a normal
    // end.
    start(0, 0.2, HXSAnimationOption::Reverse);
    clock.advance(0.3);
    EXPECT_GT(values.front(), 0.9);
    EXPECT_EQ(values.back(), 0);

    // Frames fall on the seams of these cycles.
    const auto repeating = start(0, 0.25, HXSAnimationOption::Repeat);
    // A cycle of 0.25 s is 15 frames, so 20 s cover 80 cycles without a completion. The single
    // true belongs to the reversed animation above.
    clock.advance(20);
    EXPECT_THAT(ends, ElementsAre(true));
    repeating->cancel();
    EXPECT_THAT(ends, ElementsAre(true, false));
}

TEST_F(Progress, DoneRunsOnceHoweverItIsCancelled)
{
    const auto waiting = start(0.5, 1);
    waiting->cancel();
    waiting->cancel();
    // With no duration, the first progress call is also the last. Cancelling inside it must still
    // report false, and only once.
    HXSAnimation::after(
        0, 0, {}, [](HXSAnimation& last) { last.cancel(); }, [this](bool finished) { ends.push_back(finished); });
    clock.advance(2);
    EXPECT_THAT(values, IsEmpty());
    EXPECT_THAT(ends, ElementsAre(false, false));
}

TEST_F(Progress, TheProxyStaysSmoothAfterAMonth)
{
    // A month is 2,592,000 s, where neighbouring float values lie 0.25 s apart. Frame times kept
    // in single precision would stand still and then leap.
    clock.advance(30 * 24 * 3600);
    TQAnimationProxy::animateWithDuration(0.1f, 0.5f, record(), recordEnd());
    clock.advance(0.49);
    EXPECT_THAT(values, IsEmpty());
    clock.advance(0.2);
    ASSERT_GE(values.size(), 6u);
    // The duration of 0.1 s spans six frames, so each moves the progress by a sixth. The 0.5 is
    // the delay.
    EXPECT_NEAR(values[3] - values[2], 1.0 / 6, 0.001);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_THROW(TQAnimationProxy::animateWithDuration(0, 0, record()), AssertionFailure);
}

TEST_F(Progress, TheProxyCountsFramesAndCanBeStopped)
{
    TQAnimationProxy::animateWithNumberOfUpdates(4, TQAnimationCurve::Linear, record(), recordEnd());
    clock.advance(1);
    // Progress is counted in updates, not in time: the first of four gives 0.25, and 0 is never
    // reported.
    EXPECT_THAT(values, ElementsAre(0.25, 0.5, 0.75, 1));

    int frames = 0;
    // With an interval of 2, five frames bring two calls. The third call sets `stop`, which ends
    // the animation early but still runs its completion.
    const auto link = TQAnimationProxy::animateForDuration(
        1, TQAnimationCurve::EaseIn, 2, [&](float, bool& stop) { stop = ++frames == 3; }, recordEnd());
    clock.advanceFrames(5);
    EXPECT_EQ(frames, 2);
    clock.advance(2);
    // The animation has already stopped, so this must neither call back again nor complete a
    // second time.
    link->invalidate();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Progress, AProxyInstanceCompletesOnceAlsoWithNothingToAnimate)
{
    const auto view = make<View>();
    // The proxy is a temporary that the test drops at once, so it has to stay alive by other means
    // until it completes.
    make<TQAnimationProxy>()->animateProperty(
        &View::setAlpha, view, 0.3, TQAnimationCurve::EaseOutElastic, 1, 0.3f, recordEnd());
    const auto idle = make<TQAnimationProxy>();
    idle->setFinished(recordEnd());
    // No property was added, yet the completion must run, or a caller waiting for it would never
    // go on.
    idle->startAnimation(TQAnimationCurve::Linear, 0.3);
    clock.advance(1);
    EXPECT_EQ(view->alpha(), 0.3f);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_FALSE(isFrameClockRunning());
}

class Bouncer : public Test {
protected:
    Bouncer()
    {
        bouncer->didDecelerateBlock = [this](float value) { rests.push_back(value); };
    }

    // One push that moves the value by `velocity`, released a second later at the same speed.
    void flick(float from, float velocity)
    {
        // Interpolation would spread the push over several frames. Without it the value stands at
        // `from` when the finger lets go.
        bouncer->interpolate = false;
        bouncer->overrideCurrentValue(from - velocity);
        bouncer->startWithValue(0);
        // Speed is distance over time, so a second has to pass before the push for `velocity` to
        // be its speed too.
        clock.advance(1);
        bouncer->pushValue(velocity);
        clock.advance(1);
        bouncer->end();
    }

    ManualClock clock;
    std::vector<float> values;
    std::vector<float> rests;
    const std::shared_ptr<TQValueBouncer> bouncer
        = make<TQValueBouncer>([this](float value) { values.push_back(value); });
};

TEST_F(Bouncer, ASlowReleaseTurnsBackUnlessItHasComeFarEnough)
{
    // Each row holds the release point, the speed and the resting place. A slow upward release
    // turns back at 0.2 but goes on at 0.4, and downwards it mirrors this at 0.8 and 0.6. At 0.06
    // the speed alone decides, even from 0.1.
    for (const auto& [from, velocity, goal] : {std::array{0.2f, 0.01f, 0.f}, {0.4f, 0.01f, 1.f}, {0.8f, -0.01f, 1.f},
             {0.6f, -0.01f, 0.f}, {0.1f, 0.06f, 1.f}}) {
        flick(from, velocity);
        clock.advance(1);
        // Taking the list out empties it, so each round sees only its own rest.
        EXPECT_THAT(std::exchange(rests, {}), ElementsAre(goal)) << from;
    }
}

TEST_F(Bouncer, AFlingOvershootsByNoMoreThanTheDampingDistance)
{
    flick(0.9f, 0.1f);
    // The two waits bracket the moment of rest between 0.64 and 0.68 s after the release.
    clock.advance(0.64);
    EXPECT_THAT(rests, IsEmpty());
    clock.advance(0.04);
    EXPECT_THAT(*std::max_element(values.begin(), values.end()), AllOf(Gt(1.1), Le(1.2)));
    EXPECT_THAT(rests, ElementsAre(1));
}

TEST_F(Bouncer, APushIsSpreadOverFramesAndOneInNoTimeCountsForNothing)
{
    // Pushes are measured from this start, so pushing to 6 moves by 1, handed out at 0.05 a frame.
    bouncer->startWithValue(5);
    clock.advanceFrames();
    bouncer->pushValue(6);
    values.clear();
    clock.advanceFrames(3);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), {0.05f, 0.1f, 0.15f}));

    bouncer->pushValue(6);
    // No time has passed since the previous push, so there is nothing to divide the distance by.
    // At 0.15 a slow release would turn back to 0; resting at 1 shows that the first push's speed
    // was kept.
    bouncer->pushValue(6);
    EXPECT_FLOAT_EQ(bouncer->currentValue, 0.15f);
    bouncer->end();
    clock.advance(2);
    EXPECT_THAT(rests, ElementsAre(1));
}

TEST_F(Bouncer, AStoppedSettlingStaysStopped)
{
    flick(0.5f, 0.01f);
    clock.advanceFrames(2);
    bouncer->startWithValue(0);
    bouncer->end();
    values.clear();
    clock.advanceFrames(3);
    // One value for each frame: had the first settling gone on beside the new one, there would be
    // more.
    EXPECT_EQ(values.size(), 3u);

    std::vector<float> corrections;
    bouncer->animationCorrectionBlock = [&](float progress) { corrections.push_back(progress); };
    // Overriding the value breaks off the settling. The correction block hears 1 once, the value
    // stays put, and no rest is reported.
    bouncer->overrideCurrentValue(0.4f);
    clock.advance(2);
    EXPECT_EQ(bouncer->currentValue, 0.4f);
    EXPECT_THAT(corrections, ElementsAre(1));
    EXPECT_THAT(rests, IsEmpty());
}

TEST_F(Bouncer, AReleaseWhoseVelocitiesCancelStillComesToRest)
{
    // With no push and almost no distance left there is next to nothing to animate, but the rest
    // must still be reported.
    bouncer->overrideCurrentValue(0.000015f);
    bouncer->startWithValue(0);
    bouncer->end();
    clock.advanceFrames(2);
    EXPECT_THAT(rests, ElementsAre(0));
}

} // namespace
} // namespace lumora
