/*
 * Slides a web page over an article and away again, as the app's wish and the page's state allow.
 * Show and hide calls record the wish after a delay, the page's "paywallLoaded" event records that
 * it is ready, and updateVisibility weighs both against what is on screen. Other page events ask
 * for the user, a login, a logout or the terms; the first three are answered with an event whose
 * name came in the request. A failed page is reloaded on the next show, after a lost process or
 * when new bundles arrive.
 */
#include "screens/webcontent/paywall_controller.h"

#include "core/account/quor/quor_provider.h"
#include "core/account/user_service.h"
#include "core/foundation/localization.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/alert.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/view_animation.h"
#include "screens/webcontent/bridge/event_builder.h"
#include "screens/webcontent/bridge/game_encrypted_file_persistence.h"
#include "screens/webcontent/web_addresses.h"
#include "screens/webcontent/web_content_presenter.h"

namespace lumora {

namespace {

constexpr double kSlideDuration = 0.4;
// A page that brings its process down by itself would otherwise be reloaded for ever.
constexpr int kMostReloads = 3;

// Every account call here names this one provider, so that login, logout, user and terms concern
// the same account.
QString providerId() { return QELQUORProvider::kPluginId; }

} // namespace

ViewPtr QELPaywallController::makeViewAround(const std::shared_ptr<QELBridgedWebView>& page)
{
    // The page moves inside this container, which stays where it is. Clipping keeps the page from
    // being drawn below the container's edge while it slides.
    auto container = make<View>(Rect::ofSize(Device::screenSize()));
    container->setIdentifier("paywall");
    container->setClipsToBounds(true);
    // The first show relies on this: only a hidden container makes updateVisibility put the page
    // at its starting place and send it the app's state.
    container->setHidden(true);
    page->setFrame(container->bounds());
    page->setAutoresizing(Flexible::Size);
    page->setBackgroundAndShadowVisible(false);
    page->scrollView()->setBounces(false);
    container->addSubview(page);
    return container;
}

void QELPaywallController::viewDidLoad()
{
    QELIntegrationViewController::viewDidLoad();
    const auto on = [this](const char* event, std::function<void(const QJsonObject&)> handler) {
        webView()->infiniteSignalForEvent(event) | subscribe(lifetime(), std::move(handler));
    };
    // The wish may be older than the page. One that waited for this event slides in even if it was
    // made without animation, because setWanted does not keep that choice.
    on("paywallLoaded", [this](const QJsonObject&) {
        m_isPageLoaded = true;
        updateVisibility(true);
    });
    on("getUserInfo", [this](const QJsonObject& request) { answerWithUserInfo(request); });
    on("login", [this](const QJsonObject& request) { login(request); });
    on("logout", [this](const QJsonObject& request) { logout(request); });
    on("displayUserTerms", [this](const QJsonObject&) { displayUserTerms(); });

    // Each load has to earn its "paywallLoaded" anew. A paywall that is already up stays up
    // meanwhile, since updateVisibility also accepts m_isShown.
    webView()->loadState.signal() | filter([](WebLoadState state) { return state != WebLoadState::Loaded; })
        | subscribe(lifetime(), [this] { m_isPageLoaded = false; });
    // The article must not lie open because the page has crashed, or its bundle came late.
    const Signal<Unit> lostPages = m_lostPages.signal() | take(kMostReloads);
    const Signal<Unit> newBundles = QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.signal()
        | filter([](bool isThere) { return isThere; }) | mapToUnit();
    // The limit on reloads ends only the lost pages' half of this. New bundles and
    // showPaywallAnimated can still load the page after the third crash.
    merge(lostPages, newBundles) | deliverOn(mainQueue()) | subscribe(lifetime(), [this] { reloadIfFailed(); });
}

// Other failures are not counted here; they wait for a new bundle or the next show.
void QELPaywallController::webViewDidFailLoad(WebView&, const Error& error)
{
    if (isWebError(error, WebError::ProcessTerminated))
        m_lostPages.next();
}

void QELPaywallController::reloadIfFailed()
{
    // A page that is loading or loaded is left alone, so callers need not check the state first.
    if (webView()->isNotLoadingNorLoaded())
        webView()->reload();
}

// m_isShown is tested first because webView() is null until the view is loaded, and nothing is
// shown before that.
bool QELPaywallController::paywallIsReceivingUserInput() const { return m_isShown && webView()->isEditing(); }

void QELPaywallController::showPaywallAnimated(bool animated, double delay)
{
    // Loads the view if need be, so that webView() is not null on the next line and the page can
    // load during the delay.
    view();
    reloadIfFailed();
    m_pendingChange.start(delay, [this, animated] { setWanted(true, animated); });
}

// The view is not loaded for this. If the paywall was never shown, updateVisibility returns before
// it touches the view.
void QELPaywallController::hidePaywallAnimated(bool animated, double delay)
{
    m_pendingChange.start(delay, [this, animated] { setWanted(false, animated); });
}

void QELPaywallController::setWanted(bool wanted, bool animated)
{
    m_isWanted = wanted;
    updateVisibility(animated);
}

void QELPaywallController::updateVisibility(bool animated)
{
    // Wanted but not loaded gives false, so nothing moves until "paywallLoaded" calls this again
    // and gives true. If the page then reloads, m_isShown keeps the result true until the wish is
    // withdrawn.
    const bool shows = m_isWanted && (m_isPageLoaded || m_isShown);
    if (std::exchange(m_isShown, shows) == shows)
        return;

    const Transform3D below = Transform3D::translation(0, view()->bounds().height, 0);
    view()->setUserInteractionEnabled(shows);
    if (!shows) {
        // Ends typing as the page leaves, so that no field in it keeps the input.
        view()->endEditing();
    } else if (view()->isHidden()) {
        // The page asks who the reader is when it is told this, and that may have changed while it was away.
        sendApplicationState(applicationState().get());
        // The starting place is set only when the container was hidden. A page caught halfway down
        // turns round from where it is instead of jumping to the bottom.
        webView()->setTransform(below);
        view()->setHidden(false);
    }
    animate(
        {.duration = animated ? kSlideDuration : 0, .beginsFromCurrentState = true, .allowsUserInteraction = true},
        [&] { webView()->setTransform(shows ? Transform3D() : below); }, guarded(this, [this](bool finished) {
            // A show may have begun while the page slid out, and the container must then stay
            // visible. Hence the test of the present m_isShown and not of the value at the start.
            if (finished && !m_isShown)
                view()->setHidden(true);
        }));
}

// The service is asked afresh each time, so the same answer serves "getUserInfo", a login and a
// logout. Without a user the page gets false and an empty name.
void QELPaywallController::answerWithUserInfo(const QJsonObject& request)
{
    const std::optional<QELUser> user = QELUserService::instance().userForProvider(providerId());
    webView()->trigger(QELEventBuilder::newWithCallbackInfo(request["doneEvent"])
                           .add(user ? "true" : "false", "isLoggedIn")
                           .addWithQuotes(user ? user->displayName : QString(), "displayName")
                           .javascriptHashMap());
}

void QELPaywallController::answerWithError(const QJsonObject& request, const Error& error)
{
    webView()->trigger(QELGameEncryptedFilePersistence::failEventBuilder(
        request["failEvent"], QString::number(error.code), error.failureReason, error.description)
                           .javascriptHashMap());
}

void QELPaywallController::login(const QJsonObject& request)
{
    // The password is not kept while the service answers.
    const QJsonObject callbacks{{"doneEvent", request["doneEvent"]}, {"failEvent", request["failEvent"]}};
    // Only the two event names are captured, as the answering methods read nothing else from the
    // request.
    const auto onSuccess = guarded(this, [this, callbacks](const QELUser&) {
        // The article is not laid out anew while the reader types.
        view()->endEditing();
        answerWithUserInfo(callbacks);
    });
    QELUserService::instance().loginForProvider(providerId(), request["username"].toString(),
        request["password"].toString(), onSuccess,
        guarded(this, [this, callbacks](const Error& error) { answerWithError(callbacks, error); }));
}

// The reader is logged out on this device even if the service could not be told, and the page must show that.
void QELPaywallController::logout(const QJsonObject& request)
{
    // The failure is reported first, and then the app's state, which makes the page ask again who
    // the user is.
    const auto onError = guarded(this, [this, request](const Error& error) {
        answerWithError(request, error);
        sendApplicationState(applicationState().get());
    });
    QELUserService::instance().logoutForProvider(
        providerId(), guarded(this, [this, request] { answerWithUserInfo(request); }), onError);
}

void QELPaywallController::displayUserTerms()
{
    const auto show = [](const QELUserTerms& terms) {
        const auto presenter = WebContentPresenter::shared();
        const QString title = QELLocalizedString("Terms of use");
        // The address is preferred. One that may not be opened falls back to the HTML text, and
        // with neither nothing is shown.
        if (presenter && isOpenableContentAddress(terms.url))
            presenter->showBrowserWithURL(terms.url, title);
        else if (presenter && !terms.html.isEmpty())
            presenter->showBrowserWithHTMLString(terms.html, "about:blank", title);
    };
    // Drops the subscription of an earlier request, so that asking twice does not open the terms
    // twice.
    m_termsRequest.reset();
    QELUserService::instance().userTermsForProvider(providerId()) | deliverOn(mainQueue())
        | subscribe(m_termsRequest, show,
            [](const Error& error) { make<Alert>(error.failureReason, error.recoverySuggestion, "OK")->show(); });
}

} // namespace lumora
