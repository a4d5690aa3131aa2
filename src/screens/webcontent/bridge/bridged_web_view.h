// A web view whose page talks to the app: it delivers the page's events by name, and keeps count of its loads.
#pragma once

#include "platform/reactive/property.h"
#include "platform/reactive/subject.h"
#include "platform/web/web_view.h"

namespace lumora {

class BridgeEvents;

// Follows the loads that the app asks for, not those that the page starts itself. A lost page is Failed too.
enum class WebLoadState { NotLoaded = 0, Failed = 1, Loading = 2, Loaded = 3 };

class QELBridgedWebView : public WebView {
public:
    using EventHandler = std::function<void(QELBridgedWebView&, const QJsonObject& arguments)>;

    explicit QELBridgedWebView(const Rect& frame = {});
    ~QELBridgedWebView() override;

    Property<WebLoadState> loadState;
    bool isNotLoadingNorLoaded() const;
    int activeRequests() const { return m_activeRequests; }
    Signal<int> activeRequestsChangedSignal() const { return m_activeRequestsChanged.signal(); }

    // Events arrive on the main thread, in order. One that nobody listens to is logged and dropped.
    void on(const QString& event, EventHandler);
    // Any thread may ask for these and subscribe to them. Both complete when the web view goes.
    Signal<QJsonObject> infiniteSignalForEvent(const QString& event) const;
    Signal<QJsonObject> finiteOneTimeSignalForEvent(const QString& event) const;
    void handleJSRequestEvent(const QString& event, const QJsonValue& arguments);

    // Evaluates a call that QELEventBuilder wrote.
    void trigger(const QString& javascript);
    // The page's text, with each run of white space as one blank.
    void textRepresentationOfBody(std::function<void(const QString&)> onDone);

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;
    void setCenter(Point) override;

protected:
    void setup() override;
    void willLoad() override;
    bool shouldStartLoad(const UrlRequest&, NavigationType) override;
    void didStartLoad() override;
    void didFinishLoad() override;
    void didFailLoad(const Error&) override;

private:
    void setActiveRequests(int);

    int m_activeRequests = 0;
    Subject<int> m_activeRequestsChanged;
    const std::shared_ptr<BridgeEvents> m_events;
};

} // namespace lumora
