/*
 * Checks when the splash hands the configuration to its caller, measured on a manual clock. A test
 * first prepares the newsstand or loads the configuration, then calls show(), which opens the
 * splash and counts callbacks in calls. After waiting, it compares that count and the views on
 * screen.
 */
#include "app/splash_controller.h"

#include "fixtures/newsstand_fixture.h"
#include "platform/ui/controls/spinner.h"
#include "support/ui/ui_driver.h"
#include "ui/components/states/state_views.h"

#include "core/webservices/configuration/configuration_manager.h"

namespace lumora {
namespace {

class SplashTest : public testing::Test, public NewsstandFixture {
protected:
    void show(QELSplashController::Kind kind = QELSplashController::Kind::Launch)
    {
        const auto splash = make<QELSplashController>(kind);
        window = showInWindow(splash);
        splash->callbackWhenOrIfConfigExists([this](const ConfigurationPtr&) { ++calls; });
    }

    ManualClock clock;
    UiDriver ui{clock};
    WindowPtr window;
    int calls = 0;
};

TEST_F(SplashTest, AConfigurationThatIsThereWaitsForTheLogo)
{
    loadConfiguration();
    show();
    ui.wait(0.9);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ui.find<Spinner>());
    // The two waits add up to 1.1 seconds, so the callback has to come after 0.9 seconds although
    // the configuration was there from the start.
    ui.wait(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SplashTest, TheForcedUpdateScreenHasNothingToWaitFor)
{
    loadConfiguration();
    show(QELSplashController::Kind::ForceUpdateScreen);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ui.find("splashLogo"));
    EXPECT_FALSE(ui.find<Spinner>());
}

TEST_F(SplashTest, AConfigurationThatComesWhileTheFailureShowsEndsTheSplashOnce)
{
    newsstand.addFault({.pattern = "/configurations/"});
    show();
    ASSERT_TRUE(waitUntil([&] { return ui.find<QELLoadingFailedView>(); }));
    ui.wait(6);
    EXPECT_EQ(calls, 0);

    newsstand.clearFaults();
    QELConfigurationManager::instance()->retryLoadNow();
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    // The extra wait gives a late second callback time to show up in the count.
    ui.wait(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace lumora
