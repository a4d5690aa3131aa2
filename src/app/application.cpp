/*
 * Passes status bar changes on to the base class and posts a notification when the hidden state
 * differs afterwards.
 */
#include "app/application.h"

namespace lumora {

void QELApplication::setStatusBarHidden(bool hidden, StatusBarAnimation animation)
{
    checkForStatusBarChangeBeforeAndAfter([&] { Application::setStatusBarHidden(hidden, animation); });
}

void QELApplication::setStatusBarStyle(StatusBarStyle style, StatusBarAnimation animation)
{
    checkForStatusBarChangeBeforeAndAfter([&] { Application::setStatusBarStyle(style, animation); });
}

void QELApplication::checkForStatusBarChangeBeforeAndAfter(const Task& change)
{
    if (std::exchange(m_isCheckingStatusBarDisplayChange, true))
        return;
    const bool wasHidden = isStatusBarHidden();
    change();
    // Cleared before the notification is posted, so that an observer can change the status bar
    // again without being dropped.
    m_isCheckingStatusBarDisplayChange = false;
    if (isStatusBarHidden() != wasHidden)
        kApplicationDidHideStatusBarNotification.post();
}

} // namespace lumora
