// Turns the name of a web service into its address, by filling the configuration's templates.
#pragma once

#include "platform/base/error.h"

#include <QMap>

namespace lumora {

struct QELConfiguration;

// The path of the app's configuration on the configuration server.
inline constexpr const char* kConfigurationPath = "/api/v1/app/configurations/config_lumora_v4";

// Safe on any thread.
class QELEndpointProvider final {
public:
    using Parameters = QMap<QString, QString>;

    // Leaves "configuration" as the only endpoint.
    static void setUpEndpointProviderWithConfigurationURL(const QString& url);
    // Replaces all the others.
    static void setUpEndpointProviderWithConfiguration(const QELConfiguration&);

    // The result holds exactly one "?", so more of a query can follow after "&". Values go in as they are: pass what
    // comes from outside through percentEscaped(). An endpoint that the configuration lacks is logged and is an error.
    static Result<QString> urlForEndpointNamed(const QString& name, const Parameters& = {});

    // Replaces "{{name}}" and ":name".
    static QString fillParameters(const Parameters&, const QString& urlFormat);
    // Removes unfilled placeholders, and turns every "?" but the first into "&".
    static QString cleanedUpURLStringFromString(const QString&);
    // Appends one pair to the query, escaping the value.
    static QString addToURLString(const QString& url, const QString& value, const QString& key);
    static QString stringByEncodingURLString(const QString&);
};

} // namespace lumora
