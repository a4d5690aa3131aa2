// Loads the configuration, keeps it current and publishes it to the rest of the app.
#pragma once

#include "core/webservices/configuration/configuration.h"
#include "core/webservices/providers/ws_provider_new.h"
#include "core/webservices/service.h"
#include "platform/reactive/property.h"

#include <atomic>

namespace lumora {

class QELConfigStorage;

class QELConfigWSProvider final : public QELWSProviderNew {
public:
    Signal<QELWSResponse> configurationNamed(const QString& name, std::shared_ptr<QELConfigStorage>) const;
};

class QELConfigurationService final : public QELService {
public:
    // The stored configuration, then a fresh one whenever the server's has changed.
    Signal<ConfigurationPtr> config() const;

private:
    QELConfigWSProvider m_provider;
};

// Safe on any thread. Its signals and properties change on a background queue.
class QELConfigurationManager final : public std::enable_shared_from_this<QELConfigurationManager> {
public:
    // The first call starts loading, so give QELEndpointProvider the configuration's address before it.
    static std::shared_ptr<QELConfigurationManager> instance();
    // The next instance() starts afresh. The forgotten manager goes on serving those who subscribed to it.
    static void resetInstance();
    // That of the shared manager; null until the first has arrived.
    static ConfigurationPtr configuration();

    // The latest configuration, if any, then each new one. The endpoints are up to date by the time it is sent.
    Signal<ConfigurationPtr> configurationSignal() const;

    // Starts loading unless that is under way. A load that has given a configuration goes on for the rest of the run.
    void load();
    // Also fetches the web bundles again if one of them is missing.
    void retryLoadNow();
    bool isLoadingNow() const { return m_isLoadingNow; }

    // What ended the last load before it had given a configuration.
    Property<std::optional<Error>> loadError;
    // Whether every web bundle that the configuration requires is unzipped and its addresses are mapped.
    Property<bool> requiredFrameworkResourcesIsDownloaded;

private:
    void loadFrameworks(const ConfigurationPtr&);

    QELConfigurationService m_service;
    Property<ConfigurationPtr> m_configuration;
    std::atomic<bool> m_isLoadingNow = false;
};

} // namespace lumora
