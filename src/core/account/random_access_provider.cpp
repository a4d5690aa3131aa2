#include "core/account/random_access_provider.h"

#include <QRandomGenerator>

namespace lumora {

QELRandomAccessProvider::QELRandomAccessProvider(const QJsonObject& configuration)
    : m_productIds(productIdsFromJson(configuration["productIds"]))
{
}

void QELRandomAccessProvider::loginWithUsername(
    const QString& username, const QString&, UserHandler onSuccess, ErrorHandler)
{
    m_user = QELUser{username, username, {}};
    m_grantedProducts = m_productIds;
    m_grantedProducts.removeIf([](const QString&) { return QRandomGenerator::global()->bounded(2) == 0; });
    if (onSuccess)
        onSuccess(*m_user);
}

void QELRandomAccessProvider::logout(Task onSuccess, ErrorHandler)
{
    m_user.reset();
    m_grantedProducts.clear();
    if (onSuccess)
        onSuccess();
}

} // namespace lumora
