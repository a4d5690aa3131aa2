/*
 * Keeps one shared set of stores and chooses between the offline and the temporary one for each
 * issue. The choice comes from the issue's row in the offline database, so a changed status shows
 * in the next call. Other stores and services are made on first use and kept in a map under their
 * type and folder.
 */
#include "core/storage/storage_factory.h"

#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

struct SharedFactory {
    std::mutex mutex;
    std::shared_ptr<QELStorageFactory> factory;
};

} // namespace

// This runs while instance() holds its lock, which is not recursive, so nothing made here may call
// instance().
QELStorageFactory::QELStorageFactory()
    : m_issueOfflineStorage(std::make_shared<QELIssueStorage>(kOfflineFolderName))
    , m_issueTempStorage(std::make_shared<QELIssueStorage>(kTempFolderName))
    , m_publicationStorage(std::make_shared<QELPublicationStorage>(kOfflineFolderName))
    , m_offlineStorage(std::make_shared<QELOfflineStorage>())
{
}

std::shared_ptr<QELStorageFactory> QELStorageFactory::instance()
{
    auto& shared = neverDestroyed<SharedFactory>();
    const std::lock_guard lock(shared.mutex);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    if (!shared.factory)
        shared.factory.reset(new QELStorageFactory);
    return shared.factory;
}

void QELStorageFactory::resetInstance()
{
    // The old factory goes after the lock, since what it owns may ask for the new one as it ends.
    std::shared_ptr<QELStorageFactory> old;
    auto& shared = neverDestroyed<SharedFactory>();
    const std::lock_guard lock(shared.mutex);
    old.swap(shared.factory);
}

std::shared_ptr<QELOfflineStorage> QELStorageFactory::offlineStorage() { return instance()->m_offlineStorage; }

bool QELStorageFactory::shouldBeOffline(const QString& issueId, const QString& pubId) const
{
    // An issue without a row belongs in the temporary store. A failed download still counts as
    // offline.
    const OfflineItemPtr item = m_offlineStorage->offlineItem(pubId, issueId);
    return item && item->shouldUseOfflineStorage();
}

std::shared_ptr<QELIssueStorage> QELStorageFactory::issueStorage(const QString& issueId, const QString& pubId) const
{
    return shouldBeOffline(issueId, pubId) ? m_issueOfflineStorage : m_issueTempStorage;
}

QMap<QString, std::shared_ptr<QELIssueStorage>> QELStorageFactory::storageMapForRoutes(
    const std::vector<QELAsset>& routes) const
{
    QMap<QString, std::shared_ptr<QELIssueStorage>> stores;
    // Each route costs a database query, even when its issue came up before: ten routes of one
    // issue make ten queries and one entry.
    for (const QELAsset& route : routes)
        stores.insert(routeKey(route.pubId, route.issueId), issueStorage(route.issueId, route.pubId));
    return stores;
}

QString QELStorageFactory::routeKey(const QString& pubId, const QString& issueId) { return pubId + '_' + issueId; }

std::shared_ptr<void> QELStorageFactory::ownedObject(
    std::type_index type, const QString& folder, const std::function<std::shared_ptr<void>()>& makeObject)
{
    // The mutex is recursive because makeObject may come back here on the same thread for another
    // object.
    const std::lock_guard lock(m_ownedObjectsMutex);
    // Such a nested call may insert into the map, but std::map keeps references to its elements
    // valid, so `object` can still be assigned afterwards.
    std::shared_ptr<void>& object = m_ownedObjects[{type, folder}];
    if (!object)
        object = makeObject();
    return object;
}

} // namespace lumora
