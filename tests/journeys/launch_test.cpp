// From the start of the program to the first screen, with and without a server, and the update prompts.
#include "journeys/harness/journey.h"

#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/button.h"
#include "screens/home/home_screen_controller.h"
#include "ui/components/states/state_views.h"

namespace lumora {
namespace {

// Alert::current() is asked first because there may be no alert, and the waits below call this
// before one appears.
bool isAlertUp(const QString& title) { return Alert::current() && Alert::current()->title() == title; }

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
    // Holding the configuration keeps the program between the retry and the first screen, long
    // enough to check the splash.
    newsstand.addFault({.pattern = "/configurations/", .kind = NewsstandFault::Kind::Hold});
    tapWhenTouchable("the reload button", [&] { return failure->reloadContentButton(); });
    waitFor("the logo", [&] { return ui().find("splashLogo") && !isShownOnScreen(*failure); });
    // No screens may be built before the configuration has arrived.
    EXPECT_FALSE(root().rootController());
    screenshot("splash");

    newsstand.clearFaults();
    waitForFirstScreen();
    waitForScreen<QELHomeScreenController>();
    screenshot("home");
}

TEST_P(LaunchJourney, StoredConfigurationServesWithoutServer)
{
    // The first run is a separate process that fills the home folder; the launch further down runs
    // in the test itself and finds what was stored.
    const auto firstRun = startProgram();
    // Quitting before this line could end the run with the registration still under way.
    ASSERT_TRUE(firstRun->waitForLog("[PUSH] Did register pushtoken"));
    const ProcessResult result = firstRun->quit();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.console, "");

    newsstand.stop();
    launchToFirstScreen();
    waitForScreen<QELHomeScreenController>();
    // Seeing the failed registration shows that the second launch really had no server to talk to.
    waitForLog("[PUSH] Could not register pushtoken");
    EXPECT_FALSE(log.contains("Did register pushtoken"));
}

TEST_P(LaunchJourney, SuggestedUpdateCanBeDeclined)
{
    // 99 stands above the program's own version, which is what brings up the suggestion.
    newsstand.setConfigurationValue("applicationUpdates.latest.versionString", "99");
    launchToFirstScreen();
    waitFor("the suggestion", [&] { return isAlertUp("Ny versjon"); });
    screenshot("suggested");
    tapText("Nei");
    // Reaching a menu item shows that the declined alert no longer blocks the app.
    chooseMenuItem("Veiledning");
    EXPECT_TRUE(externalUrls.isEmpty());
}

TEST_P(LaunchJourney, ForcedUpdateReplacesAStoredSuggestionAndBlocksTheApp)
{
    newsstand.setConfigurationValue("applicationUpdates.latest.versionString", "99");
    // This run only stores the configuration with the suggestion, before the minimum is raised.
    ASSERT_TRUE(startProgram()->waitForFirstScreen());

    newsstand.setConfigurationValue("applicationUpdates.minimum.versionString", "99");
    // While the new configuration is held back, the launch has just the stored one, so the
    // suggestion must come first and the demand after the release.
    newsstand.addFault({.pattern = "/configurations/", .kind = NewsstandFault::Kind::Hold});
    launchToFirstScreen();
    waitFor("the suggestion", [&] { return isAlertUp("Ny versjon"); });
    newsstand.clearFaults();
    waitFor("the demand", [&] { return isAlertUp("Appen må oppdateres"); });
    // A single button means that the demand cannot be declined.
    ASSERT_EQ(Alert::current()->buttonTitles().size(), 1);
    tapText(Alert::current()->buttonTitles().first());
    waitFor("the store", [&] { return externalUrls.size() == 1; });

    // Opening the store closes the alert but must not free the app. The button is tapped only
    // while no alert is up, and the demand has to return in place of the menu.
    waitFor("a tap on the menu button to bring the demand back", [&] {
        if (!Alert::current())
            ui().tap(*root().rootController()->topBar()->leftItem());
        return isAlertUp("Appen må oppdateres");
    });
    EXPECT_FALSE(root().isMenuVisible());
}

} // namespace
} // namespace lumora
