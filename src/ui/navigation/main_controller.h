// The window's root controller, and the owner of every screen. From the back: the side menu; the sliding container
// with the root screen and the pushed screens; then modals, the splash, the update blocker and zoom transitions.
#pragma once

#include "ui/navigation/view_controller.h"

namespace lumora {

class QELSandboxView;
class SideMenuSlider;
class UpdateDialog;

enum class ModalTransition { None = 0, Slide = 1 };
enum class UpdateDialogType { Forced = 0, Suggested = 1 };

class QELMainController final : public ViewController {
public:
    // Called exactly once: with true when the transition has reached full screen, with false when it was cancelled.
    using PushCompletion = std::function<void(bool didPush)>;

    static QELMainController& getInstance();

    // The controller that lies under the sliding container.
    const ViewControllerPtr& menu() const { return m_menu; }
    void setMenu(ViewControllerPtr);
    bool isMenuVisible();
    void toggleMenuAnimated(bool animated, double delay = 0) { setMenuHidden(isMenuVisible(), animated, delay); }
    void showMenuAnimated(bool animated, double delay = 0) { setMenuHidden(false, animated, delay); }
    void hideMenuAnimated(bool animated, double delay = 0) { setMenuHidden(true, animated, delay); }
    void setMenuHidden(bool hidden, bool animated, double delay);

    // Replacing the root screen removes every pushed screen and modal. `animated` is for the closing of the menu.
    const ScreenPtr& rootController() const { return m_rootController; }
    void setRootController(ScreenPtr, bool animated = false);

    // For a transition that shows the screen itself meanwhile. The screen is on the stack and has the focus at once.
    [[nodiscard]] PushCompletion addViewController(ScreenPtr);
    // Slides the screen in from the right.
    void addViewController(ScreenPtr, bool animated);
    void popTopMostControllerAnimated(bool animated, bool useDropShadow);
    const std::vector<ScreenPtr>& pushStack() const { return m_pushStack; }

    void presentModal(ScreenPtr, ModalTransition);
    // The modal must be presented.
    void dismissModal(ScreenPtr, ModalTransition);
    void dismissAllModalsWithTransition(ModalTransition);
    const std::vector<ScreenPtr>& activeModals() const { return m_activeModals; }
    ScreenPtr getTopModalController() const;

    // The last pushed screen, or else the root screen.
    ScreenPtr topStackController() const;
    // The last modal, or else the above. It has the main focus.
    ScreenPtr topVisibleController() const;
    // No longer true once a screen's pop or dismissal has begun.
    bool gotController(const ViewController*) const;

    // Lets the focused screen's style decide the status strip.
    void updateStatusBarVisibilityWithPreferredAnimation(BarAnimation);

    const ViewControllerPtr& splash() const { return m_splash; }
    void showSplash(ViewControllerPtr);
    void hideSplash();

    // A blocker lies over the app meanwhile; for a forced update, for good. Only a forced dialog replaces another.
    void showUpdateDialogWithTitle(const QString& title, const QString& message, UpdateDialogType);
    void presentViewControllerInPopover(ViewControllerPtr, const View& fromView);

    const ViewPtr& containerForAllViews();
    // A new view on top of everything. Terminating it removes it.
    std::shared_ptr<QELSandboxView> sandboxViewForTransition();
    Image getSnapShotOfUnderlyingController();

protected:
    void setup() override;
    void loadView() override;

private:
    SideMenuSlider& slider();
    void place(const ScreenPtr&, View& container);
    void placeOnStack(const ScreenPtr&);
    void push(const ScreenPtr&);
    void removeUnlessInUse(ScreenPtr);
    void updateFocus();

    ViewControllerPtr m_menu;
    ViewControllerPtr m_splash;
    ScreenPtr m_rootController;
    std::vector<ScreenPtr> m_pushStack;
    std::vector<ScreenPtr> m_activeModals;
    ScreenPtr m_focusedScreen;

    ViewPtr m_containerForAllViews;
    std::shared_ptr<SideMenuSlider> m_slider;
    std::weak_ptr<UpdateDialog> m_updateDialog;
};

} // namespace lumora
