// A provider for development, which needs no service: it lets anyone log in and opens about half of the products.
// A publisher's app never registers it.
#pragma once

#include "core/account/providers.h"

namespace lumora {

class QELRandomAccessProvider final : public QELAuthenticationProvider, public QELAuthorizationProvider {
public:
    static constexpr const char* kPluginId = "quor";

    explicit QELRandomAccessProvider(const QJsonObject& configuration);

    QString pluginId() const override { return kPluginId; }
    std::optional<QELUser> currentUser() const override { return m_user; }
    void loginWithUsername(const QString& username, const QString& password, UserHandler, ErrorHandler) override;
    void logout(Task onSuccess, ErrorHandler) override;
    Signal<Unit> updateUserAccess() override { return {}; }
    QStringList productIdentifiers() const override { return m_grantedProducts; }

private:
    const QStringList m_productIds;
    std::optional<QELUser> m_user;
    // Drawn at the login, so that an article does not lock and unlock while it is read.
    QStringList m_grantedProducts;
};

} // namespace lumora
