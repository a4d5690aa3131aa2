// Decides where each navigation of a web view goes: into the view, to the app's commands, or out of the app.
// Routes are tried from the highest priority down, the later added first among equals. Main thread only.
#pragma once

#include "platform/web/web_view.h"

#include <optional>

namespace lumora {

class QELWebViewRouter;

enum class QELWebViewRouteAction { Invalid = 0, Allow = 1, Deny = 2, Continue = 3 };

struct QELWebViewRoute {
    template<typename Answer>
    using Block = std::function<Answer(const QELWebViewRouter&, const UrlRequest&, NavigationType)>;
    using Match = Block<bool>;
    using Action = Block<QELWebViewRouteAction>;

    Match matchBlock;
    Action actionBlock;
    float priority = 0;
};

class QELWebViewRouter final {
public:
    using Match = QELWebViewRoute::Match;

    explicit QELWebViewRouter(std::optional<UrlRequest> initialRequest = {});

    // What the owning screen loads first.
    const std::optional<UrlRequest> initialDocumentRequest;
    bool isInitialDocument(const UrlRequest&) const;

    // The first two lead to the app's URL commands and to the desktop unless set.
    std::function<void(const QString& url)> URLAPIHandler;
    std::function<void(const QString& url)> UIApplicationHandler;
    std::function<void(const UrlRequest&)> redirectRequestHandler;

    // Answers whether the web view is to load the request. One that no route matches loads.
    bool routeRequest(const UrlRequest&, NavigationType) const;

    // Priorities run from 0 to 1.
    void on(Match, QELWebViewRoute::Action, float priority);
    std::vector<QELWebViewRoute> entriesByPriority() const;

    void allow(Match, float priority);
    void deny(Match, float priority);
    void redirect(Match, QELWebViewRoute::Block<UrlRequest> target, float priority);
    void routeToURLAPI(Match, QELWebViewRoute::Block<QString> target, float priority);
    void handleByURLAPI(Match, float priority);
    void handleByUIApplication(Match, float priority);
    void openInClosedBrowser(Match, QELWebViewRoute::Block<QString> title, float priority);
    // Refuses the app's "open/sharing" links, ahead of every rule so far, and calls `share` for them.
    void denySharingLinks(Task share);

    // A screen calls one of these. The second needs the redirect handler.
    void setupDefaultRoutes();
    void setupRoutesForClosedBrowser();
    void setupRoutesForBridgedWebView();

private:
    std::vector<QELWebViewRoute> m_entries;
};

} // namespace lumora
