// What makes the reading platform Lumora+: login through Quor, and statistics for XiTi, TNS and Quor.
#pragma once

#include "app/app_delegate.h"

namespace lumora {

class QELQUORProvider;

class AppDelegate final : public QELAppDelegate {
protected:
    void setUpStatisticsModules(const QELConfiguration&) override;
    void setUpAuthenticationAndAuthorizationModules(const QELConfiguration&) override;

private:
    // Made from the first configuration and kept, since it holds the reader's session.
    const std::shared_ptr<QELQUORProvider>& quorInstanceWithConfiguration(const QELConfiguration&);

    std::shared_ptr<QELQUORProvider> m_quorProvider;
};

} // namespace lumora
