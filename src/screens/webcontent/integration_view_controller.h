// The controller of a web bundle that the configuration delivers, such as the article renderer or the paywall page.
// It answers the standard events, routes the page's links, and keeps a ready page told of the app's state.
#pragma once

#include "platform/reactive/app_events.h"
#include "platform/ui/view_controller.h"
#include "screens/webcontent/bridge/bridged_web_view.h"
#include "screens/webcontent/referer_info.h"
#include "screens/webcontent/web_view_router.h"

namespace lumora {

class QELIntegrationViewController;

inline constexpr const char* QELIntegrationErrorDomain = "QELIntegrationErrorDomain";

enum class IntegrationError {
    Unknown = 0,
    MissingInformation = 1,
    Superseded = 2,
    NeedsReload = 3,
    FrameworkNotLoaded = 4,
    CannotDisplay = 5,
    TimedOut = 6,
};

enum class DisplayState { Normal = 0, Fullscreen = 1 };

class QELIntegrationViewControllerProtocol {
public:
    virtual ~QELIntegrationViewControllerProtocol() = default;

    virtual void displayShareSheetFromIntegrationViewController(QELIntegrationViewController&) {}
    virtual RefererInfoPtr refererInfo() { return nullptr; }
};

class QELIntegrationViewController : public ViewController, public WebViewDelegate {
public:
    // The file address of the bundle's page, with its query. Loading starts when the view is first asked for.
    explicit QELIntegrationViewController(const QString& url);

    // Null until the view is loaded.
    const std::shared_ptr<QELBridgedWebView>& webView() const { return m_webView; }
    const QELWebViewRouter& router() const { return m_router; }
    void setDelegate(std::weak_ptr<QELIntegrationViewControllerProtocol> delegate) { m_delegate = std::move(delegate); }
    // Never null.
    RefererInfoPtr referer() const;

    // Whether the page has sent "integrationLoaded" since its last load.
    Property<bool> integrationLoaded;
    // Set only when it changes.
    Property<DisplayState> displayState;

    static Error createErrorForCode(IntegrationError);
    static QString applicationStateAsShortString(ApplicationState);
    // Passes on the values of all, and ends with the first that ends.
    static Signal<Unit> totallyCombinedSignalOfSignals(const std::vector<Signal<Unit>>&);

    // Sends once, when the page is first ready.
    Signal<Unit> infiniteSignalDocumentIsReady() const;
    // Sends once the page is ready and the other has sent, and with each of the other's values from then on.
    Signal<Unit> infiniteSignalDocumentIsReadyAnd(const Signal<Unit>&) const;
    Signal<Unit> infiniteSignalDocumentIsReadyAndNotification(const Notification<>&) const;
    // Sends on the main thread, whichever thread sets the status.
    Signal<Unit> infiniteSignalDocumentIsReadyAndNetworkState() const;

    // None of these sends a value.
    Signal<Unit> finiteSignalDocumentIsReady() const;
    // Fails as soon as the page is neither loading nor loaded, or sends "error".
    Signal<Unit> finiteErrorSignalDocumentNeedsToBeReloaded() const;
    static Signal<Unit> finiteCompleteSignalForTimeOutWithInterval(double seconds);
    static Signal<Unit> finiteErrorSignalForTimeOutWithInterval(double seconds);
    Signal<Unit> finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(double seconds) const;

    // Runs `whenReady` if the page gets ready in time, and then exactly one of the other three.
    void whenIntegrationIsReadyDoOnce(Task whenReady, const Signal<QJsonObject>& callback, double timeOut,
        std::function<void(const QJsonObject&)> onCallback, Task onTimeOut, Task onReloadNeeded);

    bool webViewShouldStartLoad(WebView&, const UrlRequest&, NavigationType) override;

protected:
    void setup() override;
    void loadView() override;
    // Overrides call this first.
    void viewDidLoad() override;

    // The controller's view, which is the web view itself unless overridden.
    virtual ViewPtr makeViewAround(const std::shared_ptr<QELBridgedWebView>& page) { return page; }
    void sendApplicationState(ApplicationState);

private:
    void handleRedirect(const UrlRequest&);
    void overrideRoutingForGames();
    void overrideRoutingForSharing();
    void addEventListeners();
    void keepIntegrationLoadedPropertyUpdated();
    void notifyAboutAppState();
    void notifyAboutNetworkReachability();

    QELWebViewRouter m_router;
    std::shared_ptr<QELBridgedWebView> m_webView;
    std::weak_ptr<QELIntegrationViewControllerProtocol> m_delegate;
};

} // namespace lumora
