// Warns a reader who switches automatic download on that it cannot work in the background.
//
// A desktop has no switch for that, so whoever packages the app for a system that has one says so with two settings:
// "backgroundRefresh" ("available", "restricted" or "denied"), and "systemSettingsUrl", where it can be changed.
#pragma once

namespace lumora {

struct BackgroundCellularAlertViewHelper {
    static void showBackgroundDownloadAlertViewIfNotAllowed();
};

} // namespace lumora
