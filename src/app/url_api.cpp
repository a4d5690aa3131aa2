#include "app/url_api.h"

#include "app/modals_helper.h"
#include "core/account/user_service.h"
#include "core/foundation/string_operations.h"
#include "core/storage/storage_path.h"
#include "kits/animation/dispatch.h"
#include "platform/base/log.h"
#include "platform/net/url_cache.h"
#include "platform/net/url_route_table.h"

namespace lumora {

namespace {

using Parameters = UrlRouteTable::Parameters;

constexpr double kLogoutDelay = 5;

QELApplicationModalsHelper& modals() { return QELApplicationModalsHelper::sharedInstance(); }

// Pages escape titles and film addresses twice. One that was escaped only once may hold a bare percent sign.
QString decodedAgain(const QString& value) { return urlDecode(value).value_or(value); }

// The ids go into the paths of stored files.
bool areSafeIds(const QStringList& ids)
{
    const bool areSafe = std::ranges::all_of(ids, StoragePath::isSafeComponent);
    if (!areSafe)
        LOG_WARNING("Ignored an app address, since one of its ids is not valid");
    return areSafe;
}

void openGame(const Parameters& parameters)
{
    modals().showGameWithURL(parameters["url"], decodedAgain(parameters["title"]), nullptr);
}

void openSite(const Parameters& parameters)
{
    modals().showBrowserWithURL(parameters["url"], decodedAgain(parameters["title"]));
}

void openVideo(const Parameters& parameters)
{
    const QString url = decodedAgain(parameters["url"]);
    if (!parameters.contains("orientation"))
        return modals().showVideoWithURL(url);
    // Pages count from 2 for portrait to 16 for landscape left.
    const int mask = parameters["orientation"].toInt() >> 1;
    modals().showVideoWithURL(url, OrientationMask::fromInt(mask) & kAllOrientations);
}

void openArticle(const Parameters& parameters)
{
    if (areSafeIds({parameters["articleId"]}))
        modals().openArticleWithId(parameters["articleId"]);
}

void openArticleInIssue(const Parameters& parameters)
{
    const QStringList ids{parameters["publicationId"], parameters["issueId"], parameters["articleId"]};
    if (areSafeIds(ids))
        modals().openPublicationWithId(ids[0], ids[1], ids[2]);
}

void openIssue(const Parameters& parameters)
{
    const QStringList ids{parameters["publicationId"], parameters["issueId"]};
    if (areSafeIds(ids))
        modals().openPublicationWithId(ids[0], ids[1], {});
}

void logOut(const Parameters& parameters)
{
    qelDispatchAfterOnMainQueue(
        kLogoutDelay, [provider = parameters["provider"]] { QELUserService::instance().logoutForProvider(provider); });
}

void clearUrlCache(const Parameters&)
{
    if (const auto cache = UrlCache::sharedURLCache())
        cache->removeAllCachedResponses();
}

void addCommand(const QString& pattern, void (*command)(const Parameters&))
{
    UrlRouteTable::global().addRoute(pattern, [command](const Parameters& parameters) {
        command(parameters);
        return true;
    });
}

} // namespace

void QELURLAPI::setupRoutes()
{
    WebContentPresenter::setShared(strong(&modals()));
    addCommand("open/game/url", openGame);
    addCommand("open/site/url", openSite);
    addCommand("open/video/url", openVideo);
    addCommand("open/article/:articleId", openArticle);
    addCommand("open/publication/:publicationId/issue/:issueId/article/:articleId", openArticleInIssue);
    addCommand("open/publication/:publicationId/issue/:issueId", openIssue);
    addCommand("provider/:provider/logout", logOut);
    addCommand("cache/clear/all", clearUrlCache);
}

bool QELURLAPI::routeURL(const QString& url) { return UrlRouteTable::global().routeURL(url); }

} // namespace lumora
