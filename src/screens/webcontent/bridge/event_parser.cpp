/*
 * Turns an "event:" address sent by a page into a name and the JSON values after it. The text
 * behind the scheme is unescaped and parsed, its first element becomes the name, and the rest goes
 * to the handler. The asynchronous way runs the same steps on a serial queue.
 */
#include "screens/webcontent/bridge/event_parser.h"

#include "core/foundation/string_operations.h"
#include "platform/base/log.h"
#include "platform/base/queue.h"

#include <QJsonDocument>

namespace lumora {

namespace {

constexpr QLatin1String kScheme("event:");
constexpr int kSlashCount = 2;

const Queue& parseQueue()
{
    static const Queue queue = Queue::serial("no.qel.javascript.bridge.parse");
    return queue;
}

} // namespace

bool QELIntegrationEventParser::urlIsJSRequest(const QString& url) { return url.startsWith(kScheme); }

QJsonValue QELIntegrationEventParser::getAllArgumentsInURL(const QString& url)
{
    const QString body = url.mid(kScheme.size() + kSlashCount);
    const QJsonDocument json = QJsonDocument::fromJson(urlDecode(body).value_or("").toUtf8());
    if (json.isArray())
        return json.array();
    if (json.isObject())
        return json.object();
    // Not the text itself, which may hold a password.
    LOG_ERROR("ERROR: Invalid JSON in %@", formatText("a message of %i characters", body.size()));
    return QJsonValue::Undefined;
}

void QELIntegrationEventParser::parseSyncJSRequestURL(const QString& url, const Handler& onDone)
{
    QJsonArray elements = getAllArgumentsInURL(url).toArray();
    // An object or unreadable text gives an empty array here. A first element that is no string is
    // still taken out, with an empty name.
    const QString name = elements.isEmpty() ? QString() : elements.takeAt(0).toString();
    onDone(name, elements);
}

void QELIntegrationEventParser::parseAsyncJSRequestURL(const QString& url, Handler onDone)
{
    // Captured by value, since the caller's arguments may be gone when the block runs.
    parseQueue().async([url, onDone = std::move(onDone)] {
        parseSyncJSRequestURL(url, [&](const QString& name, const QJsonArray& rest) {
            mainQueue().async([onDone, name, rest] { onDone(name, rest); });
        });
    });
}

} // namespace lumora
