/*
 * Runs an integrated web page and turns its state into signals. Requests of the web view pass
 * through m_router, which sends game links to the presenter and sharing links to the delegate. The
 * page's "integrationLoaded" event sets the property of that name, and a load state other than
 * Loaded clears it. The readiness signals come from this property and hold back the app and
 * network state until the page can take them. whenIntegrationIsReadyDoOnce() joins readiness with
 * the reload and timeout errors. loadView() must come before viewDidLoad(), which uses the web
 * view.
 */
#include "screens/webcontent/integration_view_controller.h"

#include "core/foundation/application_helper.h"
#include "core/foundation/errors.h"
#include "core/foundation/string_operations.h"
#include "core/webservices/reachability_manager.h"
#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/net/url_route_table.h"
#include "platform/reactive/operators.h"
#include "screens/webcontent/bridge/bridged_web_view_helper.h"
#include "screens/webcontent/bridge/event_builder.h"
#include "screens/webcontent/bridge/game_encrypted_file_persistence.h"
#include "screens/webcontent/web_addresses.h"
#include "screens/webcontent/web_content_presenter.h"

namespace lumora {

namespace {

// The address must not be empty; this is asserted before the request is built.
UrlRequest firstRequest(const QString& url)
{
    LUMORA_ASSERT_PARAMETER(!url.isEmpty());
    UrlRequest request{url};
    QELBridgedWebViewHelper::addDeviceInfoToRequest(request);
    return request;
}

// The description goes on with the code.
ErrorTexts textsFor(IntegrationError code)
{
    switch (code) {
    case IntegrationError::MissingInformation:
        return {"Kunne ikke laste innhold", "Mangler viktig informasjon", "Prøv å starte appen på nytt"};
    case IntegrationError::NeedsReload:
        return {"Kunne ikke laste innhold", "Lasting feilet", "Prøv igjen"};
    case IntegrationError::FrameworkNotLoaded:
        return {"Kunne ikke laste rammeverk", "Lasting feilet", "Prøv å starte appen på nytt"};
    case IntegrationError::CannotDisplay:
        return {"Kunne ikke vise innhold", "Lasting feilet", "Prøv igjen senere"};
    case IntegrationError::TimedOut:
        return {"Forespørselen tok for lang tid", "Forespørselen tok for lang tid",
            "Sjekk nettforbindelsen eller prøv igjen senere"};
    default:
        return {"Kunne ikke presentere innhold", "Ukjent årsak til feil", "Prøv igjen senere"};
    }
}

// A signal that brings no value and fails at once, for use as the last step of a chain.
Signal<Unit> failWith(IntegrationError code)
{
    return Signal<Unit>::fail(QELIntegrationViewController::createErrorForCode(code));
}

} // namespace

QELIntegrationViewController::QELIntegrationViewController(const QString& url)
    : m_router(firstRequest(url))
{
}

void QELIntegrationViewController::setup()
{
    ViewController::setup();
    m_router.redirectRequestHandler = [this](const UrlRequest& request) { handleRedirect(request); };
    m_router.setupRoutesForBridgedWebView();
    overrideRoutingForGames();
    overrideRoutingForSharing();
}

// Catches game links before the web view follows them. The route opens the game while the link is
// being matched, so the match itself has an effect and must not be run just to test a link.
void QELIntegrationViewController::overrideRoutingForGames()
{
    UrlRouteTable games;
    games.addRoute("open/game/url", [this](const UrlRouteTable::Parameters& parameters) {
        // The title that arrives here is unescaped once more: "100%25" becomes "100%", while a
        // bare "100%" cannot be decoded and is used as it stands.
        const auto presenter = WebContentPresenter::shared();
        // Pages escape the title twice. One that was escaped only once may hold a bare percent sign.
        const QString title = urlDecode(parameters["title"]).value_or(parameters["title"]);
        if (!isOpenableContentAddress(parameters["url"]))
            LOG_WARNING("Not opening a game at an address with the scheme '%@'", schemeOf(parameters["url"]));
        else if (presenter)
            presenter->showGameWithURL(parameters["url"], title, referer());
        // True also when the address was refused or there is no presenter, so the web view does
        // not try to load the link instead.
        return true;
    });
    // The scheme is compared first, so the route table, which opens the game, sees only links with
    // one of the app's own schemes. The table is captured by value because the local one ends with
    // this method.
    const auto isGameLink = [games](const QELWebViewRouter&, const UrlRequest& request, NavigationType) {
        return HXApplicationHelper::internallySupportedAppSchemes().contains(schemeOf(request.url))
            && games.routeURL(request.url);
    };
    m_router.deny(isGameLink, 1);
}

void QELIntegrationViewController::overrideRoutingForSharing()
{
    // The delegate is held weakly. When it is gone, the link opens no share sheet.
    m_router.denySharingLinks([this] {
        if (const auto delegate = m_delegate.lock())
            delegate->displayShareSheetFromIntegrationViewController(*this);
    });
}

// The delegate and the load state subscription are in place before loadRequest(), so the first
// request is routed like the later ones and its load states are seen.
void QELIntegrationViewController::loadView()
{
    m_webView = make<QELBridgedWebView>();
    m_webView->setDelegate(weak(this));
    setView(makeViewAround(m_webView));
    keepIntegrationLoadedPropertyUpdated();
    m_webView->loadRequest(*m_router.initialDocumentRequest);
}

void QELIntegrationViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    addEventListeners();
    notifyAboutAppState();
    notifyAboutNetworkReachability();
}

// Gives "other" both when the delegate is gone and when it has no referer, so callers need no null
// check.
RefererInfoPtr QELIntegrationViewController::referer() const
{
    const auto delegate = m_delegate.lock();
    const RefererInfoPtr info = delegate ? delegate->refererInfo() : nullptr;
    return info ? info : QELRefererInfo::other();
}

// The router's answer decides whether the web view goes on with the request.
bool QELIntegrationViewController::webViewShouldStartLoad(WebView&, const UrlRequest& request, NavigationType type)
{
    return m_router.routeRequest(request, type);
}

void QELIntegrationViewController::handleRedirect(const UrlRequest& request)
{
    // The new load starts in a later turn of the main queue and not inside the router's call. The
    // guard covers a controller that goes away in between.
    mainQueue().async(guarded(this, [this, request] { m_webView->loadRequest(request); }));
}

void QELIntegrationViewController::addEventListeners()
{
    QELBridgedWebViewHelper::addConsoleLoggingForWebView(*m_webView);
    QELBridgedWebViewHelper::addErrorLoggingForWebview(*m_webView);
    QELBridgedWebViewHelper::addCallbackForDeviceInfoForWebView(*m_webView);
    // Passes a function and not a referer, so the delegate is asked when the function is called
    // and not when the listener is added.
    QELBridgedWebViewHelper::addCallbackForRefererInfo(guarded(this, [this] { return referer(); }), *m_webView);
    m_webView->on("externalBrowser",
        [](QELBridgedWebView&, const QJsonObject& arguments) { openOutsideApp(arguments["url"].toString()); });
    m_webView->infiniteSignalForEvent("displayState") | subscribe(lifetime(), [this](const QJsonObject& arguments) {
        // The "Will" and "Did" events of a change lead to the same state, and setIfChanged() makes
        // the second of them silent. Other event names leave the state as it is.
        const QString event = arguments["event"].toString();
        if (event == "fullscreenWillAppear" || event == "fullscreenDidAppear")
            displayState.setIfChanged(DisplayState::Fullscreen);
        else if (event == "fullscreenWillDisappear" || event == "fullscreenDidDisappear")
            displayState.setIfChanged(DisplayState::Normal);
    });
    QELGameEncryptedFilePersistence::setupStorageForWebView(*m_webView);
}

// Loaded alone does not make the page ready: the page has to say so itself with its event. Other
// load states, such as a failure, take readiness back.
void QELIntegrationViewController::keepIntegrationLoadedPropertyUpdated()
{
    m_webView->infiniteSignalForEvent("integrationLoaded")
        | subscribe(lifetime(), [this] { integrationLoaded.set(true); });
    m_webView->loadState.signal() | filter([](WebLoadState state) { return state != WebLoadState::Loaded; })
        | subscribe(lifetime(), [this] { integrationLoaded.set(false); });
}

// What happened before the page was ready is not replayed: the page gets the state as it is, then each change.
void QELIntegrationViewController::notifyAboutAppState()
{
    const auto states = [] {
        // A notification carries no state of its own, so each one is mapped to the state it stands
        // for.
        const auto announced = [](const Notification<>& notification, ApplicationState state) {
            return notification.signal() | map([state] { return state; });
        };
        return merge(Signal<ApplicationState>::just(applicationState().get()),
            announced(kApplicationDidEnterBackgroundNotification, ApplicationState::Background),
            announced(kApplicationWillResignActiveNotification, ApplicationState::Inactive),
            announced(kApplicationDidBecomeActiveNotification, ApplicationState::Active));
    };
    infiniteSignalDocumentIsReady() | flatMap(states)
        | subscribe(lifetime(), [this](ApplicationState state) { sendApplicationState(state); });
}

void QELIntegrationViewController::sendApplicationState(ApplicationState state)
{
    m_webView->trigger(QELEventBuilder::newWithEvent("applicationState")
                           .addWithQuotes(applicationStateAsShortString(state), "newState")
                           .javascriptHashMap());
}

void QELIntegrationViewController::notifyAboutNetworkReachability()
{
    infiniteSignalDocumentIsReadyAndNetworkState() | subscribe(lifetime(), [this] {
        // The signal only says when to send. The status is read at that moment, so the page gets
        // the current one even if it changed on the way through the queue.
        const bool isOnline = QELReachabilityManager::instance().gotInternetConnection();
        m_webView->trigger(QELEventBuilder::newWithEvent("networkReachability")
                               .addWithQuotes(isOnline ? "online" : "offline", "status")
                               .javascriptHashMap());
    });
}

// Puts the code into the error twice: as its number, which whenIntegrationIsReadyDoOnce()
// compares, and at the end of the description, for the user to read. The no-break space keeps
// "feilkode" and the number on one line.
Error QELIntegrationViewController::createErrorForCode(IntegrationError code)
{
    const ErrorTexts texts = textsFor(code);
    const QString description = formatText("%@ (feilkode\u00a0%i)", texts.description, int(code));
    return eee_errorWithDomain(
        QELIntegrationErrorDomain, int(code), description, texts.failureReason, texts.recoverySuggestion);
}

// These words are sent to the page as "newState", so changing one changes what pages receive.
QString QELIntegrationViewController::applicationStateAsShortString(ApplicationState state)
{
    switch (state) {
    case ApplicationState::Active:
        return "active";
    case ApplicationState::Inactive:
        return "inactive";
    case ApplicationState::Background:
        return "background";
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler can warn
    // when a new state lacks a case.
    return "unknown";
}

// Sends all sources into one subscriber, so the first that completes or fails ends the whole. A
// merge differs: it completes only when all its sources have.
Signal<Unit> QELIntegrationViewController::totallyCombinedSignalOfSignals(const std::vector<Signal<Unit>>& sources)
{
    return Signal<Unit>::create([sources](const Subscriber<Unit>& subscriber) {
        for (const Signal<Unit>& source : sources) {
            // A source may end the subscriber at once, and the later ones are then not started. If
            // the reload error is there from the beginning, for example, no timeout begins to run.
            if (!subscriber.isDisposed())
                source.forwardTo(subscriber);
        }
    });
}

Signal<Unit> QELIntegrationViewController::infiniteSignalDocumentIsReady() const
{
    return integrationLoaded.signal() | filter([](bool isLoaded) { return isLoaded; }) | distinctUntilChanged()
        | mapToUnit();
}

// Brings nothing until both sides have brought a value, and then a value for each new one from
// either side. If `other` came first, readiness alone sets it off.
Signal<Unit> QELIntegrationViewController::infiniteSignalDocumentIsReadyAnd(const Signal<Unit>& other) const
{
    return combineLatest(infiniteSignalDocumentIsReady(), other) | mapToUnit();
}

Signal<Unit> QELIntegrationViewController::infiniteSignalDocumentIsReadyAndNotification(
    const Notification<>& notification) const
{
    // Without its values only the end of this signal is left, so a change of integrationLoaded
    // does not cut the result short.
    const Signal<bool> released = integrationLoaded.signal() | ignoreValues();
    return infiniteSignalDocumentIsReadyAnd(notification.signal()) | takeUntil(released);
}

// The status may be set on any thread, so it crosses to this one before it meets readiness, which comes on this one.
// Readiness then reaches the page with the application state in one call, before a render that waited for it.
Signal<Unit> QELIntegrationViewController::infiniteSignalDocumentIsReadyAndNetworkState() const
{
    return infiniteSignalDocumentIsReadyAnd(
        QELReachabilityManager::instance().status.signal() | deliverOn(mainQueue()) | mapToUnit());
}

// A controller that goes before its page is ready must not pass for ready.
Signal<Unit> QELIntegrationViewController::finiteSignalDocumentIsReady() const
{
    // take(1) completes at the first readiness, and ignoreValues() drops the value, so completion
    // alone says that the page is ready. If the property's signal ends before that, never() keeps
    // the result open.
    return concat(infiniteSignalDocumentIsReady(), Signal<Unit>::never()) | take(1) | ignoreValues();
}

// Ends only with an error. It fails at once when there is no web view or nothing is loaded or
// loading, and otherwise at the first failed load or "error" event of the page.
Signal<Unit> QELIntegrationViewController::finiteErrorSignalDocumentNeedsToBeReloaded() const
{
    if (!m_webView || m_webView->isNotLoadingNorLoaded())
        return failWith(IntegrationError::NeedsReload);
    const Signal<Unit> failedLoads = m_webView->loadState.signal()
        | filter([](WebLoadState state) { return state == WebLoadState::Failed; }) | mapToUnit();
    // take(1) and ignoreValues() turn the first sign of trouble into a plain completion, which
    // then() replaces with the error.
    return merge(failedLoads, m_webView->infiniteSignalForEvent("error") | mapToUnit()) | take(1) | ignoreValues()
        | then([] { return failWith(IntegrationError::NeedsReload); });
}

// Brings no value and completes after the given seconds; the timeout error is chained to that
// completion.
Signal<Unit> QELIntegrationViewController::finiteCompleteSignalForTimeOutWithInterval(double seconds)
{
    return Signal<Unit>::empty() | delay(seconds);
}

Signal<Unit> QELIntegrationViewController::finiteErrorSignalForTimeOutWithInterval(double seconds)
{
    return finiteCompleteSignalForTimeOutWithInterval(seconds)
        | then([] { return failWith(IntegrationError::TimedOut); });
}

Signal<Unit> QELIntegrationViewController::finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(
    double seconds) const
{
    // Needs the first end to win. In a merge, the completion of readiness would leave the timeout
    // running, and a page that was ready in time would still fail later.
    return totallyCombinedSignalOfSignals({finiteSignalDocumentIsReady(), finiteErrorSignalDocumentNeedsToBeReloaded(),
        finiteErrorSignalForTimeOutWithInterval(seconds)});
}

// Waits for the page, runs whenReady, and passes on the first value of `callback`. At most one of
// onCallback, onTimeOut and onReloadNeeded is called, and none if lifetime() ends first.
void QELIntegrationViewController::whenIntegrationIsReadyDoOnce(Task whenReady, const Signal<QJsonObject>& callback,
    double timeOut, std::function<void(const QJsonObject&)> onCallback, Task onTimeOut, Task onReloadNeeded)
{
    const auto never = [] { return Signal<QJsonObject>::never(); };
    // whenReady() runs before `callback` is returned and subscribed to, so it comes first even if
    // the signal has a value to give at once.
    const auto answer = finiteSignalDocumentIsReady() | then([whenReady, callback] {
        whenReady();
        return callback;
    });
    // Runs from the start beside the answer, so timeOut covers both waits: with 10 seconds and a
    // page that is ready after 4, the answer has 6 left.
    const auto trouble
        = merge(finiteErrorSignalDocumentNeedsToBeReloaded(), finiteErrorSignalForTimeOutWithInterval(timeOut));
    // `trouble` ends only by failing, so then(never) mainly gives it the value type of the answer.
    // A `callback` that ends without a value leaves the timeout in force, and take(1) stops both
    // sides at the first answer.
    merge(trouble | then(never), answer) | take(1)
        | subscribe(lifetime(), std::move(onCallback), [onTimeOut, onReloadNeeded](const Error& error) {
              (error.is(QELIntegrationErrorDomain, int(IntegrationError::TimedOut)) ? onTimeOut : onReloadNeeded)();
          });
}

} // namespace lumora
