// Facts about the running app and this installation of it. They are fixed at first use, and safe on any thread.
#pragma once

#include "platform/reactive/property.h"

#include <QStringList>
#include <QUrl>

namespace lumora {

class UserDefaults;

// The full versions that earlier launches left in the defaults.
struct LaunchVersions {
    QString current;
    QString firstLaunch; // Empty when there was no earlier launch.
    QString lastLaunch;

    // Reads the earlier versions, and notes this launch for the next.
    static LaunchVersions record(UserDefaults&, const QString& currentVersion);

    bool isFirstLaunch() const { return lastLaunch.isEmpty() || firstLaunch.isEmpty(); }
    // Any difference counts, also a lower version or another build.
    bool isUpgrade() const { return !lastLaunch.isEmpty() && lastLaunch != current; }
};

struct HXApplicationHelper {
    // Records this launch, if that has not happened yet.
    static void updateAppVersionInfo();

    static QString appId();
    static QString appDisplayName();
    static QString appVersion();
    // The version and the build: "3.2+417".
    static QString appVersionFull();
    static QString appVersionFullFirstLaunch();
    static QString appVersionFullLastLaunch();
    static bool isLaunchingAfterUpgrade();
    static bool isLaunchingForFirstTime();

    // Made once for the installation.
    static QString uniqueIdentifier();

    // Empty when the app has no scheme.
    static QString mainURLScheme();
    // The scheme of links that the app handles itself.
    static QString internalURLScheme() { return QStringLiteral("app"); }
    static QStringList externallySupportedAppSchemes();
    static QStringList internallySupportedAppSchemes();

    // Where a newer version is to be had: the setting "appStoreAddress", filled with the app's name.
    static QUrl appStoreURL();
    static QUrl appStoreURLFromBundleName(const QString& name);
    static QString sanitizeAppStoreResourceSpecifier(const QString& name);

    // The indicator is on while more activities have begun than ended. For the main thread.
    static const Property<bool>& networkActivityIndicatorVisible();
    static void increaseCountForNetworkActivityIndicatorVisible();
    static void decreaseCountForNetworkActivityIndicatorVisible();
};

} // namespace lumora
