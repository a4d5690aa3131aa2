#include "core/account/quor/quor_provider.h"

#include "core/account/user_service.h"
#include "core/statistics/plugins/tracking.h"
#include "platform/reactive/operators.h"

namespace lumora {

QELQUORProvider::QELQUORProvider(const QJsonObject& configuration)
    : m_client(configuration)
    , m_productIds(productIdsFromJson(configuration["productIds"]))
    , m_trackingUrl(configuration["trackingUrl"].toString())
{
}

void QELQUORProvider::loginWithUsername(
    const QString& username, const QString& password, UserHandler onSuccess, ErrorHandler onError)
{
    const auto withUser = [client = m_client](const QByteArray& token) {
        return client.user(token) | map([token](const QELUser& user) { return std::pair(user, token); });
    };
    const auto begin = [this, onSuccess](const std::pair<QELUser, QByteArray>& login) {
        m_session.begin(login.first, login.second);
        if (onSuccess)
            onSuccess(login.first);
    };
    m_client.requestToken(username, password) | flatMap(withUser) | subscribe(lifetime(), begin, std::move(onError));
}

void QELQUORProvider::logout(Task onSuccess, ErrorHandler onError)
{
    const QByteArray token = m_session.token();
    m_session.end();
    (token.isEmpty() ? Signal<Unit>::empty() : m_client.logout(token))
        | subscribe(lifetime(), nullptr, std::move(onError), std::move(onSuccess));
}

Signal<QELUserTerms> QELQUORProvider::userTerms() { return m_client.terms(m_session.token()); }

Signal<Unit> QELQUORProvider::updateUserAccess()
{
    return Signal<Unit>::defer(guarded(this, [this] { return fetchProducts(); }));
}

Signal<Unit> QELQUORProvider::fetchProducts()
{
    if (!m_session.user())
        return {};

    const QByteArray token = m_session.token();
    std::vector<Signal<QString>> checks;
    for (const QString& productId : m_productIds) {
        checks.push_back(m_client.hasProduct(token, m_session.user()->userId, productId)
            | filter([](bool isHeld) { return isHeld; }) | map([productId] { return productId; }));
    }
    const std::function<void(const std::vector<QString>&)> keep
        = guarded(this, [this, token](const std::vector<QString>& held) {
              // The answers are worthless if the reader has logged out, or in again, meanwhile.
              if (token == m_session.token())
                  m_session.setProducts({held.begin(), held.end()});
          });
    return concat(checks) | collect() | doNext(keep)
        | doError(guarded(this, [this, token](const Error& error) { logOutIfRefused(token, error); })) | mapToUnit();
}

void QELQUORProvider::logOutIfRefused(const QByteArray& token, const Error& error)
{
    if (!isAccountError(error, AccountError::TokenRefused) || token != m_session.token())
        return;
    m_session.end();
    kQELUserServiceUserAccessMustBeUpdated.post(kPluginId);
}

void QELQUORProvider::didReadArticle(const QELStatPageInfo& page, const QELStatUser& user)
{
    const ProductLists held
        = QELStatUser::userAccessFilteredProductList(page.accessibleWithProducts, user.productListPerProvider);
    const HitParameters parameters = {
        {"url", page.shareUrl},
        {"paywall", page.pageHasPaywall ? "1" : "0"},
        {"products", held.value(kPluginId).join(',')},
    };
    sendHit("Quor", hitUrl(m_trackingUrl, parameters));
}

} // namespace lumora
