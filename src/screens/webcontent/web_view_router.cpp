/*
 * Decides whether a web view may follow a request, and sends elsewhere what it should not open
 * itself. Each route pairs a match with an action and a priority; routeRequest asks them in order
 * until one allows or denies. The setup methods fill the list for a kind of screen, and the
 * actions reach the app through handlers held by the router. Matches and actions may have effects
 * of their own, so the order of the routes decides what happens as well as what is allowed.
 */
#include "screens/webcontent/web_view_router.h"

#include "core/foundation/application_helper.h"
#include "core/foundation/string_operations.h"
#include "platform/base/assert.h"
#include "platform/base/settings.h"
#include "screens/webcontent/web_addresses.h"
#include "screens/webcontent/web_content_presenter.h"

namespace lumora {

namespace {

using Action = QELWebViewRouteAction;
using Router = QELWebViewRouter;

// Priorities run from 0 to 1, and the higher is asked first. Among equals, the route added last is
// asked first.
constexpr float kFirst = 1;
constexpr float kLast = 0;

// A match that looks at nothing but the address.
Router::Match address(std::function<bool(const QString& url)> test)
{
    return [test = std::move(test)](
               const Router&, const UrlRequest& request, NavigationType) { return test(request.url); };
}

template<typename Answer>
QELWebViewRoute::Block<Answer> always(Answer answer)
{
    return [answer](const Router&, const UrlRequest&, NavigationType) { return answer; };
}

bool isWebAddress(const QString& url) { return schemeOf(url).startsWith("http"); }

bool isAppAddress(const QString& url)
{
    const QString scheme = schemeOf(url);
    // Without the first test, an address with no scheme would match an app scheme that is empty.
    return !scheme.isEmpty()
        && (scheme == HXApplicationHelper::mainURLScheme() || scheme == HXApplicationHelper::internalURLScheme());
}

// An empty setting means that there is no commenting service.
bool containsSetting(const QString& url, const QString& key, const QString& suffix = {})
{
    const QString value = Settings::text(key);
    // Every text contains the empty one, so without the first test an empty setting would match
    // all addresses.
    return !value.isEmpty() && url.contains(value + suffix);
}

// Without a presenter the command is dropped. Its answer is not used, as the route denies the
// request either way.
void routeToCommands(const QString& url)
{
    if (const auto presenter = WebContentPresenter::shared())
        presenter->routeURL(url);
}

} // namespace

QELWebViewRouter::QELWebViewRouter(std::optional<UrlRequest> initialRequest)
    : initialDocumentRequest(std::move(initialRequest))
    , URLAPIHandler(routeToCommands)
    , UIApplicationHandler(openOutsideApp)
{
}

// The engine asks in its own spelling of an address.
bool QELWebViewRouter::isInitialDocument(const UrlRequest& request) const
{
    if (!initialDocumentRequest)
        return false;
    const QString& initial = initialDocumentRequest->url;
    // The fragment is compared on its own, so a jump to another place in the first page does not
    // count as the initial document.
    return normalizedUrl(request.url) == normalizedUrl(initial)
        && QUrl(request.url).fragment() == QUrl(initial).fragment();
}

bool QELWebViewRouter::routeRequest(const UrlRequest& request, NavigationType type) const
{
    // A request that no route matches is allowed.
    Action action = Action::Allow;
    // The walk goes over a sorted copy, so a route added by a match or an action does not disturb
    // it and counts from the next request.
    for (const QELWebViewRoute& route : entriesByPriority()) {
        if (!route.matchBlock(*this, request, type))
            continue;
        action = route.actionBlock(*this, request, type);
        if (action == Action::Allow || action == Action::Deny)
            break;
        LUMORA_ASSERT(action == Action::Continue, "Block must set action (action != QELWebViewRouteActionInvalid)");
    }
    return action == Action::Allow;
}

void QELWebViewRouter::on(Match match, QELWebViewRoute::Action action, float priority)
{
    LUMORA_ASSERT_PARAMETER(priority >= 0.0 && priority <= 1.0);
    m_entries.push_back({std::move(match), std::move(action), priority});
}

std::vector<QELWebViewRoute> QELWebViewRouter::entriesByPriority() const
{
    // Reversing before a stable sort puts later routes first among equals. A at 1, B at 0.2 and C
    // at 1, added in that order, become C, B, A and then C, A, B.
    std::vector<QELWebViewRoute> routes(m_entries.rbegin(), m_entries.rend());
    std::stable_sort(
        routes.begin(), routes.end(), [](const auto& a, const auto& b) { return a.priority > b.priority; });
    return routes;
}

void QELWebViewRouter::allow(Match match, float priority) { on(std::move(match), always(Action::Allow), priority); }

void QELWebViewRouter::deny(Match match, float priority) { on(std::move(match), always(Action::Deny), priority); }

void QELWebViewRouter::redirect(Match match, QELWebViewRoute::Block<UrlRequest> target, float priority)
{
    // The handler has to be set before any redirect is added.
    LUMORA_ASSERT_PARAMETER(redirectRequestHandler);
    // The matched request itself is let through, while the handler sees to the target.
    const auto action = [target](const Router& router, const UrlRequest& request, NavigationType type) {
        router.redirectRequestHandler(target(router, request, type));
        return Action::Allow;
    };
    on(std::move(match), action, priority);
}

void QELWebViewRouter::routeToURLAPI(Match match, QELWebViewRoute::Block<QString> target, float priority)
{
    // The handler is looked up when a request comes, so one that is replaced later also serves the
    // routes already added.
    const auto action = [target](const Router& router, const UrlRequest& request, NavigationType type) {
        router.URLAPIHandler(target(router, request, type));
        return Action::Deny;
    };
    on(std::move(match), action, priority);
}

void QELWebViewRouter::handleByURLAPI(Match match, float priority)
{
    const auto target = [](const Router&, const UrlRequest& request, NavigationType) { return request.url; };
    routeToURLAPI(std::move(match), target, priority);
}

void QELWebViewRouter::handleByUIApplication(Match match, float priority)
{
    const auto action = [](const Router& router, const UrlRequest& request, NavigationType) {
        router.UIApplicationHandler(request.url);
        return Action::Deny;
    };
    on(std::move(match), action, priority);
}

void QELWebViewRouter::openInClosedBrowser(Match match, QELWebViewRoute::Block<QString> title, float priority)
{
    const auto target = [title](const Router& router, const UrlRequest& request, NavigationType type) {
        // The address becomes a value in the command's query. Unencoded, its own "&" would end
        // that value early.
        const QString command = "app://open/site/url/?url=" + urlEncode(request.url);
        const QString text = title(router, request, type);
        return text.isEmpty() ? command : QString(command + "&title=" + text);
    };
    routeToURLAPI(std::move(match), target, priority);
}

// The match itself calls the share task, and the denial that follows ends the walk, so one request
// shares once. It stands at the same priority as the default route for app addresses, so it must
// be added after the default routes to be asked before that one.
void QELWebViewRouter::denySharingLinks(Task share)
{
    const auto isSharingLink = [share = std::move(share)](const QString& url) {
        if (!url.contains("open/sharing")
            || !HXApplicationHelper::internallySupportedAppSchemes().contains(schemeOf(url)))
            return false;
        share();
        return true;
    };
    deny(address(isSharingLink), kFirst);
}

void QELWebViewRouter::setupDefaultRoutes()
{
    const auto isInitial = [](const Router& router, const UrlRequest& request, NavigationType) {
        return router.isInitialDocument(request);
    };
    // An address such as "mailto:" has no host and goes to the desktop. App addresses and files
    // have none either, but their routes at kFirst have taken them before.
    const auto isForDesktop = [](const QString& url) {
        const QString host = QUrl(url).host();
        return host.isEmpty() || host.contains("itunes");
    };
    // Added first, and so asked last of those at kFirst. A screen whose initial document is
    // "about:blank" may therefore still load it.
    deny(address([](const QString& url) { return url == "about:blank"; }), kFirst);
    allow(isInitial, kFirst);
    allow(address([](const QString& url) { return schemeOf(url) == "file"; }), kFirst);
    allow(address([](const QString& url) { return url.startsWith("data:"); }), kFirst);
    handleByURLAPI(address(isAppAddress), kFirst);
    handleByUIApplication(address(isForDesktop), kLast);
}

void QELWebViewRouter::setupRoutesForClosedBrowser()
{
    setupDefaultRoutes();
    // A screen that shows an HTML text has no address to go back to.
    const auto isCommentLogin = [](const Router& router, const UrlRequest& request, NavigationType) {
        // The first test also makes it valid to read the request in the target below. The second
        // prevents a loop, as the redirect leads to the initial document.
        return router.initialDocumentRequest && !router.isInitialDocument(request)
            && containsSetting(request.url, "commentServiceHost", "/next/login-success/");
    };
    const auto initial
        = [](const Router& router, const UrlRequest&, NavigationType) { return *router.initialDocumentRequest; };
    // Added after the default routes, so it is asked before all of them.
    redirect(isCommentLogin, initial, kFirst);
}

void QELWebViewRouter::setupRoutesForBridgedWebView()
{
    setupDefaultRoutes();
    const auto isComments = [](const QString& url) { return containsSetting(url, "commentServiceName"); };
    const auto isTappedLink = [](const Router& router, const UrlRequest& request, NavigationType type) {
        return type == NavigationType::LinkClicked && !router.isInitialDocument(request) && isWebAddress(request.url);
    };
    // At 0.2 this is asked before the route for tapped links, so a tapped link to the comments
    // gets its title. It takes any kind of navigation, not only taps.
    openInClosedBrowser(address(isComments), always<QString>("Kommentarer"), 0.2f);
    // Web requests that are not taps, such as a form or a script's navigation, do not match here
    // and can load in place.
    openInClosedBrowser(isTappedLink, always(QString()), 0.1f);
    // Addresses that are not of the web reach this only if no route at kFirst took them.
    handleByUIApplication(address(std::not_fn(isWebAddress)), kLast);
}

} // namespace lumora
