#include "core/account/user_service.h"

#include "core/webservices/system_info.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

void logUpdateFailure(const Error& error) { LOG_INFO("Could not update the user's access: %@", error); }

} // namespace

std::vector<QELProductAccessInput> QELProductAccessInput::productAccessInputsFromDictionary(const QJsonObject& access)
{
    std::vector<QELProductAccessInput> inputs;
    for (const auto& [providerId, products] : productListsFromAccess(access).toStdMap())
        inputs.push_back({providerId, products});
    return inputs;
}

QELUserService& QELUserService::instance() { return neverDestroyed<QELUserService>(); }

QELUserService::QELUserService()
{
    kQELUserServiceUserAccessMustBeUpdated.signal() | subscribe(m_lifetime, [this](const QString& providerId) {
        updateAccessOf(providerId) | subscribe(m_lifetime, nullptr, logUpdateFailure);
    });
}

void QELUserService::setUpWithAuthenticators(
    const std::vector<std::shared_ptr<QELAuthenticationProvider>>& authenticators,
    const std::vector<std::shared_ptr<QELAuthorizationProvider>>& authorizators)
{
    m_authenticators.clear();
    for (const auto& provider : authenticators)
        m_authenticators[provider->pluginId()] = provider;
    m_authorizators.clear();
    for (const auto& provider : authorizators)
        m_authorizators[provider->pluginId()] = provider;
}

void QELUserService::loginForProvider(const QString& providerId, const QString& username, const QString& password,
    UserHandler onSuccess, ErrorHandler onError)
{
    const auto fail = [onError](const Error& error) {
        if (onError)
            onError(error);
    };
    const auto provider = authenticator(providerId);
    if (!provider)
        return fail(accountError(AccountError::UnknownProvider));
    if (username.trimmed().isEmpty() || password.isEmpty())
        return fail(accountError(AccountError::MissingCredentials));

    const auto updateAccess = [this, provider, onSuccess, fail](const QELUser& user) {
        updateUserAccess() | doError(logUpdateFailure) | ignoreErrors() | subscribe(m_lifetime, nullptr, nullptr, [=] {
            // The update can find that the new token is of no use.
            if (!provider->currentUser())
                fail(accountError(AccountError::TokenRefused));
            else if (onSuccess)
                onSuccess(user);
        });
    };
    provider->loginWithUsername(username.trimmed(), password, updateAccess, fail);
}

void QELUserService::logoutForProvider(const QString& providerId, Task onSuccess, ErrorHandler onError)
{
    const auto provider = authenticator(providerId);
    if (!provider) {
        if (onError)
            onError(accountError(AccountError::UnknownProvider));
        return;
    }
    provider->logout(
        [onSuccess] {
            kQELUserServiceUserAccessMustBeUpdated.post();
            if (onSuccess)
                onSuccess();
        },
        [onError](const Error& error) {
            kQELUserServiceUserAccessMustBeUpdated.post();
            if (onError)
                onError(error);
        });
}

std::optional<QELUser> QELUserService::userForProvider(const QString& providerId) const
{
    const auto provider = authenticator(providerId);
    return provider ? provider->currentUser() : std::nullopt;
}

Signal<QELUserTerms> QELUserService::userTermsForProvider(const QString& providerId) const
{
    const auto provider = authenticator(providerId);
    return provider ? provider->userTerms() : Signal<QELUserTerms>::fail(accountError(AccountError::UnknownProvider));
}

Signal<Unit> QELUserService::updateUserAccess() const { return updateAccessOf({}); }

bool QELUserService::hasUserAccess(const std::vector<QELProductAccessInput>& inputs) const
{
    return inputs.empty() || std::ranges::any_of(inputs, [this](const QELProductAccessInput& input) {
        const auto provider = m_authorizators.find(input.providerId);
        return provider != m_authorizators.end() && provider->second->hasUserAccessTo(input.productIdentifiers);
    });
}

QStringList QELUserService::productsForProvider(const QString& providerId) const
{
    const auto provider = m_authorizators.find(providerId);
    return provider == m_authorizators.end() ? QStringList() : provider->second->productIdentifiers();
}

QELStatUser QELUserService::statisticsUser() const
{
    QELStatUser user;
    user.uniqueIdentifier = QELSystemInfo::uniqueIdentifier();
    for (const auto& [id, provider] : m_authenticators) {
        if (provider->currentUser())
            user.providersAuthenticatedBy.append(id);
    }
    for (const auto& [id, provider] : m_authorizators) {
        if (const QStringList products = provider->productIdentifiers(); !products.isEmpty())
            user.productListPerProvider[id] = products;
    }
    return user;
}

std::shared_ptr<QELAuthenticationProvider> QELUserService::authenticator(const QString& providerId) const
{
    const auto provider = m_authenticators.find(providerId);
    return provider == m_authenticators.end() ? nullptr : provider->second;
}

Signal<Unit> QELUserService::updateAccessOf(const QString& providerId) const
{
    const auto announce = [] { kQELUserServiceUserAccessDidChangeNotification.post(); };
    const auto update = Signal<Unit>::defer([this, providerId] {
        std::vector<Signal<Unit>> updates;
        for (const auto& [id, provider] : m_authorizators) {
            if (providerId.isEmpty() || id == providerId)
                updates.push_back(provider->updateUserAccess());
        }
        return merge(updates);
    });
    return update | ignoreValues() | doError([announce](const Error&) { announce(); }) | doCompleted(announce);
}

} // namespace lumora
