// Who the reader is and what they may read, across all login and access providers. For the main thread.
#pragma once

#include "core/account/providers.h"
#include "platform/reactive/notification.h"

#include <map>
#include <vector>

namespace lumora {

// Posted after every access update, and so after every login and logout.
inline constexpr Notification<> kQELUserServiceUserAccessDidChangeNotification{
    "QELUserServiceUserAccessDidChangeNotification"};
// Makes the user service update the access of the provider with that id, or of all when it is empty.
inline constexpr Notification<QString> kQELUserServiceUserAccessMustBeUpdated{"QELUserServiceUserAccessMustBeUpdated"};

// One way to be allowed to read an article: holding any of these products with that provider.
struct QELProductAccessInput {
    QString providerId;
    QStringList productIdentifiers;

    // One input for each entry of an article's "access". An entry that cannot be read grants nothing.
    static std::vector<QELProductAccessInput> productAccessInputsFromDictionary(const QJsonObject& access);
};

class QELUserService final {
public:
    static QELUserService& instance();
    QELUserService();

    // Replaces the earlier providers.
    void setUpWithAuthenticators(const std::vector<std::shared_ptr<QELAuthenticationProvider>>&,
        const std::vector<std::shared_ptr<QELAuthorizationProvider>>&);

    // Success is reported once the reader's access has been updated too. An error's failure reason and recovery
    // suggestion, or its description, which joins the two, can be shown as they are.
    void loginForProvider(const QString& providerId, const QString& username, const QString& password,
        UserHandler onSuccess, ErrorHandler onError);
    // The reader is logged out on this device even when the provider's service reports an error.
    void logoutForProvider(const QString& providerId, Task onSuccess = {}, ErrorHandler onError = {});
    // Nothing while the reader is not logged in with that provider.
    std::optional<QELUser> userForProvider(const QString& providerId) const;
    Signal<QELUserTerms> userTermsForProvider(const QString& providerId) const;

    // Asks every access provider when subscribed to. Completes when all have finished; fails with the first error.
    Signal<Unit> updateUserAccess() const;
    // An article without requirements is free.
    bool hasUserAccess(const std::vector<QELProductAccessInput>&) const;
    QStringList productsForProvider(const QString& providerId) const;

    QELStatUser statisticsUser() const;

private:
    std::shared_ptr<QELAuthenticationProvider> authenticator(const QString& providerId) const;
    Signal<Unit> updateAccessOf(const QString& providerId) const;

    std::map<QString, std::shared_ptr<QELAuthenticationProvider>> m_authenticators;
    std::map<QString, std::shared_ptr<QELAuthorizationProvider>> m_authorizators;
    Lifetime m_lifetime;
};

} // namespace lumora
