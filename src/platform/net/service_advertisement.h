// Announces a TCP port on the local network by DNS-SD, through the system's Avahi daemon.
#pragma once

#include "platform/base/error.h"

#include <QString>

#include <memory>

namespace lumora {

// The announcement lasts as long as this object.
class ServiceAdvertisement final {
public:
    // The type is of the form "_name._tcp". Waits for the daemon, and fails when none runs.
    static Result<std::unique_ptr<ServiceAdvertisement>> publish(
        const QString& name, const QString& type, quint16 port);

    ~ServiceAdvertisement();

private:
    ServiceAdvertisement();

    QString m_connectionName;
};

} // namespace lumora
