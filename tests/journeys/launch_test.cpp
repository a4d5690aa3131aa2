// From the start of the program to the first screen, with and without a server, and the update prompts.
#include "journeys/harness/journey.h"

#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/button.h"
#include "screens/home/home_screen_controller.h"
#include "ui/components/states/state_views.h"

namespace lumora {
namespace {

LUMORA_JOURNEY_ON_BOTH_DEVICES(LaunchJourney);

TEST_P(LaunchJourney, FirstLaunchWithoutServerFailsAndARetryShowsThePaper)
{
    newsstand.stop();
    launch();
    const auto failure = waitFor("the failure view", [&] { return ui().find<QELLoadingFailedView>(); });
    EXPECT_FALSE(failure->title().isEmpty());
    EXPECT_FALSE(ui().find("splashLogo"));
    screenshot("failure");

    ASSERT_TRUE(newsstand.start());
    newsstand.addFault({.pattern = "/configurations/", .kind = NewsstandFault::Kind::Hold});
    tapWhenTouchable("the reload button", [&] { return failure->reloadContentButton(); });
    waitFor("the logo", [&] { return ui().find("splashLogo") && !isShownOnScreen(*failure); });
    EXPECT_FALSE(root().rootController());
    screenshot("splash");

    newsstand.clearFaults();
    waitForFirstScreen();
    waitForScreen<QELHomeScreenController>();
    screenshot("home");
}

TEST_P(LaunchJourney, StoredConfigurationServesWithoutServer)
{
    const auto firstRun = startProgram();
    ASSERT_TRUE(firstRun->waitForLog("[PUSH] Did register pushtoken"));
    const ProcessResult result = firstRun->quit();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.console, "");

    newsstand.stop();
    launchToFirstScreen();
    waitForScreen<QELHomeScreenController>();
    waitForLog("[PUSH] Could not register pushtoken");
    EXPECT_FALSE(log.contains("Did register pushtoken"));

    // The next configuration registers again, with the same token, and that is in no log line.
    ASSERT_TRUE(newsstand.start());
    newsstand.setConfigurationValue("issueRefreshInterval", 61);
    event(SystemEvent::Background);
    event(SystemEvent::Foreground);
    waitForLog("[PUSH] Did register pushtoken");
    const auto registrations = newsstand.requests("/api/v1/push/ios/[0-9a-f]{64}(\\?|$)");
    ASSERT_EQ(registrations.size(), 2);
    EXPECT_EQ(registrations[0].path, registrations[1].path);
    EXPECT_FALSE(log.contains(registrations[0].path.section('/', -1)));
}

TEST_P(LaunchJourney, SuggestedUpdateCanBeDeclinedButAForcedOneBlocksTheApp)
{
    const auto isAlertUp = [](const QString& title) { return Alert::current() && Alert::current()->title() == title; };
    const auto publish = [&](const QString& keyPath, const QString& version) {
        newsstand.setConfigurationValue(keyPath, version);
        event(SystemEvent::Background);
        event(SystemEvent::Foreground);
    };

    newsstand.setConfigurationValue("applicationUpdates.latest.versionString", "98");
    launchToFirstScreen();
    waitFor("the suggestion", [&] { return isAlertUp("Ny versjon"); });
    screenshot("suggested");
    tapText("Nei");
    chooseMenuItem("Veiledning");
    EXPECT_TRUE(externalUrls.isEmpty());

    publish("applicationUpdates.latest.versionString", "99");
    waitFor("the second suggestion", [&] { return isAlertUp("Ny versjon"); });
    publish("applicationUpdates.minimum.versionString", "99");
    waitFor("the demand", [&] { return isAlertUp("Appen må oppdateres"); });
    ASSERT_EQ(Alert::current()->buttonTitles().size(), 1);
    tapText(Alert::current()->buttonTitles().first());
    waitFor("the store", [&] { return externalUrls.size() == 1; });

    waitFor("a tap on the menu button to bring the demand back", [&] {
        if (!Alert::current())
            ui().tap(*root().rootController()->topBar()->leftItem());
        return isAlertUp("Appen må oppdateres");
    });
    EXPECT_FALSE(root().isMenuVisible());
}

} // namespace
} // namespace lumora
