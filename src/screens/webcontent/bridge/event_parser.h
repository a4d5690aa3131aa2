// Reads the messages of pages: "event://" and a percent-escaped JSON array of a name and an argument object.
#pragma once

#include <QJsonArray>
#include <QJsonValue>

#include <functional>

namespace lumora {

struct QELIntegrationEventParser {
    // The name is empty when the message has none that can be read. `rest` is what follows it.
    using Handler = std::function<void(const QString& name, const QJsonArray& rest)>;

    static bool urlIsJSRequest(const QString& url);
    // An array or an object; undefined when the text is neither.
    static QJsonValue getAllArgumentsInURL(const QString& url);

    static void parseSyncJSRequestURL(const QString& url, const Handler& onDone);
    // Parses off the main thread, and calls back on it in the order of the calls.
    static void parseAsyncJSRequestURL(const QString& url, Handler onDone);
};

} // namespace lumora
