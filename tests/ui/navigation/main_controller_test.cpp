/*
 * Exercises the main controller's stack of pushed screens, its modals, the side menu, update
 * alerts, the tutorial and the section menu. Every test starts with the fixture's root screen in
 * place and moves time by hand, as most changes slide. Checks made without a wait show what must
 * hold at once; those after a wait show where things end. Focus, status bar and blocked
 * interaction are shared by all screens, so tests look at them after screens come and go.
 */
#include "core/webservices/version.h"
#include "platform/base/assert.h"
#include "platform/base/settings.h"
#include "platform/ui/controls/alert.h"
#include "support/log_capture.h"
#include "ui/components/tutorial/tutorial_view.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/navigation_fixture.h"

#include <gmock/gmock.h>

namespace lumora {

TEST_F(NavigationTest, FocusAndStatusStripFollowTheTopmostScreen)
{
    const auto pushed = make<QELViewController>(), modal = make<QELViewController>();
    pushed->setStyle(ScreenStyle::FullScreen);
    // The modal is presented first and the full-screen one pushed beneath it, so the modal must
    // keep both focus and a visible status bar.
    main.presentModal(modal, ModalTransition::Slide);
    main.addViewController(pushed, true);
    ui.wait(1);
    EXPECT_TRUE(modal->hasMainFocus());
    EXPECT_FALSE(Application::shared().isStatusBarHidden());

    // A second tap can land while the modal slides away.
    const Task close = modal->topBar()->leftItem()->actionBlock;
    close();
    close();
    ui.wait(1);
    EXPECT_FALSE(modal->view()->window());
    EXPECT_TRUE(pushed->hasMainFocus());
    EXPECT_TRUE(Application::shared().isStatusBarHidden());

    // Back to a standard style, so that the top bar with its back button can be tapped.
    pushed->setStyle(ScreenStyle::Standard, BarAnimation::Slide);
    ui.wait(1);
    tapAndWait("back");
    // Only the root is left, so this pop must change nothing.
    main.popTopMostControllerAnimated(true, true);
    EXPECT_TRUE(root->hasMainFocus());
    EXPECT_FALSE(pushed->view()->window());
    EXPECT_FALSE(Application::shared().isIgnoringInteractionEvents());
}

TEST_F(NavigationTest, APushCompletionActsOnItsOwnScreenOnly)
{
    const auto cancelled = make<QELViewController>(), later = make<QELViewController>(),
               dropped = make<QELViewController>();
    // Without a second argument the push is left open, and the returned function settles it: true
    // completes it, false takes it back.
    const auto cancel = main.addViewController(cancelled);
    main.addViewController(later, false);
    // Another screen has been pushed on top since, and must stay when this one is taken back.
    cancel(false);
    EXPECT_EQ(main.pushStack(), std::vector{later});
    const LogCapture log;
    // A push can be settled only once.
    EXPECT_THROW(cancel(true), AssertionFailure);

    const auto finish = main.addViewController(dropped);
    // The push is still open when the root is replaced, so settling it afterwards must not bring
    // its screen into the window.
    main.setRootController(make<QELViewController>());
    finish(true);
    EXPECT_FALSE(dropped->view()->window());
    EXPECT_FALSE(later->view()->window());
}

TEST_F(NavigationTest, ANewRootScreenSweepsAwayPushedScreensAndModalsAtOnce)
{
    const auto pushed = make<QELViewController>(), modal = make<QELViewController>();
    const auto newRoot = make<QELViewController>();
    newRoot->setStyle(ScreenStyle::FullScreen);
    main.addViewController(pushed, true);
    main.presentModal(modal, ModalTransition::Slide);
    // Just long enough for both slides to be under way.
    ui.wait(0.1);

    // Although this is animated, the old screens must be gone before any time passes, hence no
    // wait before the checks.
    main.setRootController(newRoot, true);
    EXPECT_TRUE(main.pushStack().empty());
    EXPECT_TRUE(main.activeModals().empty());
    EXPECT_FALSE(pushed->view()->window());
    EXPECT_FALSE(modal->view()->window());
    EXPECT_FALSE(root->view()->window());
    EXPECT_FALSE(modal->hasMainFocus());
    EXPECT_TRUE(newRoot->hasMainFocus());
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    EXPECT_FALSE(main.gotController(modal.get()) || main.gotController(pushed.get()));
    const LogCapture log;
    // The modal was already swept away, so dismissing it now is a misuse that asserts.
    EXPECT_THROW(main.dismissModal(modal, ModalTransition::Slide), AssertionFailure);

    // The slide that was cut short still hands the interaction back.
    ui.wait(1);
    EXPECT_FALSE(Application::shared().isIgnoringInteractionEvents());
    EXPECT_FALSE(pushed->view()->window());
}

TEST_F(NavigationTest, TheMenuOpensByButtonOrDragAndClosesByATapOrANewScreen)
{
    // The root's left edge tells the state: 0 is closed, 320 is open. It asks for the root each
    // time and so follows a replaced one.
    const auto left = [&] { return frameOnScreen(*main.rootController()->view()).x; };
    tapAndWait("menu");
    EXPECT_EQ(left(), 320);
    ui.tap({700, 400});
    ui.wait(1);
    EXPECT_EQ(left(), 0);

    struct Drag {
        float from, to;
        Release release;
        float left;
    };
    // Each drag starts from where the last one ended. At rest the distance decides: 140 of 320
    // falls back, 180 opens. In motion the direction decides: 100 to the left closes, and 100 to
    // the right opens though it is less than half. Dragging a closed menu left does nothing.
    for (const Drag drag : {Drag{400, 540, Release::AtRest, 0}, {400, 580, Release::AtRest, 320},
             {900, 800, Release::Moving, 0}, {400, 100, Release::AtRest, 0}, {400, 500, Release::Moving, 320}}) {
        ui.drag({drag.from, 45}, {drag.to, 45}, 0.1, drag.release);
        ui.wait(1);
        EXPECT_EQ(left(), drag.left) << drag.from << " to " << drag.to;
    }

    // The last drag left the menu open. The new root first appears at the open position, is still
    // there after 0.4 seconds, and has closed the menu by 1.
    main.setRootController(make<QELViewController>(), true);
    ui.wait(0.4);
    EXPECT_EQ(left(), 320);
    ui.wait(0.6);
    EXPECT_EQ(left(), 0);
}

TEST_F(NavigationTest, AForcedUpdateReplacesASuggestedOneAndBlocksForGood)
{
    int opened = 0;
    Settings::set("appStoreAddress", "https://store.example/%@");
    // The count doubles as the answer: it is above zero, so it reads as true, the address was
    // opened.
    Application::shared().setUrlOpener([&](const QUrl&) { return ++opened; });
    const auto answer = [&](const char* title, int button) {
        ui.wait(1);
        ASSERT_TRUE(Alert::current());
        EXPECT_EQ(Alert::current()->title(), title);
        Alert::current()->clickButton(button);
        ui.wait(1);
    };

    kSuggestApplicationUpdateNotification.post({{"title", "May"}});
    // Button 0 of a suggestion just closes it, while button 0 of a forced update opens the store.
    answer("May", 0);
    EXPECT_EQ(opened, 0);

    kSuggestApplicationUpdateNotification.post({{"title", "May"}});
    // Replaces the suggestion before it, and the one after it must not replace this.
    kForceApplicationUpdateNotification.post({{"title", "Must"}});
    kSuggestApplicationUpdateNotification.post({{"title", "May"}});
    answer("Must", 0);
    tapAndWait("menu");
    // The alert is back although it was answered, and it keeps the tap from opening the menu.
    answer("Must", 0);
    EXPECT_FALSE(main.isMenuVisible());
    EXPECT_EQ(opened, 2);
}

TEST_F(NavigationTest, ATutorialShownTwiceStillGivesTheTopBarBack)
{
    // No tutorial is due until the launch has been reported.
    EXPECT_FALSE(QELTutorialHelper::showTutorialForFavoriting());
    QELTutorialHelper::applicationDidFinishLaunch();
    QELTutorialHelper::applicationDidFinishLaunch();

    root->showFavoritingTutorial();
    root->showFavoritingTutorial();
    ui.wait(1);
    EXPECT_EQ(ui.findAll<QELTutorialView>().size(), 1u);
    // A push and a pop while the tutorial is up must not lose the top bar.
    main.addViewController(make<QELViewController>(), false);
    main.popTopMostControllerAnimated(false, false);
    ui.wait(1);
    EXPECT_TRUE(ui.find("menu"));
    // It was never carried out, so it is still due.
    EXPECT_TRUE(QELTutorialHelper::showTutorialForFavoriting());

    root->showFavoritingTutorial();
    ui.wait(1);
    // Pulling up by 38 points carries out what the tutorial teaches. It then leaves, the screen
    // gets its style back, and it is no longer due.
    ui.drag({400, 60}, {400, 22});
    ui.wait(1);
    EXPECT_FALSE(ui.find<QELTutorialView>());
    EXPECT_EQ(root->style(), ScreenStyle::Standard);
    EXPECT_FALSE(QELTutorialHelper::showTutorialForFavoriting());
}

TEST_F(NavigationTest, TheSectionMenuReportsAPickAndClosesOnATapBesideIt)
{
    std::vector<int> picked;
    const auto menu = make<QELDropDownMenu>();
    menu->itemSelectedBlock = [&](int index, SelectionCause cause) {
        // Selections made by code, such as when the items are set, also arrive here and are left
        // out.
        if (cause == SelectionCause::User)
            picked.push_back(index);
    };
    root->addChild(menu);
    // Below the top bar, so that the bar covers the menu rather than the other way round.
    root->view()->insertSubviewBelow(menu->view(), root->topBar().get());
    menu->setMenuItems({{"Nyheter", Color::black()}, {"Kultur", Color::hex(0xff0000)}});

    // Closing a menu that was never open must not keep it from opening.
    menu->hideDropDownAndOverlay();
    tapAndWait("sections");
    ASSERT_TRUE(menu->isOpen());
    ui.tap(*ui.findText("Kultur"));
    ui.wait(1);
    // Kultur is the second item, and one tap must report it once.
    EXPECT_EQ(picked, std::vector{1});
    EXPECT_EQ(root->topBar()->bottomLineTintColor(), Color::hex(0xff0000));
    EXPECT_NEAR(centerOnScreen(*ui.findText("Kultur")).x, 512, 1);

    tapAndWait("sections");
    ui.tap({50, 600});
    ui.wait(1);
    EXPECT_FALSE(menu->isOpen());

    // A single item leaves nothing to choose, so the menu stays shut, and the selection returns
    // from 1 to 0.
    menu->setMenuItems({{"Alene", Color::black()}});
    tapAndWait("sections");
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->currentlySelectedIndex(), 0);
}

} // namespace lumora
