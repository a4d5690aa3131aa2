// The owner of every store, of the offline database and of the offline download service. Any thread may use it.
#pragma once

#include "core/storage/issue_storage.h"
#include "core/storage/offline_storage.h"
#include "core/storage/publication_storage.h"

#include <typeindex>

namespace lumora {

class QELStorageFactory final {
public:
    static std::shared_ptr<QELStorageFactory> instance();
    // The next instance() makes a whole new set. What callers still hold keeps working on the same files.
    static void resetInstance();
    // The current instance's offline database.
    static std::shared_ptr<QELOfflineStorage> offlineStorage();

    const std::shared_ptr<QELPublicationStorage>& publicationStorage() const { return m_publicationStorage; }
    const std::shared_ptr<QELIssueStorage>& issueOfflineStorage() const { return m_issueOfflineStorage; }
    const std::shared_ptr<QELIssueStorage>& issueTempStorage() const { return m_issueTempStorage; }

    // Whether the issue's files belong in the offline stores. The database is asked every time.
    bool shouldBeOffline(const QString& issueId, const QString& pubId) const;
    std::shared_ptr<QELIssueStorage> issueStorage(const QString& issueId, const QString& pubId) const;
    // From routeKey() to the store of that issue.
    QMap<QString, std::shared_ptr<QELIssueStorage>> storageMapForRoutes(const std::vector<QELAsset>&) const;
    static QString routeKey(const QString& pubId, const QString& issueId);

    // The classes of the objects below live in higher folders, so the caller names them:
    // factory->configStorage<QELConfigStorage>(). Each is made on first use, once per factory; a store from its
    // folder's name.
    template<std::derived_from<QELBaseStorage> Store>
    std::shared_ptr<Store> configStorage()
    {
        return store<Store>(kOfflineFolderName);
    }

    template<std::derived_from<QELBaseStorage> Store>
    std::shared_ptr<Store> homeScreenStorage()
    {
        return store<Store>(kOfflineFolderName);
    }

    template<std::derived_from<QELBaseStorage> Store>
    std::shared_ptr<Store> imageStorage(const QString& issueId, const QString& pubId)
    {
        return store<Store>(shouldBeOffline(issueId, pubId) ? kOfflineFolderName : kTempFolderName);
    }

    template<std::derived_from<QELBaseStorage> Store>
    std::shared_ptr<Store> store(const QString& folder)
    {
        return std::static_pointer_cast<Store>(
            ownedObject(typeid(Store), folder, [&] { return std::make_shared<Store>(folder); }));
    }

    // `makeService` may use the factory.
    template<class Service>
    std::shared_ptr<Service> offlineService(const std::function<std::shared_ptr<Service>()>& makeService)
    {
        return std::static_pointer_cast<Service>(ownedObject(typeid(Service), {}, makeService));
    }

private:
    QELStorageFactory();

    std::shared_ptr<void> ownedObject(
        std::type_index, const QString& folder, const std::function<std::shared_ptr<void>()>& makeObject);

    const std::shared_ptr<QELIssueStorage> m_issueOfflineStorage;
    const std::shared_ptr<QELIssueStorage> m_issueTempStorage;
    const std::shared_ptr<QELPublicationStorage> m_publicationStorage;
    const std::shared_ptr<QELOfflineStorage> m_offlineStorage;

    std::recursive_mutex m_ownedObjectsMutex;
    std::map<std::pair<std::type_index, QString>, std::shared_ptr<void>> m_ownedObjects;
};

} // namespace lumora
