/*
 * Drives gesture recognizers with a simulated finger and compares what happened with an expected
 * string. The view under the finger and the attached recognizers write to one log, so "down taken
 * pan+ pan!" shows both what the view was told and which gesture won. Time passes when a helper
 * moves the manual clock, so a test must wait before it expects a delayed outcome. Reading the log
 * empties it, which lets several steps run on the same views.
 */
#include "input_test_base.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include <numbers>

namespace lumora {
namespace {

class TouchLogger final : public View {
public:
    TouchLogger(const Rect& frame, QStringList& log)
        : View(frame)
        , m_log(log)
    {
    }

    void touchesBegan(const Touches&) override { m_log << "down"; }
    void touchesEnded(const Touches&) override { m_log << "up"; }
    void touchesCancelled(const Touches&) override { m_log << "taken"; }

private:
    QStringList& m_log;
};

struct Rules final : GestureRecognizerDelegate {
    bool begins = true;
    bool receives = true;
    bool shares = false;

    bool gestureShouldBegin(GestureRecognizer&) override { return begins; }
    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return receives; }
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return shares; }
};

class GestureTest : public InputTest {
protected:
    // Notes every action but those of moves.
    template<typename T>
    std::shared_ptr<T> attach(View& view, const QString& name)
    {
        const auto recognizer = make<T>();
        recognizer->addAction(lifetime, [this, name, own = recognizer.get()] {
            // The index is the numeric value of the state, so the order must match GestureState. A
            // "?" in the log means that the action ran in a state no test expects.
            const char* const suffixes[] = {"?", "+", nullptr, "!", "x", "?"};
            if (const char* suffix = suffixes[int(own->state())])
                log << name + suffix;
        });
        view.addGestureRecognizer(recognizer);
        return recognizer;
    }

    ViewPtr outer = window->add<View>(Rect{0, 0, 600, 600});
    // Covers part of outer: a touch at (100, 100) lands in both views, one at (500, 450) misses
    // the logger and leaves just the gestures' notes.
    ViewPtr inner = outer->add<TouchLogger>(Rect{0, 0, 400, 400}, log);
};

TEST_F(GestureTest, TheWayAFingerMovesPicksOneGestureWhichTakesTheTouchFromTheView)
{
    attach<TapGestureRecognizer>(*outer, "tap");
    attach<LongPressGestureRecognizer>(*outer, "press");
    attach<PanGestureRecognizer>(*outer, "pan");

    ui.tap({100, 100});
    EXPECT_EQ(takeLog(), "down taken tap!");

    drag({100, 100}, {80, 0});
    EXPECT_EQ(takeLog(), "down taken pan+ pan!");

    press({100, 100});
    wait(0.6);
    slide({80, 0});
    lift();
    EXPECT_EQ(takeLog(), "down taken press+ press!");
}

TEST_F(GestureTest, ASingleTapWaitsForTheDoubleTapToFail)
{
    const auto single = attach<TapGestureRecognizer>(*outer, "single");
    const auto twice = attach<TapGestureRecognizer>(*outer, "double");
    twice->setNumberOfTapsRequired(2);
    single->requireToFail(twice);
    // Attached to no view, this one gets no touches. The single tap must not wait for it, or
    // "single!" would not come.
    single->requireToFail(make<PinchGestureRecognizer>());
    Point location;
    single->addAction(lifetime, [&] { location = single->locationInView(outer.get()); });

    // Nothing is noted at first, since a second tap could still follow. The location must outlast
    // the wait, because the action runs long after the finger has gone.
    ui.tap({500, 450});
    EXPECT_EQ(takeLog(), "");
    settle();
    EXPECT_EQ(takeLog(), "single!");
    EXPECT_EQ(location, (Point{500, 450}));

    ui.tap({500, 500});
    wait(0.1);
    ui.tap({502, 500});
    settle();
    EXPECT_EQ(takeLog(), "double!");
}

TEST_F(GestureTest, TheDelegateDecidesBetweenRivals)
{
    const auto rules = std::make_shared<Rules>();
    attach<PanGestureRecognizer>(*inner, "inner")->setDelegate(rules);
    attach<PanGestureRecognizer>(*outer, "outer");

    // The answers are begins, receives and shares. In the third case sharing changes nothing, as
    // the inner pan gets no touch. In the last, one delegate that agrees is enough, for the outer
    // pan has none.
    const std::pair<std::array<bool, 3>, const char*> cases[] = {
        {{true, true, false}, "down taken inner+ inner!"},
        {{false, true, false}, "down taken outer+ outer!"},
        {{true, false, true}, "down taken outer+ outer!"},
        {{true, true, true}, "down taken inner+ outer+ inner! outer!"},
    };
    for (const auto& [answers, expected] : cases) {
        std::tie(rules->begins, rules->receives, rules->shares) = std::tuple_cat(answers);
        drag({100, 100}, {80, 0});
        EXPECT_EQ(takeLog(), expected);
    }
}

TEST_F(GestureTest, APanMeasuresInTheAxesOfTheViewAndHasNoSpeedAfterARest)
{
    // A quarter turn points the view's x axis down the window, so a finger that moves by (0, 120)
    // moves by (120, 0) in the view.
    inner->setTransform(Transform3D::rotation(std::numbers::pi_v<float> / 2));
    const auto pan = attach<PanGestureRecognizer>(*inner, "pan");
    Point translation;
    Point velocity;
    pan->addAction(lifetime, [&] {
        translation = pan->translationInView(inner.get());
        velocity = pan->velocityInView(inner.get());
    });

    // Six frames at 60 a second take 0.1 seconds: 120 points make a speed of 1200.
    fling({100, 100}, {0, 120});
    EXPECT_NEAR(translation.x, 120, 0.1);
    EXPECT_NEAR(translation.y, 0, 0.1);
    EXPECT_NEAR(velocity.x, 1200, 10);

    drag({100, 100}, {0, 120});
    EXPECT_EQ(velocity, Point{});
}

TEST_F(GestureTest, AGestureIsCancelledOnceWhenItIsTurnedOffOrLosesItsTouchOrView)
{
    const auto pan = attach<PanGestureRecognizer>(*inner, "pan");
    // The entry that removes the view must stay last, since no later press could reach it.
    const Task interruptions[] = {
        [&] {
            pan->setEnabled(false);
            pan->setEnabled(true);
        },
        [] { Application::shared().cancelTouches(); },
        [&] {
            inner->removeFromSuperview();
            inner = nullptr;
        },
    };
    for (const Task& interrupt : interruptions) {
        press({100, 100});
        slide({50, 0});
        interrupt();
        slide({50, 0});
        lift();
        EXPECT_EQ(takeLog(), "down taken pan+ panx");
        EXPECT_EQ(pan->state(), GestureState::Possible);
    }
}

TEST_F(GestureTest, TouchesThatWereHeldBackArriveWhenTheGestureFails)
{
    const auto twice = attach<TapGestureRecognizer>(*outer, "double");
    twice->setNumberOfTapsRequired(2);
    twice->setDelaysTouchesBegan(true);

    // The view hears nothing while a second tap may come, then gets down and up together.
    ui.tap({100, 100});
    EXPECT_EQ(takeLog(), "");
    settle();
    EXPECT_EQ(takeLog(), "down up");
}

TEST_F(GestureTest, TwoFingersPinchAndRotateTogetherWhenAllowed)
{
    const auto rules = std::make_shared<Rules>();
    rules->shares = true;
    const auto pinching = attach<PinchGestureRecognizer>(*outer, "pinch");
    const auto turning = attach<RotationGestureRecognizer>(*outer, "turn");
    pinching->setDelegate(rules);
    float scale = 0;
    float rotation = 0;
    pinching->addAction(lifetime, [&] { scale = pinching->scale(); });
    turning->addAction(lifetime, [&] { rotation = turning->rotation(); });

    // The distance between the fingers grows from 100 to 200, hence a scale of 2.
    ui.pinch({200, 200}, 100, 200, 1.5f);
    EXPECT_NEAR(scale, 2, 0.001);
    EXPECT_NEAR(rotation, 1.5, 0.001);
}

} // namespace
} // namespace lumora
