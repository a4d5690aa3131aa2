/*
 * Registers handlers for common page events and writes the same kind of information into request
 * headers. A request for information is answered by a JavaScript call to the callback that the
 * page named in it, while the headers carry the information as JSON along with the load itself.
 */
#include "screens/webcontent/bridge/bridged_web_view_helper.h"

#include "core/foundation/string_operations.h"
#include "core/webservices/system_info.h"
#include "platform/base/log.h"
#include "screens/webcontent/bridge/bridged_web_view.h"
#include "screens/webcontent/bridge/event_builder.h"

#include <QJsonDocument>

namespace lumora {

namespace {

// QJsonDocument writes only arrays and objects, so the text is wrapped in an array and the
// brackets are cut off again: hi becomes ["hi"] and then "hi", with the quotes kept.
QString jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1).chopped(1));
}

// Indented JSON with its line feeds taken out.
QString headerForm(const QMap<QString, QString>& object)
{
    // Two pairs give {  "a" : "1",  "b" : "2"}, in the order of the keys. Line feeds inside a
    // value are escaped by jsonString(), so the header stays on one line.
    QStringList members;
    for (const auto& [key, value] : object.asKeyValueRange())
        members.append("  " + jsonString(key) + " : " + jsonString(value));
    return '{' + members.join(',') + '}';
}

void answer(QELBridgedWebView& webView, const QJsonObject& request, const QMap<QString, QString>& object)
{
    // Without a usable "doneEvent" the builder returns an empty text, which trigger() ignores.
    webView.trigger(QELEventBuilder::newWithCallbackInfo(request["doneEvent"]).addHashMap(object).javascriptHashMap());
}

} // namespace

void QELBridgedWebViewHelper::addErrorLoggingForWebview(QELBridgedWebView& webView)
{
    webView.on("error", [](QELBridgedWebView& sender, const QJsonObject& arguments) {
        LOG_ERROR("[BRIDGE][%@][JS->NATIVE] ERROR: %@", pointerAsString(&sender), arguments["reason"].toString());
    });
}

void QELBridgedWebViewHelper::addConsoleLoggingForWebView(QELBridgedWebView& webView)
{
    // The empty handler is there to be a subscriber: without one, each "log" event would be
    // reported as an error for having no listener.
    webView.on("log", [](QELBridgedWebView&, const QJsonObject&) {});
}

void QELBridgedWebViewHelper::addCallbackForDeviceInfoForWebView(QELBridgedWebView& webView)
{
    webView.on("getDeviceInfo", [](QELBridgedWebView& sender, const QJsonObject& request) {
        answer(sender, request, QELSystemInfo::deviceInfoParameters());
    });
}

void QELBridgedWebViewHelper::addCallbackForRefererInfo(
    std::function<RefererInfoPtr()> referer, QELBridgedWebView& webView)
{
    webView.on("getRefererInfo", [referer = std::move(referer)](QELBridgedWebView& sender, const QJsonObject& request) {
        // Without a referer the page gets no answer at all, not an empty one.
        if (const RefererInfoPtr info = referer())
            answer(sender, request, info->toDictionary());
    });
}

void QELBridgedWebViewHelper::addDeviceInfoToRequest(UrlRequest& request)
{
    request.headers["qel-device-info"] = headerForm(QELSystemInfo::deviceInfoParameters());
}

void QELBridgedWebViewHelper::addRefererInfo(const QELRefererInfo& referer, UrlRequest& request)
{
    request.headers["qel-referer-info"] = headerForm(referer.toDictionary());
}

} // namespace lumora
