/*
 * Keeps a window in step with its screen's stack and its root controller's view. setup() enters
 * the window in the stack, changes of level, screen or visibility move it to the front of its
 * level, and the destructor takes it out.
 */
#include "platform/ui/window.h"

#include "platform/ui/application.h"
#include "platform/ui/gesture_arbiter.h"
#include "platform/ui/screen.h"
#include "platform/ui/views/view_state.h"

namespace lumora {

Window::Window()
    : Window(Screen::main().bounds())
{
}

Window::Window(const Rect& frame)
    : View(frame)
    , m_screen(&Screen::main())
    , m_arbiter(std::make_unique<GestureArbiter>())
{
    state().asWindow = this;
}

Window::~Window()
{
    // The View part is destroyed after this, when the object is no longer a Window.
    state().asWindow = nullptr;
    m_screen->remove(*this);
}

void Window::setup()
{
    View::setup();
    View::setHidden(true);
    m_screen->bringToFrontOfLevel(*this);
}

void Window::setLevel(float level)
{
    m_level = level;
    m_screen->bringToFrontOfLevel(*this);
}

void Window::setScreen(Screen& screen)
{
    std::exchange(m_screen, &screen)->remove(*this);
    m_screen->bringToFrontOfLevel(*this);
}

void Window::setRootController(ViewControllerPtr controller)
{
    if (controller == m_rootController)
        return;
    if (const ViewControllerPtr previous = std::exchange(m_rootController, controller))
        previous->view()->removeFromSuperview();
    if (!controller)
        return;
    controller->view()->setFrame(bounds());
    controller->view()->setAutoresizing(Flexible::Size);
    insertSubview(controller->view(), 0);
}

void Window::setHidden(bool hidden)
{
    // Showing a window that is already visible leaves its place in the stack alone.
    if (isHidden() && !hidden)
        m_screen->bringToFrontOfLevel(*this);
    View::setHidden(hidden);
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    // Needed for a window that was visible already, which setHidden() does not bring forward.
    m_screen->bringToFrontOfLevel(*this);
    Application::shared().m_keyWindow = weak(this);
}

} // namespace lumora
