// Whether the network can be reached, and through what.
#pragma once

#include "platform/reactive/property.h"

#include <atomic>
#include <mutex>

namespace lumora {

enum class NetworkStatus { Unknown = -1, NotReachable = 0, Cellular = 1, WiFi = 2 };

// Safe on any thread.
class Reachability final {
public:
    static Reachability& shared();

    // Follows the system's reports from now on; call it on the UI thread. Any connection that is not cellular counts
    // as Wi-Fi. So does a system that makes no reports, and so does a "server" setting that names this machine.
    void startMonitoring();

    // Unknown until monitoring starts or a status is forced.
    NetworkStatus status() const { return m_status.get(); }
    // The current status, then every change.
    Signal<NetworkStatus> statusSignal() const { return m_status.signal(); }

    // Takes the place of the system's reports for the rest of the run. While it is NotReachable, requests fail as they
    // would without a network.
    void overrideStatus(NetworkStatus);
    bool isForcedOffline() const { return m_isOverridden && status() == NetworkStatus::NotReachable; }

private:
    void report(NetworkStatus);

    Property<NetworkStatus> m_status{NetworkStatus::Unknown};
    std::once_flag m_monitoring;
    std::atomic<bool> m_isOverridden = false;
};

} // namespace lumora
