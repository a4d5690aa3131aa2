// Single web resources by address: from the device if it has them, else downloaded once and kept.
#pragma once

#include "core/webservices/providers/resource_ws_provider.h"
#include "core/webservices/service_register.h"

namespace lumora {

class QELResourceService final {
public:
    static QELResourceService& instance();

    // The bytes arrive on a background queue. An empty answer is an error.
    QELServiceResponse<QByteArray> requestResourceAtUrl(const QString& url) const;
    // For an answer that turned out to be of no use. The next request downloads it anew.
    void removeStoredResourceAtUrl(const QString& url) const;

private:
    QELProgressConnectionRegister m_connectionRegister;
    QELResourceWSProvider m_provider;
};

} // namespace lumora
