// The app's name, identifier and versions.
#pragma once

#include <QStringList>

namespace lumora {

class AppInfo {
public:
    static QString name() { return "Lumora+"; }
    static QString shortVersion();
    static QString buildVersion();
    // These three are settings.
    static QString identifier();
    // The version that is compared with the configuration's minimum and latest versions.
    static QString clientVersion();
    // The first is the main scheme.
    static QStringList urlSchemes();
};

} // namespace lumora
