/*
 * Reports the app's identity: the versions for display are fixed at build time, while the
 * identifier, client version and URL schemes are looked up in Settings on each call.
 */
#include "platform/base/app_info.h"

#include "platform/base/settings.h"

#include <QVariant>

namespace lumora {

QString AppInfo::shortVersion() { return LUMORA_VERSION; }

QString AppInfo::buildVersion() { return "1"; }

QString AppInfo::identifier() { return Settings::text("appIdentifier"); }

QString AppInfo::clientVersion() { return Settings::text("clientVersion"); }

// A setting that holds a single string becomes a list of one.
QStringList AppInfo::urlSchemes() { return Settings::value("urlSchemes").toVariant().toStringList(); }

} // namespace lumora
