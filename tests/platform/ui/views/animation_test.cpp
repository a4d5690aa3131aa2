/*
 * Checks what layers show while they animate, as opposed to the values the view reports, and when
 * completions run. Tests start an animation, move the manual clock and read the layer's
 * presentation at known moments. With a linear curve of one second, the time passed is also the
 * share of the way covered.
 */
#include "platform/ui/view_animation.h"
#include "support/ui/ui_driver.h"

#include <gmock/gmock.h>

#include <cmath>

namespace lumora {

namespace {

using testing::ElementsAre;

class Animation : public testing::Test {
protected:
    AnimationCompletion record()
    {
        return [this](bool finished) { outcomes.push_back(finished); };
    }

    ManualClock clock;
    UiDriver ui{clock};
    ViewPtr view = make<View>(Rect{0, 0, 100, 100});
    const WindowPtr window = showInWindow(view);
    const AnimationOptions oneSecond{.duration = 1, .curve = TimingCurve::linear()};
    std::vector<bool> outcomes;
};

} // namespace

TEST_F(Animation, ChangesThePresentationAndNeverTheModel)
{
    const auto changes = [&] {
        view->setFrame({50, 0, 100, 100});
        // The last value counts, and the way starts from what was shown before the block. After a
        // quarter, x is 50 and the width 150; starting from the first setFrame, x would be 87.5.
        view->setFrame({200, 0, 300, 100});
        withoutAnimation([&] { view->setAlpha(0.5f); });
    };
    animate(oneSecond, changes, record());
    ui.wait(0.25);
    EXPECT_EQ(view->frame(), (Rect{200, 0, 300, 100}));
    EXPECT_EQ(view->layer()->presentation().frame(), (Rect{50, 0, 150, 100}));
    EXPECT_EQ(view->layer()->presentation().opacity, 0.5f);
    EXPECT_THAT(outcomes, ElementsAre());
    ui.wait(0.8);
    EXPECT_THAT(outcomes, ElementsAre(true));
}

TEST_F(Animation, CompletionAlwaysRunsAndNeverInsideTheCall)
{
    const auto fadeTo = [&](float alpha) {
        animate(
            oneSecond, [&] { view->setAlpha(alpha); }, record());
    };
    // The alpha is 1 already, so nothing changes, yet the completion reports true later. The next
    // three fades end early, by a newer fade, by removal and by the loss of the view, and report
    // false.
    fadeTo(1);
    EXPECT_THAT(outcomes, ElementsAre());
    fadeTo(0);
    ui.wait(0.5);
    fadeTo(1);
    EXPECT_FLOAT_EQ(view->layer()->presentation().opacity, 0.5f);
    view->layer()->removeAllAnimations();
    fadeTo(0);
    std::exchange(view, nullptr)->removeFromSuperview();
    ui.wait(0);
    EXPECT_THAT(outcomes, ElementsAre(true, false, false, false));
}

TEST_F(Animation, BareLayersAnimateByThemselvesOnceTheyHaveBeenSeen)
{
    const auto bar = make<Layer>();
    view->layer()->addSublayer(bar);
    bar->setFrame({0, 0, 10, 4});
    EXPECT_EQ(bar->presentation().bounds.width, 10);

    // Until the layer has been shown once, changes to it take effect without animation.
    ui.wait(0);
    bar->disableImplicitAnimations({LayerProperty::Opacity});
    bar->setFrame({0, 0, 90, 4});
    bar->setOpacity(0.25f);
    ui.wait(0.1);
    EXPECT_THAT(bar->presentation().bounds.width, testing::AllOf(testing::Gt(20), testing::Lt(80)));
    EXPECT_EQ(bar->presentation().opacity, 0.25f);
    ui.wait(0.2);
    EXPECT_EQ(bar->presentation().bounds.width, 90);
}

TEST_F(Animation, KeyFramesTurnRatherThanShrinkAndMayAddUp)
{
    const KeyframeAnimation turns{.property = LayerProperty::Transform,
        .values = {Transform3D(), Transform3D::rotation(2), Transform3D::rotation(2.5f)},
        .isCumulative = true};
    view->layer()->addAnimation({.effect = turns, .duration = 1, .repeatCount = 2, .holdsEndValue = true}, "turn");
    // The waits add up to 0.25, 0.75, 1.25 and 6.25 seconds. The second round starts from the 2.5
    // of the first, so the third angle is 2.5 + 1 and the held end is 5. Blending matrices instead
    // of angles would shrink the view and miss these values.
    for (const auto& [seconds, angle] : {std::pair(0.25, 1.f), {0.5, 2.25f}, {0.5, 3.5f}, {5, 5.f}}) {
        ui.wait(seconds);
        EXPECT_NEAR(view->layer()->presentation().transform.m11, std::cos(angle), 1e-3) << angle;
        EXPECT_NEAR(view->layer()->presentation().transform.m12, std::sin(angle), 1e-3) << angle;
    }
    view->layer()->removeAnimation("turn");
    EXPECT_TRUE(view->layer()->presentation().transform.isIdentity());
}

TEST_F(Animation, ASpringOvershootsOnlyWhenLightlyDamped)
{
    for (const auto& [damping, overshoots] : {std::pair(0.4f, true), {1.f, false}}) {
        view->setCenter({0, 0});
        animate({.duration = 1, .springDamping = damping}, [&] { view->setCenter({100, 0}); });
        float furthest = 0;
        // Looks at single frames so as not to miss the peak, and stops just before the end.
        for (int frame = 0; frame < 59; ++frame) {
            clock.advanceFrames();
            furthest = std::max(furthest, view->layer()->presentation().position.x);
        }
        EXPECT_EQ(furthest > 101, overshoots);
        EXPECT_NEAR(view->layer()->presentation().position.x, 100, 0.5f);
        ui.wait(0.1);
    }
}

} // namespace lumora
