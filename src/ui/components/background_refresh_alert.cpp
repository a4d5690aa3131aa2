/*
 * Shows an alert when the settings say that background refresh is denied, and opens the system
 * settings if the reader picks that button.
 */
#include "ui/components/background_refresh_alert.h"

#include "core/foundation/localization.h"
#include "platform/base/app_info.h"
#include "platform/base/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/alert.h"

namespace lumora {

void BackgroundCellularAlertViewHelper::showBackgroundDownloadAlertViewIfNotAllowed()
{
    const QUrl settingsUrl(Settings::text("systemSettingsUrl"));
    // "restricted" also returns here. Without an address the settings button would have nothing to
    // open, so the alert stays away.
    if (Settings::text("backgroundRefresh") != "denied" || settingsUrl.isEmpty())
        return;

    const auto alert = make<Alert>(QELLocalizedString("Background App Refresh is Turned Off for", AppInfo::name()),
        QELLocalizedString("You can turn on Background App Refresh for this app in Settings."), "OK");
    // The button is added while the capture is built, which is before show() runs, and its index
    // tells it from "OK".
    alert->show([settingsUrl, settingsButton = alert->addButton(QELLocalizedString("Settings"))](int index) {
        if (index == settingsButton)
            Application::shared().openUrl(settingsUrl);
    });
}

} // namespace lumora
