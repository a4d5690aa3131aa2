/*
 * Fetches the configuration document and hands it to the rest of the app through one shared
 * manager. A load runs from the manager through the service to the provider, which pairs the
 * network request with the copy on disk. A configuration that arrives first refills the endpoint
 * table, is then published, and last starts the download of the web bundles it requires. The
 * shared manager sits behind a mutex, while an atomic flag keeps one manager from running two
 * loads at once.
 */
#include "core/webservices/configuration/configuration_manager.h"

#include "core/webservices/configuration/config_resources_service.h"
#include "core/webservices/configuration/config_storage.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/stored_response.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// The lookup in config() and the provider's load and store have to agree on this name, or a saved
// copy would not be found again.
constexpr const char* storedName = "config_name";
constexpr double refreshInterval = 86'400;

struct SharedManager {
    SharedManager() { QELStorageFileHelper::addResetHandler(&QELConfigurationManager::resetInstance); }

    std::mutex mutex;
    std::shared_ptr<QELConfigurationManager> manager;
};

// After a failed fetch the folder from an earlier run is still good.
bool isUsable(const QELZipResourceStatus& status)
{
    return status.isDownloaded || QELConfigStorage::instance()->configResourceFolderExistsForName(status.name);
}

} // namespace

Signal<QELWSResponse> QELConfigWSProvider::configurationNamed(
    const QString& name, std::shared_ptr<QELConfigStorage> storage) const
{
    const auto load = [=] {
        const auto stored = storage->loadConfigName(name);
        if (stored && stored->metaError)
            LOG_ERROR("Could not load headers for config");
        return storedResponse(stored);
    };
    // A failed save is logged and goes no further, so a full disk does not by itself turn a good
    // response into an error.
    const auto store = [=](const QELWSResponse& response) {
        if (!storage->saveConfig(response.data, response.meta, name))
            LOG_ERROR("Could not save config data");
    };
    // The lambda holds a copy of the provider, since it may run after this object is gone. When
    // the endpoint has no address, map() passes the error on and no request is built.
    return signalForDocument({load, mapsToDataObject, store}, [provider = *this](const HttpHeaders& meta) {
        return QELEndpointProvider::urlForEndpointNamed("configuration").map([&](const QString& url) {
            return provider.urlRequestWithURL(url, meta);
        });
    });
}

Signal<ConfigurationPtr> QELConfigurationService::config() const
{
    return dataObjectWithSubscriptionKey<ConfigurationPtr>("config", refreshInterval,
        {
            .localLookUp =
                [] {
                    const auto stored = QELConfigStorage::instance()->loadConfigName(storedName);
                    return stored ? std::optional(stored->data) : std::nullopt;
                },
            .map = QELConfiguration::fromData,
            .remoteSignal
            = [provider = m_provider] { return provider.configurationNamed(storedName, QELConfigStorage::instance()); },
        });
}

std::shared_ptr<QELConfigurationManager> QELConfigurationManager::instance()
{
    auto& shared = neverDestroyed<SharedManager>();
    const std::lock_guard lock(shared.mutex);
    if (!shared.manager) {
        shared.manager = std::make_shared<QELConfigurationManager>();
        // The mutex is held here and is not recursive, so a handler that ran within load() and
        // asked for configuration() would lock up. Loading can't move into the constructor either,
        // because shared_from_this() needs the finished shared pointer.
        shared.manager->load();
    }
    return shared.manager;
}

void QELConfigurationManager::resetInstance()
{
    auto& shared = neverDestroyed<SharedManager>();
    std::unique_lock lock(shared.mutex);
    // Being declared after the lock, this pointer is destroyed before it. Without the explicit
    // unlock the manager's destructor could run with the mutex held.
    const auto forgotten = std::move(shared.manager);
    lock.unlock();
}

ConfigurationPtr QELConfigurationManager::configuration() { return instance()->m_configuration.get(); }

Signal<ConfigurationPtr> QELConfigurationManager::configurationSignal() const
{
    return m_configuration.signal() | skipNull();
}

void QELConfigurationManager::load()
{
    // The exchange reads and sets the flag in one step, so of two threads that call at once just
    // one subscribes.
    if (m_isLoadingNow.exchange(true))
        return;

    // The subscription is what keeps a forgotten manager alive. Its first step is a task of its own, so that none of
    // these handlers runs inside instance().
    const auto self = shared_from_this();
    m_service.config() | subscribeOn(backgroundQueue())
        | subscribeDetached(
            [self](const ConfigurationPtr& configuration) {
                QELEndpointProvider::setUpEndpointProviderWithConfiguration(*configuration);
                self->m_configuration.set(configuration);
                self->loadFrameworks(configuration);
            },
            [self](const Error& error) {
                // In this order an observer of the error can try again at once.
                self->m_isLoadingNow = false;
                self->loadError.set(error);
            },
            [self] { self->m_isLoadingNow = false; });
}

void QELConfigurationManager::retryLoadNow()
{
    // Cleared before loading, since the new load may fail on another thread at once and a later
    // reset would wipe out its error.
    loadError.set(std::nullopt);
    load();
    // load() does nothing while an earlier subscription is alive, so missing bundles have to be
    // asked for here. With no configuration yet there is nothing to ask for.
    if (const auto current = m_configuration.get(); current && !requiredFrameworkResourcesIsDownloaded.get())
        loadFrameworks(current);
}

void QELConfigurationManager::loadFrameworks(const ConfigurationPtr& configuration)
{
    if (configuration->requiredZipResources().isEmpty())
        return requiredFrameworkResourcesIsDownloaded.setIfChanged(true);

    QELConfigResourcesService::instance().loadRequiredZipResourcesFromConfiguration(*configuration)
        | subscribeDetached([self = shared_from_this()](const std::vector<QELZipResourceStatus>& statuses) {
              // One unusable bundle makes the whole answer false: two downloaded and a third that
              // failed without an older folder give false.
              self->requiredFrameworkResourcesIsDownloaded.setIfChanged(
                  std::all_of(statuses.begin(), statuses.end(), isUsable));
          });
}

} // namespace lumora
