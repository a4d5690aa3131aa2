// Login and access through the publisher's identity service, which is also told about read articles.
// Made with make<QELQUORProvider>(entry). The entry's keys are "serverUrl", "clientId", "clientSecret", "productIds"
// and, optionally, "trackingUrl".
#pragma once

#include "core/account/providers.h"
#include "core/account/quor/quor_client.h"
#include "core/account/quor/quor_session.h"
#include "platform/base/object.h"

namespace lumora {

class QELQUORProvider final : public Object,
                              public QELAuthenticationProvider,
                              public QELAuthorizationProvider,
                              public QELStatisticsPlugin {
public:
    static constexpr const char* kPluginId = "quor";

    explicit QELQUORProvider(const QJsonObject& configuration);

    QString pluginId() const override { return kPluginId; }

    std::optional<QELUser> currentUser() const override { return m_session.user(); }
    void loginWithUsername(const QString& username, const QString& password, UserHandler, ErrorHandler) override;
    void logout(Task onSuccess, ErrorHandler) override;
    Signal<QELUserTerms> userTerms() override;

    // A refused token logs the reader out. Any other failure keeps what they held, so that it can be read offline.
    Signal<Unit> updateUserAccess() override;
    QStringList productIdentifiers() const override { return m_session.products(); }

    void didReadArticle(const QELStatPageInfo&, const QELStatUser&) override;

private:
    Signal<Unit> fetchProducts();
    void logOutIfRefused(const QByteArray& token, const Error&);

    const QuorClient m_client;
    const QStringList m_productIds;
    const QString m_trackingUrl;
    QuorSession m_session;
};

} // namespace lumora
