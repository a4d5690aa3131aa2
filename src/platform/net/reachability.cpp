/*
 * Turns what Qt knows of the system's network into one shared status. Monitoring begins once,
 * reports the present state and then follows Qt's signals, while a status set by overrideStatus
 * takes precedence over these reports.
 */
#include "platform/net/reachability.h"

#include "platform/base/never_destroyed.h"
#include "platform/base/settings.h"

#include <QHostAddress>
#include <QNetworkInformation>

namespace lumora {

namespace {

bool serverIsOnThisMachine()
{
    const QString host = QUrl(Settings::text("server")).host();
    // QHostAddress reads only literal addresses and looks up no names, so "localhost" needs a
    // comparison of its own.
    return host == "localhost" || QHostAddress(host).isLoopback();
}

NetworkStatus statusOf(const QNetworkInformation& system)
{
    // Local means no way beyond this machine. An unknown reachability still counts as connected,
    // and a medium other than cellular, a cable included, as WiFi.
    if (system.reachability() == QNetworkInformation::Reachability::Disconnected
        || system.reachability() == QNetworkInformation::Reachability::Local)
        return NetworkStatus::NotReachable;
    return system.transportMedium() == QNetworkInformation::TransportMedium::Cellular ? NetworkStatus::Cellular
                                                                                      : NetworkStatus::WiFi;
}

} // namespace

Reachability& Reachability::shared() { return neverDestroyed<Reachability>(); }

void Reachability::startMonitoring()
{
    std::call_once(m_monitoring, [this] {
        // A server on this machine can be reached without a network, and without a backend there
        // is nothing to ask: both report WiFi once and connect no signals.
        if (serverIsOnThisMachine() || !QNetworkInformation::loadDefaultBackend())
            return report(NetworkStatus::WiFi);

        auto* system = QNetworkInformation::instance();
        const auto update = [this, system] { report(statusOf(*system)); };
        QObject::connect(system, &QNetworkInformation::reachabilityChanged, system, update);
        QObject::connect(system, &QNetworkInformation::transportMediumChanged, system, update);
        update();
    });
}

void Reachability::overrideStatus(NetworkStatus status)
{
    m_isOverridden = true;
    m_status.setIfChanged(status);
}

void Reachability::report(NetworkStatus status)
{
    if (!m_isOverridden)
        m_status.setIfChanged(status);
}

} // namespace lumora
