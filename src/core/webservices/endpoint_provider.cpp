/*
 * Builds the address of a named web service from a table of templates that the whole process
 * shares behind a mutex. The table first gets the address of the configuration alone, and each
 * configuration passed in then refills the rest. A lookup copies the template out, fills in the
 * device's details and the caller's parameters, and finally clears leftover placeholders and
 * surplus question marks. The configuration's own address also gets the device's details as query
 * pairs.
 */
#include "core/webservices/endpoint_provider.h"

#include "core/webservices/configuration/configuration.h"
#include "core/webservices/system_info.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/net/url_request.h"

namespace lumora {

namespace {

constexpr const char* configurationEndpoint = "configuration";

// An endpoint with an empty template is missing.
struct EndpointTable {
    std::mutex mutex;
    QMap<QString, QString> templates;
};

// Returns a copy, so the lock is released before the slower text work. An unknown name gives an
// empty string, which callers treat like an empty template.
QString templateFor(const QString& name)
{
    auto& table = neverDestroyed<EndpointTable>();
    const std::lock_guard lock(table.mutex);
    return table.templates.value(name);
}

QString addDeviceInfoToURL(QString url)
{
    for (const char* key :
        {"appId", "appVersion", "deviceType", "deviceOS", "deviceOSVersion", "deviceModel", "deviceIdentifier"})
        url = QELEndpointProvider::addToURLString(url, QELSystemInfo::deviceInfoParameters()[key], key);
    return url;
}

} // namespace

void QELEndpointProvider::setUpEndpointProviderWithConfigurationURL(const QString& url)
{
    auto& table = neverDestroyed<EndpointTable>();
    const std::lock_guard lock(table.mutex);
    table.templates = {{configurationEndpoint, url}};
}

void QELEndpointProvider::setUpEndpointProviderWithConfiguration(const QELConfiguration& configuration)
{
    const QELEndpointConfiguration& endpoints = configuration.endpoints;
    auto& table = neverDestroyed<EndpointTable>();
    const std::lock_guard lock(table.mutex);
    // The new map is complete before it is assigned, so the configuration's address can still be
    // read from the old one. Without that first entry the next refresh would have no address to
    // ask.
    table.templates = {
        {configurationEndpoint, table.templates.value(configurationEndpoint)},
        {"issue", endpoints.issue},
        {"publication", endpoints.publication},
        {"article", endpoints.article},
        {"homescreens", endpoints.homescreens},
        {"paywall", endpoints.paywall},
        {"pushreg", endpoints.pushreg},
        {"integration", endpoints.integration},
        {"time", endpoints.time},
        {"integrationZip", endpoints.integrationZip},
        {"paywallZip", endpoints.paywallZip},
        {"fontsZip", endpoints.fontsZip},
    };
}

Result<QString> QELEndpointProvider::urlForEndpointNamed(const QString& name, const Parameters& parameters)
{
    const QString format = templateFor(name);
    if (format.isEmpty()) {
        const QString problem = formatText("No endpoint setup for service with name %@", name);
        LOG_ERROR("%@", problem);
        return failure(urlError(UrlError::BadUrl, problem));
    }

    Parameters all = QELSystemInfo::deviceInfoParameters();
    // Inserted second, so a caller's value replaces a device detail of the same name.
    all.insert(parameters);
    QString url = fillParameters(all, format);
    // The device pairs bring their own "?". The other addresses get a bare one if they have none,
    // which lets a caller append "&name=value" without looking.
    if (name == configurationEndpoint)
        url = addDeviceInfoToURL(url);
    else if (!url.contains('?'))
        url += '?';
    return cleanedUpURLStringFromString(url);
}

QString QELEndpointProvider::fillParameters(const Parameters& parameters, const QString& urlFormat)
{
    // Longest first, or ":deviceOS" would eat the start of ":deviceOSVersion".
    QStringList names = parameters.keys();
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });

    QString url = urlFormat;
    // A name is also looked for in the values filled in before it, so a value holding ":" and a
    // shorter name would be altered unless it was escaped beforehand.
    for (const QString& name : std::as_const(names))
        url.replace("{{" + name + "}}", parameters[name]).replace(':' + name, parameters[name]);
    return url;
}

QString QELEndpointProvider::cleanedUpURLStringFromString(const QString& text)
{
    static const QRegularExpression unfilled(R"(\{\{.*\}\})");
    const QStringList pieces = QString(text).remove(unfilled).split('?');

    // "a?b=1?c=2?" splits into "a", "b=1", "c=2" and an empty piece. The first two are joined
    // again by "?", "c=2" follows after "&", and the empty piece is dropped, giving "a?b=1&c=2". A
    // lone "?" at the end of "a?" survives.
    QString url = pieces.mid(0, 2).join('?');
    for (const QString& piece : pieces.mid(2)) {
        if (!piece.isEmpty())
            url += '&' + piece;
    }
    return url;
}

QString QELEndpointProvider::addToURLString(const QString& url, const QString& value, const QString& key)
{
    return url + (url.contains('?') ? '&' : '?') + key + '=' + stringByEncodingURLString(value);
}

QString QELEndpointProvider::stringByEncodingURLString(const QString& text)
{
    // percentEscaped() leaves the dot alone, so it is replaced separately: "1.2" becomes "1%2E2".
    return percentEscaped(text).replace('.', "%2E");
}

} // namespace lumora
