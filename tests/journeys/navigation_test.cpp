// Getting about in the app: the side menu, the push stack, modals and the zoom push.
#include "journeys/harness/journey.h"

#include "app/app_delegate.h"
#include "app/menu/main_menu_controller.h"
#include "screens/archive/cells/super_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/contents/issue_toc_protocol.h"
#include "screens/home/home_screen_controller.h"
#include "screens/settings/settings_controller.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "ui/components/remote_image_view.h"
#include "ui/components/sandbox_view.h"

namespace lumora {
namespace {

// Steers the app by touch, menu choices and links, and compares the controllers at the root, on
// the push stack and among the modals with what each step should leave there. `is` makes a plain
// function out of a screen type, so that a table can pair a menu title with the screen it leads
// to. Navigation is animated and loads over the network, so the steps wait for a condition before
// the next touch.
template<typename Screen>
bool is(const ScreenPtr& screen)
{
    return dynamic_cast<Screen*>(screen.get());
}

LUMORA_JOURNEY_ON_BOTH_DEVICES(NavigationJourney);

TEST_P(NavigationJourney, SideMenuOpensByDragAndByButtonAndLeadsToEveryKindOfScreen)
{
    launchToFirstScreen();
    const ScreenPtr home = root().rootController();
    ui().drag({70, 45}, {290, 45});
    waitUntilTouchable("the first row", [&] { return app().delegate().menu()->tableView()->cellForRow({0, 0}); });
    screenshot("menu");
    chooseMenuItem("Forsiden");
    // Pointers are compared, so a new home screen of the same type would fail here.
    EXPECT_EQ(root().rootController(), home) << "Choosing the open item again only closes the menu";

    const std::pair<QString, bool (*)(const ScreenPtr&)> routes[] = {
        {"Dagens avis", is<QELIssueTOCProtocol>},
        {"Sport", is<QELIssueGroupViewController>},
        {"Favoritter", is<QELIssueGroupViewController>},
        {"Abonnement", is<QELSettingsController>},
        {"Om Lumora", is<QELClosedBrowserController>},
        {"Veiledning", is<QELDummyViewController>},
        {"Forsiden", is<QELHomeScreenController>},
    };
    for (const auto& [title, isItsScreen] : routes) {
        // Held weakly, since a strong pointer here would itself keep the old screen alive and the
        // wait below would never end.
        const std::weak_ptr<QELViewController> previous = root().rootController();
        chooseMenuItem(title);
        EXPECT_TRUE(isItsScreen(root().rootController())) << qPrintable(title);
        screenshot(title);
        // Home is exempt because `home` above still owns it; any other screen has to be gone once
        // the menu has replaced it.
        waitFor("the screen before " + title + " to be freed",
            [&] { return previous.expired() || previous.lock() == home; });
    }
    EXPECT_EQ(warnings.text(), "");
}

TEST_P(NavigationJourney, PushedScreensAndModalsComeAndGoInOrder)
{
    launchToFirstScreen();
    open("lumora://open/publication/daily/issue/" + newsstand.latestIssueId());
    const auto contents = waitForScreen<QELIssueTOCProtocol>();

    const QString site = "lumora://open/site/url?url=" + percentEscaped(newsstand.siteUrl());
    open(site);
    open(site);
    ASSERT_EQ(root().activeModals().size(), 1u) << "The same page is not opened over itself";
    // The query is escaped like the address before it, so that it belongs to the inner page. That
    // makes it another page, which does open on top.
    open(site + percentEscaped("?side=2"));
    ASSERT_EQ(root().activeModals().size(), 2u);

    // The same button is tapped three times: it closes the upper modal, then the lower one, then
    // pops the contents. Each result is awaited so that the next tap does not land on a screen
    // that is leaving.
    tapLeftBarButton();
    waitFor("one modal to close", [] { return root().activeModals().size() == 1; });
    tapLeftBarButton();
    waitFor("the contents to get the focus", [&] { return contents->hasMainFocus(); });
    tapLeftBarButton();
    waitForScreen<QELHomeScreenController>();

    tapLeftBarButton();
    tapView("menuLogo");
    waitForScreen<QELClosedBrowserController>();
}

TEST_P(NavigationJourney, ZoomPushCanBeCancelledAndThenFinished)
{
    launchToFirstScreen();
    chooseMenuItem("Sport");
    const auto archive = waitForScreen<QELIssueGroupViewController>();
    // The newest issue is loaded for the archive's header, so only an older one has to be waited for.
    const QString issueId = newsstand.issueIds(sample::sport)[2];
    // The held request keeps the contents from arriving, which leaves the zoom open long enough to
    // be cancelled.
    newsstand.addFault({.pattern = "/issues/" + issueId, .kind = NewsstandFault::Kind::Hold});
    // Looked up afresh at each poll, since the cell may not exist until the archive has scrolled
    // to it; null means not yet.
    const auto cover = [&]() -> ViewPtr {
        const auto cell = archive->scrollToAndGettCellForIssueId(issueId);
        return cell ? cell->coverImageView() : nullptr;
    };
    const auto isZooming = [&] { return bool(ui().find<QELSandboxView>()); };

    tapWhenTouchable("the cover", cover);
    waitFor("the zoom", isZooming);
    ui().wait(0.4);
    ui().tap({10, Device::screenSize().height - 10});
    waitFor("the cover to fly back", [&] { return !isZooming(); });
    // A cancelled zoom must leave no half-pushed screen behind, and the archive must take touches
    // again.
    EXPECT_TRUE(root().pushStack().empty());
    EXPECT_TRUE(archive->hasMainFocus());

    newsstand.clearFaults();
    tapWhenTouchable("the cover", cover);
    waitForScreen<QELIssueTOCProtocol>();
    // The contents can be on the stack while the zoom view is still up, so both are awaited.
    waitFor("the zoom to end", [&] { return !isZooming(); });
    EXPECT_EQ(root().pushStack().size(), 1u);
    screenshot("zoomed");
    tapLeftBarButton();
    waitUntilTouchable("the cover", cover);
    EXPECT_TRUE(root().pushStack().empty());
}

} // namespace
} // namespace lumora
