/*
 * Answers for the app's identity, its launch history and this installation, and keeps a flag for
 * network activity. Three small holders reached through neverDestroyed carry the state. Whichever
 * launch query comes first reads the versions of earlier launches from the user defaults and
 * writes the current one there; later queries get what was read then. The installation's
 * identifier is loaded, or made and saved, in the same way on first request. Names, schemes and
 * store addresses are put together anew at each call.
 */
#include "core/foundation/application_helper.h"

#include "core/foundation/keyed_storage.h"
#include "platform/base/app_info.h"
#include "platform/base/format.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"

#include <QRegularExpression>
#include <QUuid>

namespace lumora {

namespace {

constexpr const char* kFirstLaunchKey = "no.hx.applicationhelper.appVersionFirstLaunch";
constexpr const char* kLastLaunchKey = "no.hx.applicationhelper.appVersionLastLaunch";
constexpr const char* kUniqueIdentifierKey = "no.hx.applicationhelper.uniqueIdentifier";
constexpr const char* kNetworkActivityKey = "no.hx.applicationhelper.networkActivityIndicatorVisible";

// Recording has to happen once in a run. A second pass would read back the version that the first
// one wrote, and an upgrade from 3.1+400 to 3.2+417 would no longer show.
struct Launch {
    const LaunchVersions versions
        = LaunchVersions::record(UserDefaults::standard(), HXApplicationHelper::appVersionFull());
};

struct Installation {
    Installation()
    {
        // The member initializer below runs before this body, so a stored identifier is already
        // here and is kept.
        if (!identifier.isEmpty())
            return;
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        UserDefaults::standard().set(kUniqueIdentifierKey, identifier);
    }

    QString identifier = UserDefaults::standard().value(kUniqueIdentifierKey).toString();
};

struct NetworkActivity {
    Property<bool> isVisible;
};

const LaunchVersions& launchVersions() { return neverDestroyed<Launch>().versions; }

// Accents come off by decomposition. These letters have none.
QString withPlainLetters(const QString& lowerCaseText)
{
    // This splits "å" into "a" and a combining ring. The ring is still in the text afterwards; the
    // filter in sanitizeAppStoreResourceSpecifier drops it.
    QString text = lowerCaseText.normalized(QString::NormalizationForm_KD);
    return text.replace("æ", "ae").replace("ø", "o").replace("œ", "oe").replace("ß", "ss").replace("đ", "d");
}

} // namespace

LaunchVersions LaunchVersions::record(UserDefaults& defaults, const QString& currentVersion)
{
    // Both stored versions are read before either is written. Otherwise lastLaunch would be this
    // launch's own version, and no launch would count as the first or as an upgrade.
    const LaunchVersions versions{
        currentVersion, defaults.value(kFirstLaunchKey).toString(), defaults.value(kLastLaunchKey).toString()};
    // Only filled when empty, so later versions leave it alone. The result keeps the empty text,
    // which is how isFirstLaunch knows.
    if (versions.firstLaunch.isEmpty())
        defaults.set(kFirstLaunchKey, currentVersion);
    defaults.set(kLastLaunchKey, currentVersion);
    return versions;
}

// Touching the holder is what records the launch, so the result is dropped. Without this call, a
// run that makes no launch query would leave no trace for the next one.
void HXApplicationHelper::updateAppVersionInfo() { launchVersions(); }

QString HXApplicationHelper::appId() { return AppInfo::identifier(); }

QString HXApplicationHelper::appDisplayName() { return AppInfo::name(); }

QString HXApplicationHelper::appVersion() { return AppInfo::shortVersion(); }

QString HXApplicationHelper::appVersionFull() { return formatText("%@+%@", appVersion(), AppInfo::buildVersion()); }

QString HXApplicationHelper::appVersionFullFirstLaunch() { return launchVersions().firstLaunch; }

QString HXApplicationHelper::appVersionFullLastLaunch() { return launchVersions().lastLaunch; }

bool HXApplicationHelper::isLaunchingAfterUpgrade() { return launchVersions().isUpgrade(); }

bool HXApplicationHelper::isLaunchingForFirstTime() { return launchVersions().isFirstLaunch(); }

QString HXApplicationHelper::uniqueIdentifier() { return neverDestroyed<Installation>().identifier; }

QString HXApplicationHelper::mainURLScheme() { return externallySupportedAppSchemes().value(0); }

QStringList HXApplicationHelper::externallySupportedAppSchemes() { return AppInfo::urlSchemes(); }

QStringList HXApplicationHelper::internallySupportedAppSchemes()
{
    return externallySupportedAppSchemes() << internalURLScheme();
}

QUrl HXApplicationHelper::appStoreURL() { return appStoreURLFromBundleName(AppInfo::name()); }

QUrl HXApplicationHelper::appStoreURLFromBundleName(const QString& name)
{
    return QUrl(formatText(Settings::text("appStoreAddress"), sanitizeAppStoreResourceSpecifier(name)));
}

QString HXApplicationHelper::sanitizeAppStoreResourceSpecifier(const QString& name)
{
    // Lower case comes first, as the letter table and the filter know only small letters, and "&"
    // is spelled out before the filter would drop it. "Blåbær & Rømme" becomes "blabaerandromme".
    // A name without any usable letter or digit gives an empty text.
    return withPlainLetters(name.toLower().replace('&', "and")).remove(QRegularExpression("[^a-z0-9]"));
}

const Property<bool>& HXApplicationHelper::networkActivityIndicatorVisible()
{
    return neverDestroyed<NetworkActivity>().isVisible;
}

void HXApplicationHelper::increaseCountForNetworkActivityIndicatorVisible()
{
    // HXValueTracker keeps the count under the key that both calls share; the callback ignores the
    // number and only turns the property on. Each increase needs its decrease, also when the
    // activity fails, or the indicator stays on.
    HXValueTracker::incrementForKey(
        kNetworkActivityKey, [](qint64) { neverDestroyed<NetworkActivity>().isVisible.setIfChanged(true); });
}

void HXApplicationHelper::decreaseCountForNetworkActivityIndicatorVisible()
{
    HXValueTracker::decrementForKey(
        kNetworkActivityKey, [](qint64) { neverDestroyed<NetworkActivity>().isVisible.setIfChanged(false); });
}

} // namespace lumora
