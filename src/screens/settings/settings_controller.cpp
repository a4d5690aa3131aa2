/*
 * Shows one of two settings pages, chosen by the type given at construction, under a shared top
 * bar. The page is made when the view loads, and the later steps rely on it.
 */
#include "screens/settings/settings_controller.h"

#include "core/foundation/localization.h"
#include "screens/settings/account_page.h"
#include "screens/settings/general_page.h"
#include "ui/components/extensions/scroll_view_extensions.h"

namespace lumora {

void QELSettingsController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    if (m_type == QELSettingsType::Subscriptions) {
        setTitle(QELLocalizedString("Subscriptions"));
        m_page = view()->add<AccountSettingsPage>(view()->bounds());
    } else {
        setTitle(QELLocalizedString("Settings"));
        m_page = view()->add<GeneralSettingsPage>(view()->bounds());
    }
    m_page->setAutoresizing(Flexible::Size);
    // The page covers the whole view and was added last, so it would otherwise hide the bar.
    view()->bringSubviewToFront(topBar().get());
}

void QELSettingsController::gainedMainFocus()
{
    QELViewController::gainedMainFocus();
    // Called for its effect alone: m_page is set in viewDidLoad(), so the view must be loaded
    // before the next line reads it.
    view();
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(m_page.get());
}

void QELSettingsController::viewWillDisappear(bool animated)
{
    QELViewController::viewWillDisappear(animated);
    view()->endEditing();
}

} // namespace lumora
