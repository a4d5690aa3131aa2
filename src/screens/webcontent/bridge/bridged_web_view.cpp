/*
 * Turns a page's special requests into named events and tracks the state of its loads.
 * shouldStartLoad() catches such a request, has it parsed and cancels the navigation; the event
 * then goes through handleJSRequestEvent() to the subscribers in m_events. The load callbacks keep
 * two separate records: loadState for the load that the app asked for, and a count of the requests
 * in progress.
 */
#include "screens/webcontent/bridge/bridged_web_view.h"

#include "core/storage/storage_file_helper.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"
#include "screens/webcontent/bridge/bridge_events.h"
#include "screens/webcontent/bridge/event_parser.h"

namespace lumora {

QELBridgedWebView::QELBridgedWebView(const Rect& frame)
    : WebView(frame)
    , m_events(std::make_shared<BridgeEvents>())
{
}

// Signals handed out share m_events and may outlive the view, so they are completed here and not
// left waiting.
QELBridgedWebView::~QELBridgedWebView() { m_events->finish(); }

void QELBridgedWebView::setup()
{
    WebView::setup();
    setLocalContentFolder(QELStorageFileHelper::pathForZipResourcesFolder().toString());
}

bool QELBridgedWebView::isNotLoadingNorLoaded() const
{
    return loadState.get() != WebLoadState::Loading && loadState.get() != WebLoadState::Loaded;
}

void QELBridgedWebView::on(const QString& event, EventHandler handler)
{
    // The subscription is bound to the view's lifetime, which is what allows the plain `this`. A
    // handler is given the web view, so it need not capture it.
    infiniteSignalForEvent(event)
        | subscribe(lifetime(),
            [this, handler = std::move(handler)](const QJsonObject& arguments) { handler(*this, arguments); });
}

Signal<QJsonObject> QELBridgedWebView::infiniteSignalForEvent(const QString& event) const
{
    return m_events->signalFor(event);
}

Signal<QJsonObject> QELBridgedWebView::finiteOneTimeSignalForEvent(const QString& event) const
{
    return infiniteSignalForEvent(event) | take(1);
}

// The arguments stay out of the log: those of "login" hold a password.
void QELBridgedWebView::handleJSRequestEvent(const QString& event, const QJsonValue& arguments)
{
    if (!arguments.isObject()) {
        LOG_ERROR("Invalid parameter. Expected dictionary, was: %@", "another kind of value in '" + event + "'");
    } else if (!m_events->send(event, arguments.toObject())) {
        LOG_ERROR("[BRIDGE] Integration-html is passing event with name '%@'. There is no subscriber to this event! "
                  "Arugments tried passed: %@",
            event, formatText("%i of them", arguments.toObject().size()));
    }
}

void QELBridgedWebView::trigger(const QString& javascript)
{
    if (!javascript.isEmpty())
        evaluate(javascript);
}

void QELBridgedWebView::textRepresentationOfBody(std::function<void(const QString&)> onDone)
{
    // A result that is no string reaches onDone as an empty text.
    evaluate("document.body.textContent", [onDone = std::move(onDone)](const QJsonValue& text) {
        static const QRegularExpression blanks("[ \\t]+");
        static const QRegularExpression lineFeeds("\\n+");
        onDone(text.toString().replace(blanks, " ").replace(lineFeeds, " ").trimmed());
    });
}

void QELBridgedWebView::setFrame(const Rect& rect)
{
    // A layout pass that changes nothing ends here and does not reach the web view's own setter.
    // The bounds and the centre are treated alike.
    if (rect != frame())
        WebView::setFrame(rect);
}

void QELBridgedWebView::setBounds(const Rect& rect)
{
    if (rect != bounds())
        WebView::setBounds(rect);
}

void QELBridgedWebView::setCenter(Point point)
{
    if (point != center())
        WebView::setCenter(point);
}

void QELBridgedWebView::willLoad()
{
    loadState.set(WebLoadState::Loading);
    // Counting starts afresh, though requests of the previous page may still end later. That is
    // why the callbacks below stop at 0: after one new start, a late end gives 0 and the new
    // request's own end gives max(-1, 0) = 0.
    setActiveRequests(0);
}

bool QELBridgedWebView::shouldStartLoad(const UrlRequest& request, NavigationType type)
{
    if (!QELIntegrationEventParser::urlIsJSRequest(request.url))
        return WebView::shouldStartLoad(request, type);
    QELIntegrationEventParser::parseAsyncJSRequestURL(
        request.url, guarded(this, [this](const QString& name, const QJsonArray& rest) {
            // Only the first argument is delivered. An event sent without arguments becomes an
            // empty object, since handleJSRequestEvent() rejects whatever is not an object.
            handleJSRequestEvent(name, rest.isEmpty() ? QJsonObject() : rest.first());
        }));
    return false;
}

void QELBridgedWebView::didStartLoad()
{
    setActiveRequests(m_activeRequests + 1);
    WebView::didStartLoad();
}

void QELBridgedWebView::didFinishLoad()
{
    setActiveRequests(std::max(m_activeRequests - 1, 0));
    // Only a load in progress can become Loaded, so a request that ends after a failure does not
    // hide it.
    if (loadState.get() == WebLoadState::Loading)
        loadState.set(WebLoadState::Loaded);
    WebView::didFinishLoad();
}

void QELBridgedWebView::didFailLoad(const Error& error)
{
    setActiveRequests(std::max(m_activeRequests - 1, 0));
    // An ordinary error counts only while loading, so a page already shown stays Loaded when a
    // later request fails. The end of its process loses the page in any state.
    if (loadState.get() == WebLoadState::Loading || isWebError(error, WebError::ProcessTerminated))
        loadState.set(WebLoadState::Failed);
    WebView::didFailLoad(error);
}

void QELBridgedWebView::setActiveRequests(int count)
{
    m_activeRequests = count;
    // Subscribers hear of each call, even when the number is the same as before.
    m_activeRequestsChanged.next(count);
}

} // namespace lumora
