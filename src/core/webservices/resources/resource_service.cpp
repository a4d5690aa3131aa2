/*
 * Finds or downloads single resources by address. The routes in the offline database say under
 * which issues the bytes are kept, and an address without any gets a placeholder route so that it
 * can be stored as well. objectAtUrl drives the steps of Download: look up, judge the copy that
 * was delivered, then fetch if it was not enough.
 */
#include "core/webservices/resources/resource_service.h"

#include "core/foundation/offline_helper.h"
#include "core/storage/storage_factory.h"
#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

// The publication and issue under which a resource that belongs to neither is stored.
constexpr const char* placeholderId = "fix_me";

std::vector<QELAsset> routesFor(const QString& url)
{
    const auto database = QELStorageFactory::offlineStorage();
    const QString hash = QELOfflineHelper::md5HashForUrlString(url);
    if (auto routes = database->assetEntriesForHash(hash); !routes.empty())
        return routes;
    // If this fails, the download is stored nowhere.
    std::ignore = database->addAssetEntryForUrl(url, placeholderId, placeholderId);
    // Read back from the database, so the result is empty if the entry could not be added.
    return database->assetEntriesForHash(hash);
}

Result<QByteArray> contentOf(const QByteArray& data)
{
    // This applies to stored bytes too. An empty copy counts as none, so didDeliverStored is not
    // reached and the download stays unconditional.
    if (data.isEmpty())
        return failure(serviceParseError());
    return data;
}

} // namespace

QELResourceService& QELResourceService::instance() { return neverDestroyed<QELResourceService>(); }

QELServiceResponse<QByteArray> QELResourceService::requestResourceAtUrl(const QString& url) const
{
    const auto lookUp = [](const std::vector<QELAsset>& routes) {
        const auto stored = storedAsset(routes);
        return stored ? std::optional(stored->data) : std::nullopt;
    };
    // Whatever is stored will do, so the server is not asked about changes.
    const auto anyCopy = [](const QByteArray&) { return true; };
    return objectAtUrl<QByteArray>(url, lookUp, anyCopy, contentOf);
}

void QELResourceService::removeStoredResourceAtUrl(const QString& url) const
{
    const QString hash = QELOfflineHelper::md5HashForUrlString(url);
    for (const QELAsset& route : QELStorageFactory::offlineStorage()->assetEntriesForHash(hash)) {
        // Every route names its own publication and issue, so the store is chosen anew for each.
        const auto storage = QELStorageFactory::instance()->issueStorage(route.issueId, route.pubId);
        storage->deleteAsset(hash, route.pubId, route.issueId);
    }
}

std::optional<QByteArray> QELResourceService::Download::lookUp(const LocalLookUp& localLookUp) const
{
    // Even a look-up can write to the database, as routesFor adds an entry for an unknown address.
    return localLookUp(routesFor(url));
}

bool QELResourceService::Download::didDeliverStored(bool isEnough)
{
    // The subscriber has a usable copy by now, so the fetch may be conditional: a 304 costs
    // nothing. This must be set before fetch() reads it.
    storedCopy = QELResourceWSProvider::StoredCopy::Revalidate;
    if (isEnough) {
        // No download will report progress in this case, so it is finished here.
        progress.next(1);
        progress.complete();
    }
    return isEnough;
}

Signal<QELWSResponse> QELResourceService::Download::fetch() const
{
    // The provider may be a temporary, since its signals can outlive it.
    return QELResourceWSProvider().resourceAt(url, progress, routesFor(url), storedCopy).requestSignal;
}

} // namespace lumora
