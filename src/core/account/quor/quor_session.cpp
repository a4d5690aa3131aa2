#include "core/account/quor/quor_session.h"

#include "platform/base/app_info.h"
#include "platform/base/log.h"
#include "platform/base/user_defaults.h"
#include "platform/net/keychain.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr const char* kUserRecordKey = "QELQUORProviderUser";
constexpr const char* kTokenAccount = "AccessToken";
constexpr const char* kProductsAccount = "quor_user_access";
constexpr double kSaveDelay = 10;

QString keychainService() { return AppInfo::identifier() + "-Quor"; }

QByteArray readSecret(const QString& account)
{
    return Keychain::shared().read(keychainService(), account).value_or(QByteArray());
}

} // namespace

QuorSession::QuorSession()
{
    // A reader who never logged in is spared the keyring and its password prompt.
    const QJsonObject record = UserDefaults::standard().value(kUserRecordKey).toObject();
    if (!record.isEmpty())
        m_token = readSecret(kTokenAccount);
    if (!m_token.isEmpty()) {
        m_user = QELUser{record["userId"].toString(), record["displayName"].toString(), record["email"].toString()};
        m_products = productIdsFromJson(QJsonDocument::fromJson(readSecret(kProductsAccount)).array());
    }

    kApplicationWillTerminateNotification.signal() | subscribe(m_lifetime, [this] {
        if (m_saveTimer.isActive())
            saveProducts();
        m_keychainQueue.sync([] {});
        UserDefaults::standard().synchronize();
    });
}

void QuorSession::begin(const QELUser& user, const QByteArray& token)
{
    // The products of whoever was logged in before must be gone before this token is stored.
    m_products.clear();
    saveProducts();
    m_user = user;
    m_token = token;
    saveSecret(kTokenAccount, token);
    UserDefaults::standard().set(
        kUserRecordKey, QJsonObject{{"userId", user.userId}, {"displayName", user.displayName}, {"email", user.email}});
}

void QuorSession::end()
{
    m_user.reset();
    m_token.clear();
    m_products.clear();
    UserDefaults::standard().remove(kUserRecordKey);
    saveSecret(kTokenAccount, {});
    saveProducts();
}

void QuorSession::setProducts(const QStringList& products)
{
    if (products == m_products)
        return;
    // Gaining the first product or losing the last one should survive a crash; other changes can wait for company.
    const bool isUrgent = m_products.isEmpty() || products.isEmpty();
    m_products = products;
    if (isUrgent)
        saveProducts();
    else
        m_saveTimer.start(kSaveDelay, [this] { saveProducts(); });
}

void QuorSession::saveProducts()
{
    m_saveTimer.stop();
    const QJsonDocument products(QJsonArray::fromStringList(m_products));
    saveSecret(kProductsAccount, m_products.isEmpty() ? QByteArray() : products.toJson(QJsonDocument::Compact));
}

// An empty secret is removed.
void QuorSession::saveSecret(const QString& account, const QByteArray& secret) const
{
    m_keychainQueue.async([account, secret] {
        Keychain& keychain = Keychain::shared();
        const auto saved = secret.isEmpty() ? keychain.remove(keychainService(), account)
                                            : keychain.write(keychainService(), account, secret);
        if (!saved)
            LOG_WARNING("Could not update %@ in the keychain: %@", account, saved.error());
    });
}

} // namespace lumora
