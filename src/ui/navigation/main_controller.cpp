/*
 * Keeps the app's screens in three places: one root, a stack pushed above it and modals in front
 * of both. Stack screens are placed in the slider's container, and modals, the splash and update
 * dialogs in the container for all views. A change edits these lists first and then calls
 * updateFocus, which picks the topmost screen from the lists and not from the views, so a screen
 * that is still sliding out no longer counts. Removal at the end of such a slide checks the lists
 * again.
 */
#include "ui/navigation/main_controller.h"

#include "core/webservices/version.h"
#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"
#include "platform/reactive/operators.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/popover.h"
#include "platform/ui/view_animation.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/sandbox_view.h"
#include "ui/components/shadow_view.h"
#include "ui/navigation/screen_animations.h"
#include "ui/navigation/side_menu_slider.h"
#include "ui/navigation/update_dialog.h"

namespace lumora {

namespace {

constexpr double kSlideDuration = 0.3;
constexpr double kMenuClosingDelay = 0.45;

bool contains(const std::vector<ScreenPtr>& screens, const ViewController* screen)
{
    return std::any_of(screens.begin(), screens.end(), [=](const ScreenPtr& other) { return other.get() == screen; });
}

void remove(ViewController& controller)
{
    // Asking for a view that was not loaded would create it just to remove it.
    if (controller.isViewLoaded())
        controller.view()->removeFromSuperview();
    controller.removeFromParent();
}

// It shows to the left of the screen while the menu is uncovered.
void addMenuShadow(View& view)
{
    const auto strip = view.add<ImageView>(Image::named("gfx_menu_shadow.png"));
    strip->setFrame({-5, 0, frameWidth(strip), boundsHeight(view)});
}

} // namespace

QELMainController& QELMainController::getInstance()
{
    // The pointer is never freed, so the controller is not torn down with the static objects at
    // exit. It is a shared one because strong(this) needs an owner.
    static const auto* instance = new std::shared_ptr(make<QELMainController>());
    return **instance;
}

void QELMainController::setup()
{
    ViewController::setup();
    const auto showDialogFor = [this](const Notification<QJsonObject>& notification, UpdateDialogType type) {
        notification.signal() | deliverOn(mainQueue())
            | subscribe(lifetime(), [this, type](const QJsonObject& version) {
                  showUpdateDialogWithTitle(version["title"].toString(), version["message"].toString(), type);
              });
    };
    showDialogFor(kForceApplicationUpdateNotification, UpdateDialogType::Forced);
    showDialogFor(kSuggestApplicationUpdateNotification, UpdateDialogType::Suggested);
}

void QELMainController::loadView()
{
    const auto root = make<View>(boundsRotatedWithStatusBar());
    root->setBackgroundColor(Color::black());
    m_containerForAllViews = root->add<View>(root->bounds());
    m_containerForAllViews->setAutoresizing(Flexible::Size);
    m_containerForAllViews->setBackgroundColor(Color::gray(0.933f));
    m_slider = make<SideMenuSlider>(*m_containerForAllViews);
    setView(root);
}

const ViewPtr& QELMainController::containerForAllViews()
{
    view();
    return m_containerForAllViews;
}

SideMenuSlider& QELMainController::slider()
{
    view();
    return *m_slider;
}

void QELMainController::setMenu(ViewControllerPtr menu)
{
    if (const auto previous = std::exchange(m_menu, menu))
        remove(*previous);
    addChild(menu);
    slider().setMenuView(menu->view());
}

bool QELMainController::isMenuVisible() { return slider().isMenuVisible(); }

void QELMainController::setMenuHidden(bool hidden, bool animated, double delay)
{
    slider().setMenuHidden(hidden, animated, delay);
}

void QELMainController::place(const ScreenPtr& screen, View& container)
{
    const ViewPtr& screenView = screen->view();
    screenView->setAutoresizing(Flexible::Size);
    // A screen that returns may still carry a transform, which would distort the frame set next.
    screenView->setTransform({});
    screenView->setFrame(container.bounds());
    addChild(screen);
    container.addSubview(screenView);
}

void QELMainController::placeOnStack(const ScreenPtr& screen)
{
    // This puts the view in front. With A, B and C on the stack, a B that arrives after C would
    // cover it, so the loop brings B and then C forward. For a root screen, which is not on the
    // stack, the loop does nothing.
    place(screen, slider().container());
    // A zoom push can end after a later push, which must stay in front.
    for (auto above = std::find(m_pushStack.begin(), m_pushStack.end(), screen); above != m_pushStack.end(); ++above) {
        // A later screen whose zoom push still runs has no view in the container yet.
        if ((*above)->view()->superview() == &slider().container())
            slider().container().bringSubviewToFront((*above)->view().get());
    }
    slider().setTopScreen(topStackController());
}

// The screen may have been shown again while it was on its way out.
void QELMainController::removeUnlessInUse(ScreenPtr screen)
{
    if (!gotController(screen.get()))
        remove(*screen);
}

void QELMainController::setRootController(ScreenPtr screen, bool animated)
{
    // Each list is emptied before its screens are removed, so gotController no longer knows them.
    // With no earlier root this is skipped, and screens pushed before stay.
    if (const ScreenPtr previous = std::exchange(m_rootController, nullptr)) {
        remove(*previous);
        for (const ScreenPtr& modal : std::exchange(m_activeModals, {}))
            remove(*modal);
        for (const ScreenPtr& pushed : std::exchange(m_pushStack, {}))
            remove(*pushed);
        // With all lists empty this clears the focus before the new screen is placed.
        updateFocus();
    }

    m_rootController = screen;
    if (!screen)
        return;
    screen->topBar()->setLeftItem(
        make<QELTopBarItemViewMenuButton>(guarded(this, [this] { toggleMenuAnimated(true); })));
    placeOnStack(screen);
    // Whatever was pushed before the first root screen arrived stays in front of it.
    slider().container().sendSubviewToBack(screen->view().get());
    addMenuShadow(*screen->view());
    updateFocus();
    hideMenuAnimated(animated, kMenuClosingDelay);
}

void QELMainController::push(const ScreenPtr& screen)
{
    // A screen that is pushed again moves to the top and is not listed twice.
    std::erase(m_pushStack, screen);
    m_pushStack.push_back(screen);
    screen->topBar()->setLeftItem(
        make<QELTopBarItemViewBackButton>(guarded(this, [this] { popTopMostControllerAnimated(true, true); })));
}

QELMainController::PushCompletion QELMainController::addViewController(ScreenPtr screen)
{
    // The screen joins the stack at once, while its view is placed only when the caller reports
    // true. Copies of the completion share hasRun, so a second run through another copy is noticed
    // too.
    push(screen);
    updateFocus();
    return [self = strong(this), screen, hasRun = std::make_shared<bool>()](bool didPush) {
        const bool called = std::exchange(*hasRun, true);
        LUMORA_ASSERT(!called, "Block has already been executed once");
        // The screen may have been popped, or the root replaced, while the push was under way.
        if (!contains(self->m_pushStack, screen.get()))
            return;
        if (didPush)
            return self->placeOnStack(screen);
        std::erase(self->m_pushStack, screen);
        self->updateFocus();
    };
}

void QELMainController::addViewController(ScreenPtr screen, bool animated)
{
    push(screen);
    screen->view()->layer()->removeAllAnimations();
    placeOnStack(screen);
    updateFocus();
    if (!animated)
        return;

    // Touches stay off for the whole slide; the completion has to pair this call.
    Application::shared().beginIgnoringInteractionEvents();
    setFrameMinX(screen->view(), boundsWidth(slider().container()));
    animate(
        kSlideDuration, [&] { setFrameMinX(screen->view(), 0); },
        [](bool) { Application::shared().endIgnoringInteractionEvents(); });
}

void QELMainController::popTopMostControllerAnimated(bool animated, bool useDropShadow)
{
    if (m_pushStack.empty())
        return;
    const ScreenPtr screen = m_pushStack.back();
    screen->setHasMainFocus(false);
    std::erase(m_pushStack, screen);
    updateFocus();
    slider().setTopScreen(topStackController());

    View& screenView = *screen->view();
    // A screen whose zoom push has not finished is not in the container, so there is nothing to
    // slide out.
    if (!animated || screenView.superview() != &slider().container())
        return remove(*screen);

    if (useDropShadow)
        castScreenShadow(*screenView.layer());
    Application::shared().beginIgnoringInteractionEvents();
    animatePop(screenView, useDropShadow ? PopShade::With : PopShade::Without, [self = strong(this), screen] {
        Application::shared().endIgnoringInteractionEvents();
        // The view can be shown again later and must not bring the shadow along.
        screen->view()->layer()->setShadowOpacity(0);
        self->removeUnlessInUse(screen);
    });
}

void QELMainController::presentModal(ScreenPtr modal, ModalTransition transition)
{
    std::erase(m_activeModals, modal);
    m_activeModals.push_back(modal);
    place(modal, *containerForAllViews());
    // The button belongs to the modal's own bar, so a strong pointer in its action would keep the
    // modal alive. A second tap during the slide finds the modal gone from the list and does
    // nothing, where dismissModal would raise.
    modal->topBar()->setLeftItem(
        make<QELTopBarItemViewCloseButton>(guarded(this, [this, closing = std::weak_ptr(modal)] {
            if (const ScreenPtr screen = closing.lock(); contains(m_activeModals, screen.get()))
                dismissModal(screen, ModalTransition::Slide);
        })));
    updateFocus();

    if (transition == ModalTransition::Slide) {
        setFrameMinY(modal->view(), frameHeight(modal->view()));
        animate(kSlideDuration, [&] { setFrameMinY(modal->view(), 0); });
    }
}

void QELMainController::dismissModal(ScreenPtr modal, ModalTransition transition)
{
    // The modal leaves the list before it slides, so the next screen has the focus from the start.
    // A modal that is not in the list raises.
    if (std::erase(m_activeModals, modal) == 0)
        raiseInconsistency("Can't dismiss a modal which has never been presented in first place");
    updateFocus();

    if (transition != ModalTransition::Slide)
        return remove(*modal);
    animate(
        kSlideDuration, [&] { setFrameMinY(modal->view(), boundsHeight(view())); },
        [self = strong(this), modal](bool) { self->removeUnlessInUse(modal); });
}

void QELMainController::dismissAllModalsWithTransition(ModalTransition transition)
{
    // Each call takes the front modal off the list, which ends the loop. dismissModal takes its
    // parameter by value, so erasing the element does not pull it away.
    while (!m_activeModals.empty())
        dismissModal(m_activeModals.front(), transition);
}

ScreenPtr QELMainController::getTopModalController() const
{
    return m_activeModals.empty() ? nullptr : m_activeModals.back();
}

ScreenPtr QELMainController::topStackController() const
{
    return m_pushStack.empty() ? m_rootController : m_pushStack.back();
}

ScreenPtr QELMainController::topVisibleController() const
{
    return m_activeModals.empty() ? topStackController() : m_activeModals.back();
}

bool QELMainController::gotController(const ViewController* screen) const
{
    // Without the first test, null would match an unset root.
    return screen
        && (screen == m_rootController.get() || contains(m_pushStack, screen) || contains(m_activeModals, screen));
}

void QELMainController::updateFocus()
{
    // A screen that stays on top is told false and then true. The status bar reads
    // m_focusedScreen, so that is set before the bar is updated.
    if (const ScreenPtr previous = m_focusedScreen)
        previous->setHasMainFocus(false);
    const ScreenPtr screen = m_focusedScreen = topVisibleController();
    updateStatusBarVisibilityWithPreferredAnimation(BarAnimation::Slide);
    if (screen)
        screen->setHasMainFocus(true);
}

void QELMainController::updateStatusBarVisibilityWithPreferredAnimation(BarAnimation animation)
{
    const ScreenStyle style = m_focusedScreen ? m_focusedScreen->style() : ScreenStyle::Standard;
    Application& application = Application::shared();
    application.setStatusBarHidden(!showsStatusBar(style), animation);
    application.setStatusBarStyle(
        hasLightStatusBar(style) ? StatusBarStyle::LightContent : StatusBarStyle::Default, animation);
}

void QELMainController::showSplash(ViewControllerPtr splash)
{
    m_splash = splash;
    splash->view()->setFrame(slider().container().bounds());
    addChild(splash);
    containerForAllViews()->addSubview(splash->view());
}

void QELMainController::hideSplash()
{
    if (!m_splash)
        return;
    // A second call starts another fade; the first to end takes the splash and the other finds
    // null.
    animate(
        0.4, [this] { m_splash->view()->setAlpha(0); }, guarded(this, [this](bool) {
            if (const auto splash = std::exchange(m_splash, nullptr))
                remove(*splash);
        }));
}

void QELMainController::showUpdateDialogWithTitle(const QString& title, const QString& message, UpdateDialogType type)
{
    // A dismissed dialog may still be alive, so it must also be in a view to count as shown.
    if (const auto shown = m_updateDialog.lock(); shown && shown->superview()) {
        // A forced dialog stays whatever comes, and a second suggestion is dropped; a forced
        // update replaces a suggestion.
        if (shown->type() == UpdateDialogType::Forced || type == UpdateDialogType::Suggested)
            return;
        shown->dismiss();
    }
    const auto dialog
        = containerForAllViews()->add<UpdateDialog>(containerForAllViews()->bounds(), title, message, type);
    m_updateDialog = dialog;
    dialog->showAlert();
}

void QELMainController::presentViewControllerInPopover(ViewControllerPtr content, const View& fromView)
{
    make<Popover>(std::move(content))
        ->presentFromRect(fromView.convertRectTo(fromView.bounds(), view().get()), *view(), PopoverArrow::Up);
}

std::shared_ptr<QELSandboxView> QELMainController::sandboxViewForTransition()
{
    return containerForAllViews()->add<QELSandboxView>(
        containerForAllViews()->bounds(), [](QELSandboxView& sandbox) { sandbox.removeFromSuperview(); });
}

Image QELMainController::getSnapShotOfUnderlyingController()
{
    // Modals are left out, as the picture is of the stack.
    const ScreenPtr screen = topStackController();
    return screen ? screen->view()->renderToImage() : Image();
}

} // namespace lumora
