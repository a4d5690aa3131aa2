// The facts about the app and the device that servers and web content are told.
#pragma once

#include <QMap>
#include <QString>

namespace lumora {

class QELSystemInfo final {
public:
    QELSystemInfo() = delete;

    // The system and the kind of device as the publisher's servers and bundles know them.
    static QString OSType();
    static QString OSVersion();
    static QString deviceType();
    static QString deviceModel();
    static QString deviceLocale();
    // The article formats to ask for, separated by commas.
    static QString formatStringForCurrentDevice();

    static QString appId();
    static QString appVersion();
    static QString uniqueIdentifier();
    static QString qelClientVersion();
    static QString versionStringForUrlStrings();

    // "appId", "appVersion", "deviceType", "deviceOS", "deviceOSVersion", "deviceModel", "deviceIdentifier" and
    // "deviceLocale", as they were at the first call.
    static const QMap<QString, QString>& deviceInfoParameters();
};

} // namespace lumora
