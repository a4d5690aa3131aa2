/*
 * Animates a small test object and a few layers under string keys, then checks the values reached
 * and the order in which animations end or are cancelled. A clock moved by hand supplies the
 * frames, so expected values can be worked out at 60 frames a second. End signals, cancel signals
 * and completions append to one shared log, which the tests compare after moving the clock. The
 * later group reuses the same fixture for springs made with addSpring, which are held apart from
 * the animations that the kivo_ functions manage.
 */
#include "kits/animation/kivo.h"
#include "kits/animation/quad_properties.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/quad_layer.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "support/recorder.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using namespace testing;

struct Dial final : Object {
    void set(float newValue)
    {
        value = newValue;
        highest = std::max(highest, value);
    }

    float value = 0;
    // Only set() raises this, so a direct write to value leaves it alone. It starts at 0 and
    // therefore shows overshoot only for targets above zero.
    float highest = 0;
};

KIVOProperty dialValue(float threshold = 0.01f) { return KIVOProperty::of<Dial>(&Dial::value, &Dial::set, threshold); }

class Kivo : public Test {
protected:
    void logEnds(KIVOPropertyAnimation& animation, const QString& name)
    {
        animation.endSignal() | subscribe(lifetime, [=, this] { log.append(name + " ended"); });
        animation.cancelSignal() | subscribe(lifetime, [=, this] { log.append(name + " cancelled"); });
    }
    // The cubic ease-in makes values easy to predict: at half the duration the dial stands at 0.5
    // * 0.5 * 0.5 * 8 = 1.
    void timed(const QString& key, double duration)
    {
        kivo_basicAnimation(*dial, key, dialValue(), [&](KIVOBasicAnimation& animation, bool) {
            animation.setToValue(8);
            animation.setDuration(duration);
            animation.setAnimationCurve(KIVOAnimationCurveEaseInCubic);
            logEnds(animation, key);
        });
    }
    // Unlike the signal subscriptions, this callback is not bound to `lifetime`. It tells the two
    // outcomes apart by its argument alone.
    AnimationCompletion logCompletion(const QString& name)
    {
        return [=, this](bool finished) { log.append(name + (finished ? " ended" : " cancelled")); };
    }

    ManualClock clock;
    std::shared_ptr<Dial> dial = make<Dial>();
    QStringList log;
    // Declared last, so it is destroyed before the log that its subscriptions append to.
    Lifetime lifetime;
};

TEST_F(Kivo, ValuesSurvivePacking)
{
    // The two HSLA cases are edges: red lies at hue 0, and white has no saturation, so no hue can
    // be recovered from it.
    const std::pair<KIVOPacking, KIVOValue> cases[] = {{KIVOPacking::Size, Size{1, 2}},
        {KIVOPacking::Rect, Rect{1, 2, 3, 4}}, {KIVOPacking::ColorRGBA, Color{0.1f, 0.2f, 0.3f, 0.4f}},
        {KIVOPacking::ColorHSLA, Color::rgb(1, 0, 0)}, {KIVOPacking::ColorHSLA, Color::white()},
        {KIVOPacking::AffineTransform, Transform3D{1, 2, 0, 0, 3, 4}.translated(5, 6)},
        {KIVOPacking::Transform3D, Transform3D::perspective(90).rotated(1, 1, 1, 0)}};
    for (const auto& [packing, value] : cases)
        EXPECT_TRUE(KIVOUtils::create(packing, KIVOUtils::fill(packing, value)) == value) << int(packing);
    // A position is a point. A size also holds two numbers but is refused, not reinterpreted.
    EXPECT_THROW(KIVOLayerPositionProperty().unboxValue(Size{1, 2}), AssertionFailure);
}

TEST_F(Kivo, ACopyOfAPropertyReportsToItsOriginalButNotTheOtherWay)
{
    const KIVOProperty original = dialValue();
    const KIVOProperty copy = original;
    // The copy's write reaches both write recorders and the original's write only its own, hence 2
    // and 1. Neither write counts as a read.
    const Recorder originalWrites(original.writeSignal()), copyWrites(copy.writeSignal()), reads(copy.readSignal());
    copy.write(*dial, {1});
    original.write(*dial, {2});
    EXPECT_EQ(originalWrites.values().size(), 2u);
    EXPECT_EQ(copyWrites.values().size(), 1u);
    EXPECT_EQ(reads.values().size(), 0u);
}

TEST_F(Kivo, ATimedAnimationCountsFromItsFirstTickAndAlwaysStartsAfresh)
{
    timed("turn", 5);
    timed("turn", 1);
    // The first frame only sets the start time, so 31 frames are 30 steps, or 0.5 s of the second
    // animation's 1 s, where the cubic curve gives 1. The 5 s animation was cancelled when its key
    // was taken again.
    clock.advanceFrames(31);
    EXPECT_NEAR(dial->value, 1, 0.001);
    clock.advance(0.6);
    EXPECT_EQ(dial->value, 8);
    EXPECT_THAT(log, ElementsAre("turn cancelled", "turn ended"));
    EXPECT_FALSE(isFrameClockRunning());
}

TEST_F(Kivo, AFromValueShowsAtOnceAndTheEndDefaultsToWhereTheObjectWas)
{
    // No end value is set below, so the animation must remember this 3 and come back to it,
    // although the from value overwrites it at once.
    dial->value = 3;
    kivo_basicAnimation(*dial, {}, dialValue(), [](KIVOBasicAnimation& animation, bool) {
        animation.setFromValue(10);
        animation.setDuration(0.2);
    });
    // The clock has not moved yet, so the 10 was written while the animation was being added.
    EXPECT_EQ(dial->value, 10);
    EXPECT_TRUE(kivo_animationKeys(*dial).first().startsWith("generic_key_"));
    clock.advance(0.3);
    EXPECT_EQ(dial->value, 3);
}

TEST_F(Kivo, SpringsOvershootByTheirTensionAndFriction)
{
    // Each row holds tension, friction and expected peak. The peaks fit a mass of 1, where the
    // damping ratio is friction / (2 * sqrt(tension)). For 180 and 7 that is 0.26, which
    // overshoots by 43 %; for 600 and 50 it is 1.02, above 1, so there is no overshoot.
    for (const auto& spring : {std::array{180.f, 7.f, 1.43f}, {1500.f, 40.f, 1.15f}, {600.f, 50.f, 1.f}}) {
        // A fresh dial resets the recorded peak, which the previous spring would otherwise have
        // left above 1.
        dial = make<Dial>();
        kivo_springAnimation(*dial, "turn", dialValue(), [&](KIVOSpringAnimation& animation, bool) {
            animation.setToValue(1);
            animation.setTension(spring[0]);
            animation.setFriction(spring[1]);
        });
        clock.advance(4);
        EXPECT_NEAR(dial->highest, spring[2], 0.01);
        EXPECT_NEAR(dial->value, 1, 0.01);
        EXPECT_THAT(kivo_animationKeys(*dial), IsEmpty());
    }
}

TEST_F(Kivo, AStalledFrameMovesASpringNoFurtherThan64Milliseconds)
{
    KIVOSpringSolver stalled, brief;
    stalled.setEndPosition(1);
    brief.setEndPosition(1);
    // Both times lie beyond the limit, one by far and one by half a millisecond, so the two
    // solvers must agree exactly.
    stalled.advance(5);
    brief.advance(0.0645);
    EXPECT_EQ(stalled.currentPosition(), brief.currentPosition());
    EXPECT_NEAR(stalled.currentPosition(), 0.3, 0.02);
}

TEST_F(Kivo, ARunningSpringIsReaimedButOneOfAnotherKindIsReplaced)
{
    // The key is first held by a timed animation. A spring cannot take that over, so it is
    // replaced and the callback sees a new spring.
    timed("turn", 5);
    std::vector<bool> wasNew;
    const auto aimAt = [&](float target) {
        kivo_springAnimation(*dial, "turn", dialValue(), [&](KIVOSpringAnimation& spring, bool isNew) {
            wasNew.push_back(isNew);
            spring.setToValue(target);
        });
    };
    aimAt(100);
    clock.advanceFrames(6);
    const float reached = dial->value;
    // Aimed at the place it has already reached, a spring at rest would stay there. This one keeps
    // its speed and runs on by more than 5 in a single frame, which shows that it was reused.
    aimAt(reached);
    clock.advanceFrames();
    EXPECT_GT(dial->value, reached + 5);
    EXPECT_THAT(wasNew, ElementsAre(true, false));
    EXPECT_THAT(log, ElementsAre("turn cancelled"));
}

TEST_F(Kivo, WhatIsCancelledDuringATickIsNeitherAdvancedNorEnded)
{
    timed("first", 0.1);
    timed("second", 0.1);
    // Both animations are due in the same tick. The first one's end removes the second before its
    // turn and adds a new animation under its own key. The -1 must survive that tick, so neither
    // the removed nor the added animation may write to the dial. The new animation lacks this
    // handler, so the removal does not repeat.
    std::static_pointer_cast<KIVOBasicAnimation>(kivo_animationForKey(*dial, "first"))->endSignal()
        | subscribe(lifetime, [&] {
              kivo_removeAllAnimations(*dial);
              dial->value = -1;
              timed("first", 0.1);
          });
    while (log.isEmpty())
        clock.advanceFrames();
    EXPECT_EQ(dial->value, -1);
    clock.advance(1);
    EXPECT_THAT(log, ElementsAre("first ended", "second cancelled", "first ended"));
}

TEST_F(Kivo, AnObjectThatGoesAwayCancelsItsAnimations)
{
    const Recorder removals(KIVOAnimatorDidRemoveAnimationNotification.signal());
    timed("turn", 5);
    addSpring(*dial, "turn", {.property = dialValue(), .to = 1, .completion = logCompletion("spring")});
    dial.reset();
    // The checks wait for two frames, and the log is compared without order, since either
    // animation may report first.
    clock.advanceFrames(2);
    EXPECT_THAT(log, UnorderedElementsAre("turn cancelled", "spring cancelled"));
    EXPECT_EQ(removals.values().size(), 2u);
    EXPECT_FALSE(isFrameClockRunning());
}

TEST_F(Kivo, ADecayStopsWhereAndWhenItEstimated)
{
    const auto decay = make<KIVODecayAnimation>(dialValue(1));
    decay->setFromValue(10);
    decay->setVelocity(1000);
    // The figures agree with a speed multiplied by 0.998 each millisecond: 1000 falls to 5 after
    // ln(0.005) / ln(0.998) = 2646.5 ms. Summed over those steps the way is 0.995 * 499 = 496.5,
    // added to the start at 10.
    EXPECT_NEAR(decay->estimatedDuration(), 2.6465, 0.001);
    EXPECT_NEAR(decay->estimatedToValue().as<float>(), 506.5, 0.1);

    // This driver needs no frames from the clock: the decay has run to its end by the next line.
    KIVOAnimator(std::make_unique<KIVOAnimatorSynchronizedDriver>(0.01)).add(decay, *dial, "coast");
    EXPECT_NEAR(dial->value, 506.5, 0.1);
    EXPECT_NEAR(decay->velocity().as<float>(), 4.95, 0.05);
}

using SpringEngine = Kivo;

TEST_F(SpringEngine, LandsExactlyAndOvershootsByItsBounciness)
{
    for (const auto& [bounciness, peak] : {std::pair{0.f, 1.f}, {4.f, 1.02f}, {11.f, 1.16f}, {20.f, 1.39f}}) {
        dial = make<Dial>();
        addSpring(*dial, "turn", {.property = dialValue(), .to = 1, .bounciness = bounciness});
        clock.advance(2);
        // Compared exactly, where the tension and friction springs above are only held to 0.01.
        EXPECT_EQ(dial->value, 1);
        EXPECT_NEAR(dial->highest, peak, 0.01);
    }
}

TEST_F(SpringEngine, AKeyHoldsOneSpringAndACompletionMayReuseIt)
{
    addSpring(*dial, "turn", {.property = dialValue(), .to = -5, .completion = logCompletion("first")});
    // When this spring ends, its completion starts another under the same key, which must not be
    // lost while the finished one is cleared away.
    addSpring(*dial, "turn", {.property = dialValue(), .to = 2, .completion = [&](bool) {
                                  addSpring(*dial, "turn",
                                      {.property = dialValue(), .to = 1, .completion = logCompletion("third")});
                              }});
    // This leaves addSpring's springs alone. The second one still has to reach 2, which only the
    // recorded peak shows later, before the third brings the dial to 1.
    kivo_removeAllAnimations(*dial);
    clock.advance(3);
    EXPECT_GE(dial->highest, 2);
    EXPECT_EQ(dial->value, 1);
    EXPECT_THAT(log, ElementsAre("first cancelled", "third ended"));
}

TEST_F(SpringEngine, AScaleThatSwingsThroughZeroComesBackTheRightWayUp)
{
    const auto layer = make<Layer>();
    withoutAnimation([&] { layer->setTransform(Transform3D::translation(3, 4)); });
    // Bouncing past a target of 0.01 takes the scale below zero on both axes. In the matrix that
    // looks like a half turn, so the sign cannot be read from the lengths of its axes.
    addSpring(*layer, "scale", {.property = layerScaleXYProperty(), .to = Point{0.01f, 0.01f}, .bounciness = 13});
    clock.advanceFrames(12);
    EXPECT_LT(layer->presentation().transform.m11, 0);
    addSpring(*layer, "scale", {.property = layerScaleXYProperty(), .to = Point{2, 1}});
    clock.advance(2);
    // The translation must be kept too, and no flip may remain from the negative phase.
    EXPECT_EQ(layer->presentation().transform, Transform3D::translation(3, 4).scaled(2, 1));
}

TEST_F(SpringEngine, MovesOneCornerOfAQuadrilateral)
{
    const auto layer = make<Layer>();
    layer->setAnchorPoint({});
    layer->setFrame({0, 0, 80, 80});
    // Two springs shape the same layer at once, one moving a whole corner and the other a single
    // coordinate. Neither may undo the other's work, and the bottom right corner stays at (80,
    // 80).
    addSpring(*layer, "corner", {.property = *HXKPropertyWithName("quadrilateral.tr"), .to = Point{100, 30}});
    addSpring(*layer, "edge", {.property = *HXKPropertyWithName("quadrilateral.bl.y"), .to = 95});
    clock.advance(2);
    const HXKQuad quad = quadrilateral(*layer);
    EXPECT_LT(HXKPointDistance(quad.tr, {100, 30}), 0.01);
    EXPECT_LT(HXKPointDistance(quad.bl, {0, 95}), 0.01);
    EXPECT_LT(HXKPointDistance(quad.br, {80, 80}), 0.01);
    // The bare name without a corner is no property, so a lookup must be checked before it is
    // dereferenced.
    EXPECT_EQ(HXKPropertyWithName("quadrilateral"), nullptr);
}

} // namespace
} // namespace lumora
