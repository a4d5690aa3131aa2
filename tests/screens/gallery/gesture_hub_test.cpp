/*
 * Checks which calls the hub makes on its delegate when a view is touched. A test picks the
 * gesture types with attach, makes gestures, and compares the text from takeCalls with the
 * expected sequence, so a missing, extra or misplaced call fails.
 */
#include "screens/gallery/gesture_hub.h"

#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "support/ui/ui_driver.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

using Type = TQGestureType;

constexpr Point kMiddle{500, 400};

// Notes each call, and a run of equal ones once.
struct Listener final : TQGestureRecognizerDelegate {
    void doubleTapped(GestureRecognizer&) override { note("doubleTapped"); }
    void tapped(GestureRecognizer&) override { note("tapped"); }
    void startPanVertical(GestureRecognizer&) override { note("startPan"); }
    void panVertical(GestureRecognizer&) override { note("pan"); }
    void endPanVertical(GestureRecognizer&) override { note("endPan"); }
    void startPinch(PinchGestureRecognizer&) override { note("startPinch"); }
    void pinch(PinchGestureRecognizer&) override { note("pinch"); }
    void endPinch(PinchGestureRecognizer&) override { note("endPinch"); }
    void cancelPinch(PinchGestureRecognizer&) override { note("cancelPinch"); }
    void startRotate(RotationGestureRecognizer&) override { note("startRotate"); }
    void rotate(RotationGestureRecognizer&) override { note("rotate"); }
    void endRotate(RotationGestureRecognizer&) override { note("endRotate"); }

    void note(const QString& call)
    {
        // Progress is reported as often as the touches move, so repeats are dropped to keep the
        // expected text independent of that number.
        if (!calls.endsWith(call))
            calls << call;
    }

    QStringList calls;
};

class GestureHub : public testing::Test {
protected:
    void attach(TQGestureTypes types, TQGestureRecognizer::Recognizers prioritized = {})
    {
        hub = make<TQGestureRecognizer>(std::move(prioritized), types);
        hub->setDelegate(listener);
        hub->addRecognizersToView(*view);
    }

    QString takeCalls()
    {
        // A tap waits until a double tap is ruled out, so time has to pass before the list is read
        // and emptied.
        ui.wait(1);
        return std::exchange(listener->calls, {}).join(' ');
    }

    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr view = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(view);
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<TQGestureRecognizer> hub;
};

} // namespace

TEST_F(GestureHub, ReportsEachGestureAndATapOnlyWhenNothingElseClaimsIt)
{
    attach(Type::Tap | Type::DoubleTap | Type::Pinch | Type::Rotation);
    ui.tap(kMiddle);
    EXPECT_EQ(takeCalls(), "tapped");
    ui.doubleTap(kMiddle);
    EXPECT_EQ(takeCalls(), "doubleTapped");
    ui.pinch(kMiddle, 100, 300);
    EXPECT_EQ(takeCalls(), "startPinch pinch endPinch");

    ui.pinch(kMiddle, 100, 300, 0, Release::Never);
    Application::shared().cancelTouches();
    EXPECT_EQ(takeCalls(), "startPinch pinch cancelPinch");
    // The distance stays 200, so just the turning is reported. A cancelled rotation is expected to
    // end with endRotate, where a cancelled pinch has a call of its own.
    ui.pinch(kMiddle, 200, 200, 1, Release::Never);
    Application::shared().cancelTouches();
    EXPECT_EQ(takeCalls(), "startRotate rotate endRotate");

    // With the listener released, takeCalls can no longer be used; the hub just has to get through
    // the gesture.
    listener.reset();
    ui.pinch(kMiddle, 100, 300);
}

TEST_F(GestureHub, ReportsItsOwnersPan)
{
    // With no types the hub adds no recognizer, but it still reports a pan that its owner passes
    // to handlePan.
    attach({});
    EXPECT_TRUE(view->gestureRecognizers().empty());
    const auto pan = make<PanGestureRecognizer>();
    pan->addAction(hub->lifetime(), [&] { hub->handlePan(*pan); });
    view->addGestureRecognizer(pan);
    ui.drag(kMiddle, {500, 600});
    EXPECT_EQ(takeCalls(), "startPan pan endPan");
}

// The hub knows the rival from the start, yet gives way once it is on the view too. The rival has
// no action, so the list stays empty.
TEST_F(GestureHub, YieldsToAPrioritisedRecognizerOnlyWhileThatIsAttached)
{
    const auto rival = make<PinchGestureRecognizer>();
    attach(Type::Pinch, {rival});
    ui.pinch(kMiddle, 100, 300);
    EXPECT_EQ(takeCalls(), "startPinch pinch endPinch");

    view->addGestureRecognizer(rival);
    ui.pinch(kMiddle, 100, 300);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(GestureHub, TellsWhatClassesAListIsOf)
{
    attach(Type::Tap | Type::Pinch | Type::Rotation);
    const auto all = hub->allRecognizers();
    // Pinch and rotation both match through TwoFingerGestureRecognizer, while the second list has
    // nothing for the rotation. The extra parentheses keep the macro from splitting at the comma.
    EXPECT_TRUE((TQGestureRecognizer::objectsConsistOfClasses<TapGestureRecognizer, TwoFingerGestureRecognizer>(all)));
    EXPECT_FALSE((TQGestureRecognizer::objectsConsistOfClasses<TapGestureRecognizer, PinchGestureRecognizer>(all)));
}

} // namespace lumora
