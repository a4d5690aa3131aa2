/*
 * Puts the background refresh alert through the stored refresh status and the stored address of
 * the system settings, which together decide whether it appears, then clicks it to see which
 * address is opened.
 */
#include "platform/base/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/alert.h"
#include "support/printers.h"
#include "ui/components/background_refresh_alert.h"

#include <gtest/gtest.h>

namespace lumora {

TEST(BackgroundRefreshAlert, IsShownOnlyWhenRefreshIsDeniedAndLeadsToTheSystemsSettings)
{
    // Nothing here dismisses an alert, so the cases that expect none must run before the one that
    // shows it.
    const auto alertFor = [](const QString& status, const QString& settingsUrl) {
        Settings::set("backgroundRefresh", status);
        Settings::set("systemSettingsUrl", settingsUrl);
        BackgroundCellularAlertViewHelper::showBackgroundDownloadAlertViewIfNotAllowed();
        return Alert::current();
    };
    // The opener is left installed in the shared application, so it owns the URL jointly instead
    // of referring to a local.
    const auto opened = std::make_shared<QUrl>();
    Application::shared().setUrlOpener([opened](const QUrl& url) { return (*opened = url).isValid(); });

    EXPECT_FALSE(alertFor("available", "settings://lumora"));
    EXPECT_FALSE(alertFor("restricted", "settings://lumora"));
    EXPECT_FALSE(alertFor("denied", ""));

    const AlertPtr alert = alertFor("denied", "settings://lumora");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Bakgrunnsoppdatering er slått av for Lumora+");
    alert->clickButton(1);
    EXPECT_EQ(*opened, QUrl("settings://lumora"));
}

} // namespace lumora
