// Where navigations go, and which addresses from outside are trusted with what.

#include "core/storage/storage_file_helper.h"
#include "platform/base/assert.h"
#include "platform/net/url_route_table.h"
#include "platform/ui/application.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "screens/webcontent/web_addresses.h"
#include "support/log_capture.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using enum NavigationType;

// The first routing case writes this same address with a capitalised host, the default port and a
// plain tilde, and must still be recognised.
const QString kInitial = "http://start.example/a?b=%7E";

// Says what a router with that rule set does with a navigation.
QString outcome(void (QELWebViewRouter::*setUpRoutes)(), const QString& url, NavigationType type)
{
    // Each handler adds a word in the order it is called, and "load" is added if the router lets
    // the navigation through. "redirect ..., load" thus means both happened, and an empty result
    // means that it was refused without telling anyone.
    QStringList done;
    QELWebViewRouter router(UrlRequest{kInitial});
    router.URLAPIHandler = [&](const QString& command) { done << "command " + command; };
    router.UIApplicationHandler = [&](const QString&) { done << "desktop"; };
    router.redirectRequestHandler = [&](const UrlRequest& request) { done << "redirect " + request.url; };
    (router.*setUpRoutes)();
    // Added after the rule set, in the same way for both, so that sharing links have to win over
    // the general rule for app addresses.
    router.denySharingLinks([&] { done << "share"; });
    if (router.routeRequest({url}, type))
        done << "load";
    return done.join(", ");
}

TEST(WebViewRouter, RuleSetsSendEachAddressItsWay)
{
    // A bridged page hands web links to the app as a command that carries the whole address as one
    // parameter. It is percent-encoded for that reason: the plus in 1+1 becomes %2B, or it would
    // be read back as a space.
    const QString browser = "command app://open/site/url/?url=";
    const struct {
        QString url;
        NavigationType type;
        QString inBrowser;
        QString inBridgedPage;
    } cases[] = {
        {"http://START.example:80/a?b=~", LinkClicked, "load", "load"},
        {"about:blank", Other, "", ""},
        {"file:///bundle/next.html", LinkClicked, "load", "load"},
        {"data:text/plain,a", Other, "load", "load"},
        {"app://open/article/7", Other, "command app://open/article/7", "command app://open/article/7"},
        {"lumora://cache/clear/all", Other, "command lumora://cache/clear/all", "command lumora://cache/clear/all"},
        {"app://open/sharing", LinkClicked, "share", "share"},
        {"http://a.example/open/sharing", Other, "load", "load"},
        {"mailto:tips@a.example", LinkClicked, "desktop", "desktop"},
        {"ftp://a.example/", LinkClicked, "load", "desktop"},
        {"https://a.example/?q=1+1", LinkClicked, "load", browser + "https%3A%2F%2Fa.example%2F%3Fq%3D1%2B1"},
        {"http://itunes.example/", LinkClicked, "desktop", browser + "http%3A%2F%2Fitunes.example%2F"},
        {"http://kommentarfelt.example/next/login-success/", Other, "redirect " + kInitial + ", load",
            browser + "http%3A%2F%2Fkommentarfelt.example%2Fnext%2Flogin-success%2F&title=Kommentarer"},
    };
    for (const auto& [url, type, inBrowser, inBridgedPage] : cases) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_EQ(outcome(&QELWebViewRouter::setupRoutesForClosedBrowser, url, type), inBrowser);
        EXPECT_EQ(outcome(&QELWebViewRouter::setupRoutesForBridgedWebView, url, type), inBridgedPage);
    }
}

TEST(WebViewRouter, HigherAndThenLaterRoutesDecide)
{
    const LogCapture log;
    const auto all = [](auto&&...) { return true; };
    QELWebViewRouter router;
    // A router without routes lets everything through.
    EXPECT_TRUE(router.routeRequest({"a:"}, Other));
    router.on(
        all, [](auto&&...) { return QELWebViewRouteAction::Continue; }, 1);
    // Once there are routes and all of them pass the request on, it is refused.
    EXPECT_FALSE(router.routeRequest({"a:"}, Other));
    // Of the two routes at 0.5 the later one, allow, decides. The last deny is later still but has
    // a lower priority, so it is not reached.
    router.deny(all, 0.5f);
    router.allow(all, 0.5f);
    router.deny(all, 0);
    EXPECT_TRUE(router.routeRequest({"a:"}, Other));

    // A priority above 1 is out of range.
    EXPECT_THROW(router.allow(all, 1.5f), AssertionFailure);
    EXPECT_THROW(router.setupRoutesForClosedBrowser(), AssertionFailure);
}

TEST(UrlRouteTable, MatchesComponentsAndDecodesParametersOnce)
{
    using Parameters = UrlRouteTable::Parameters;
    // In an app address the part after the slashes counts as the first component, while in an
    // https address the host is left out. The path is split before it is decoded, so a%2Fb stays
    // one component and gives "a/b". Decoding once turns %2520 into %20 and not into a space. An
    // id in the query does not replace the one from the path.
    const std::pair<QString, std::optional<Parameters>> cases[] = {
        {"app://open/article/3", Parameters{{"id", "3"}}},
        {"lumora://open/article/a%2Fb/?id=other&t=a+b%2520=%2B#end", Parameters{{"id", "a/b"}, {"t", "a b%20=+"}}},
        {"https://host.example/open/article/3", Parameters{{"id", "3"}}},
        {"app:open/article/3", Parameters{{"id", "3"}}},
        {"app://open/article/3/extra", std::nullopt},
        {"app://open/issue/3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : cases) {
        std::optional<Parameters> got;
        UrlRouteTable table;
        // The comma stores the parameters and then returns true, which reports the address as
        // handled.
        table.addRoute("open/article/:id", [&](const Parameters& parameters) { return got = parameters, true; });
        EXPECT_EQ(table.routeURL(url), expected.has_value());
        EXPECT_EQ(got, expected) << url.toStdString();
    }
}

TEST(WebAddresses, OnlyHarmlessOnesAreOpened)
{
    const LogCapture log;
    const QString bundles = QELStorageFileHelper::pathForZipResourcesFolder().toUrlText();
    // Inside the app, web addresses and files below the bundle folder open; outside it, web and
    // mail addresses do. The encoded %2E%2E stands for "..", so that address starts with the right
    // folder but leads out of it, and comparing the beginning is not enough.
    const struct {
        QString url;
        bool opensInApp;
        bool opensOutside;
    } cases[] = {
        {"HTTPS://a.example/", true, true},
        {"mailto:tips@a.example", false, true},
        {bundles + "/game/index.html?a=b", true, false},
        {bundles + "/game/%2E%2E/%2E%2E/config.json", false, false},
        {"file:///etc/passwd", false, false},
        {"/etc/passwd", false, false},
        {"JavaScript:alert(1)", false, false},
        {"data:text/html,a", false, false},
        {"", false, false},
    };
    for (const auto& [url, opensInApp, opensOutside] : cases) {
        bool wasHandedOver = false;
        // Set anew for each address, because it writes to a flag that lives for one round of the
        // loop.
        Application::shared().setUrlOpener([&](const QUrl&) { return wasHandedOver = true; });
        openOutsideApp(url);
        EXPECT_EQ(wasHandedOver, opensOutside) << url.toStdString();
        EXPECT_EQ(isOpenableContentAddress(url), opensInApp) << url.toStdString();
    }
}

TEST(ClosedBrowser, ShortensAddresses)
{
    EXPECT_EQ(QELClosedBrowserController::strippedURLString("https://www.a.example/www.b"), "a.example/www.b");
    EXPECT_EQ(QELClosedBrowserController::strippedURLString("file:///bundle/index.html"), "Nettside");
}

} // namespace
} // namespace lumora
