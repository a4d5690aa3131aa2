/*
 * Drives the shared application object and the windows above it, and compares what was heard with
 * the exact sequence expected. One recorder notes the delegate's life cycle calls, another the tap
 * count of touches that end on it, so a missing, extra or misplaced call shows up as a different
 * list. All the tests work on the same shared application object.
 */
#include "platform/base/queue.h"
#include "platform/ui/view_animation.h"
#include "support/ui/ui_driver.h"

#include <gmock/gmock.h>

namespace lumora {

namespace {

using testing::ElementsAre;

struct TapCounter final : View {
    using View::View;

    void touchesEnded(const Touches& touches) override { tapCounts.push_back(touches.front()->tapCount); }

    std::vector<int> tapCounts;
};

struct RecordingDelegate final : ApplicationDelegate {
    void applicationDidFinishLaunching() override { calls << "launched"; }
    void applicationDidBecomeActive() override { calls << "active"; }
    void applicationWillResignActive() override { calls << "resigning"; }
    void applicationDidEnterBackground() override { calls << "background"; }
    void applicationWillEnterForeground() override { calls << "foreground"; }
    void applicationWillTerminate() override { calls << "ending"; }

    QStringList calls;
};

} // namespace

TEST(Application, GoesThroughItsLifeCycleAndWaitsForBackgroundTasks)
{
    const auto delegate = std::make_shared<RecordingDelegate>();
    Application& application = Application::shared();
    application.setDelegate(delegate);
    application.launch();
    application.enterForeground();
    application.enterBackground();
    // Repeating a state adds no call: this line and the early enterForeground() leave no trace in
    // the expected text.
    application.enterBackground();
    application.enterForeground();

    const Disposable task = Application::beginBackgroundTask("Saving");
    // The block runs while terminate() waits for the open task, which is why "saved" stands
    // between "background" and "ending".
    mainQueue().async([&] {
        delegate->calls << "saved";
        task.dispose();
    });
    application.terminate();
    EXPECT_EQ(delegate->calls.join(' '),
        "launched active resigning background foreground active resigning background saved ending");
}

TEST(Application, TouchesGoToTheHighestWindowUnlessInteractionIsOff)
{
    ManualClock clock;
    UiDriver ui(clock);
    const auto above = make<TapCounter>(Rect{0, 0, 100, 100}), below = make<TapCounter>(Rect{0, 0, 400, 400});
    const auto alertWindow = showInWindow(above);
    // Shrunk to 100 by 100, the alert window covers {50, 50} but leaves {200, 200} to the main
    // window.
    alertWindow->setFrame(above->frame());
    alertWindow->setLevel(kWindowLevelAlert);
    const auto mainWindow = showInWindow(below);
    ui.doubleTap({50, 50});
    ui.wait(1);
    ui.tap({50, 50});
    // A double tap counts 1, then 2; after a second's pause the count starts again at 1.
    EXPECT_THAT(above->tapCounts, ElementsAre(1, 2, 1));

    Application& application = Application::shared();
    ui.touchDown({200, 200});
    application.beginIgnoringInteractionEvents();
    // Ignoring nests: two begins need two ends, so the tap between the two end calls is still
    // dropped.
    application.beginIgnoringInteractionEvents();
    ui.touchUp();
    application.endIgnoringInteractionEvents();
    ui.tap({200, 200});
    application.endIgnoringInteractionEvents();
    animate(1, [&] { below->setAlpha(0.5f); });
    ui.tap({200, 200});
    // Three touches have ended here and one was heard, the one already down when ignoring began.
    // The last tap fell on a view in the middle of its animation.
    EXPECT_THAT(below->tapCounts, ElementsAre(1));
    ui.wait(1.1);
    ui.tap({200, 200});
    EXPECT_THAT(below->tapCounts, ElementsAre(1, 1));
}

TEST(Application, HandsNoLocalAddressToTheDesktop)
{
    QStringList opened;
    Application::shared().setUrlOpener([&](const QUrl& url) { return opened << url.toString(), true; });
    // QUrl lowercases the scheme, so FILE counts as file. A bare path and an empty address have no
    // scheme at all.
    for (const char* address : {"https://example.org/a", "FILE:///bin/sh", "/etc/passwd", "mailto:a@example.org", ""})
        Application::shared().openUrl(QUrl(address));
    EXPECT_THAT(opened, ElementsAre("https://example.org/a", "mailto:a@example.org"));
}

} // namespace lumora
