// One yes or no to whether the network can be reached now.
#pragma once

#include "platform/reactive/notification.h"
#include "platform/reactive/property.h"

namespace lumora {

enum class QELReachabilityStatus { NotReachable = 0, Reachable = 1 };

inline constexpr Notification<> kReachabilityStatusDidChangeNotification{"QELReachabilityStatusDidChangeNotification"};

class QELReachabilityManager final {
public:
    static QELReachabilityManager& instance();
    // Also starts the platform's monitor; call it on the UI thread.
    static void startListening();

    bool gotInternetConnection() const { return status.get() == QELReachabilityStatus::Reachable; }

    // Set at every report of the monitor, changed or not. The notification is posted only for a change.
    Property<QELReachabilityStatus> status;

private:
    QELReachabilityManager();

    Lifetime m_lifetime;
};

} // namespace lumora
