/*
 * Folds the platform's network states into a single flag, which the one manager keeps up to date
 * by following the shared monitor.
 */
#include "core/webservices/reachability_manager.h"

#include "platform/net/reachability.h"

namespace lumora {

QELReachabilityManager::QELReachabilityManager()
{
    Reachability::shared().statusSignal() | subscribe(m_lifetime, [this](NetworkStatus network) {
        const bool isReachable = network == NetworkStatus::WiFi || network == NetworkStatus::Cellular;
        // Compared before the set below, since gotInternetConnection() reads that very property.
        // Afterwards the two would agree and no change would be noticed.
        const bool hasChanged = isReachable != gotInternetConnection();
        status.set(isReachable ? QELReachabilityStatus::Reachable : QELReachabilityStatus::NotReachable);
        if (hasChanged)
            kReachabilityStatusDidChangeNotification.post();
    });
}

QELReachabilityManager& QELReachabilityManager::instance()
{
    static auto* manager = new QELReachabilityManager;
    return *manager;
}

void QELReachabilityManager::startListening()
{
    // The manager has to subscribe before the monitor starts, or it could miss the first report.
    instance();
    Reachability::shared().startMonitoring();
}

} // namespace lumora
