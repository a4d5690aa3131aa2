/*
 * Answers questions about the app and the device by asking the platform and application helpers
 * and putting their answers into the form that servers expect. The functions keep no state, apart
 * from the parameter map, which is built from the others on first use and then stays as it is.
 */
#include "core/webservices/system_info.h"

#include "core/foundation/application_helper.h"
#include "platform/base/app_info.h"
#include "platform/base/device.h"

#include <QLocale>

namespace lumora {

QString QELSystemInfo::OSType() { return "iOS"; }

// Keeps the first two parts, so "17.4.1" becomes "17.4".
QString QELSystemInfo::OSVersion() { return Device::systemVersion().section('.', 0, 1); }

QString QELSystemInfo::deviceType() { return isTablet() ? "ipad" : "iphone"; }

QString QELSystemInfo::deviceModel() { return Device::model(); }

QString QELSystemInfo::deviceLocale() { return QLocale::system().name(); }

QString QELSystemInfo::formatStringForCurrentDevice()
{
    return isTablet() ? "ipad_landscape,section_cover" : "iphone,ipad_landscape";
}

QString QELSystemInfo::appId() { return HXApplicationHelper::appId(); }

QString QELSystemInfo::appVersion() { return HXApplicationHelper::appVersion(); }

QString QELSystemInfo::uniqueIdentifier() { return HXApplicationHelper::uniqueIdentifier(); }

QString QELSystemInfo::qelClientVersion() { return AppInfo::clientVersion(); }

// With version "3.1.0" and build "452" this gives "3.1.0+452", the form that QELVersion splits at
// the plus sign.
QString QELSystemInfo::versionStringForUrlStrings()
{
    const QString build = AppInfo::buildVersion();
    return build.isEmpty() ? appVersion() : appVersion() + '+' + build;
}

const QMap<QString, QString>& QELSystemInfo::deviceInfoParameters()
{
    // Never deleted, so the reference that is returned stays valid even while the program exits.
    static const auto* parameters = new QMap<QString, QString>{
        {"appId", appId()},
        {"appVersion", appVersion()},
        {"deviceType", deviceType()},
        {"deviceOS", OSType()},
        {"deviceOSVersion", OSVersion()},
        {"deviceModel", deviceModel()},
        {"deviceIdentifier", uniqueIdentifier()},
        {"deviceLocale", deviceLocale()},
    };
    return *parameters;
}

} // namespace lumora
