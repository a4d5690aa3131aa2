#include "core/webservices/resources/resource_service.h"

#include "core/foundation/offline_helper.h"
#include "core/storage/storage_factory.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"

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
    return database->assetEntriesForHash(hash);
}

Result<QByteArray> contentOf(const QELWSResponse& response)
{
    if (response.data.isEmpty())
        return failure(serviceParseError());
    return response.data;
}

} // namespace

QELResourceService& QELResourceService::instance() { return neverDestroyed<QELResourceService>(); }

QELServiceResponse<QByteArray> QELResourceService::requestResourceAtUrl(const QString& url) const
{
    return m_connectionRegister.multicastSignalForKey<QByteArray>(
        url, [provider = m_provider, url](const ProgressSubject& progress) {
            const Queue queue = Queue::serial("no.qel.resource.service");
            const auto load = [=] {
                const auto routes = routesFor(url);
                if (const auto stored = storedAsset(routes); stored && contentOf(*stored)) {
                    return Signal<QByteArray>::just(stored->data) | doCompleted([progress] {
                        progress.next(1);
                        progress.complete();
                    });
                }
                return provider.resourceAt(url, progress, routes, QELResourceWSProvider::StoredCopy::Replace)
                           .requestSignal
                    | deliverOn(queue) | tryMap(&contentOf);
            };
            return Signal<QByteArray>::defer(load) | subscribeOn(queue);
        });
}

void QELResourceService::removeStoredResourceAtUrl(const QString& url) const
{
    const QString hash = QELOfflineHelper::md5HashForUrlString(url);
    for (const QELAsset& route : QELStorageFactory::offlineStorage()->assetEntriesForHash(hash)) {
        const auto storage = QELStorageFactory::instance()->issueStorage(route.issueId, route.pubId);
        storage->deleteAsset(hash, route.pubId, route.issueId);
    }
}

} // namespace lumora
