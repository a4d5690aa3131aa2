/*
 * Grants tokens for a name and password, and answers the calls that present them. A granted token
 * is not looked up in a list: `accountOf` signs its random part again with each account's password
 * and the current revocations, and compares the result. Logging out refuses a single token, while
 * a revocation changes what every signature is made from. One mutex guards all of this state, and
 * each public call takes it once.
 */
#include "newsstand/identity.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace lumora::newsstand {

namespace {

constexpr int tokenLifetimeSeconds = 365 * 24 * 60 * 60;

// A token is a random text and its signature, so a reader stays logged in from one run of the newsstand to the next.
QString signedToken(const QString& nonce, const QString& password, const QByteArray& revocations)
{
    // The password is the key, so a match also tells whose token it is. The nonce is hexadecimal
    // and has no dot, so the text before the first dot gives it back.
    const auto signature
        = QMessageAuthenticationCode::hash(nonce.toUtf8() + revocations, password.toUtf8(), QCryptographicHash::Sha256);
    return nonce + '.' + signature.toHex();
}

QString bearerToken(const NewsstandRequest& request)
{
    const QString header = request.headers.value("authorization");
    return header.startsWith("Bearer ") ? header.section(' ', 1) : QString();
}

Reply refusedToken() { return Reply::error(401, "invalid_token"); }

Reply data(const QJsonObject& object) { return Reply::uncached({{"data", object}}); }

} // namespace

Identity::Identity()
    : m_accounts{{"1001", sample::subscriber, sample::subscriberPassword, "Kari Nordmann", true},
        {"1002", sample::nonSubscriber, sample::nonSubscriberPassword, "Ola Nordmann", false}}
{
}

Reply Identity::grantToken(const NewsstandRequest& request, const QJsonObject& client)
{
    // In a form body "+" stands for a space, which QUrlQuery does not translate. This must come
    // before the decoding, so that a real plus, sent as "%2B", survives.
    const QUrlQuery form(QString::fromUtf8(request.body).replace('+', ' '));
    const auto field = [&](const char* name) { return form.queryItemValue(name, QUrl::FullyDecoded); };
    if (request.method != "POST")
        return Reply::error(405, "invalid_request");
    if (client["clientId"] != field("client_id") || client["clientSecret"] != field("client_secret"))
        return Reply::error(401, "invalid_client");
    if (field("grant_type") != "password")
        return Reply::error(400, "unsupported_grant_type");

    const std::scoped_lock lock(m_mutex);
    for (const Account& account : m_accounts) {
        // Only the name that was sent is put in lower case, so the stored names must be in lower
        // case already.
        if (account.username != field("username").toLower() || account.password != field("password"))
            continue;
        const QString nonce = QString::number(QRandomGenerator::system()->generate64(), 16);
        m_issuedTokens << signedToken(nonce, account.password, m_revocations);
        return Reply::uncached({{"access_token", m_issuedTokens.last()}, {"token_type", "Bearer"},
            {"expires_in", tokenLifetimeSeconds}, {"user_id", account.id}});
    }
    return Reply::error(400, "invalid_grant");
}

// The caller must hold `m_mutex`. The result points into `m_accounts`, so it is to be used only
// under that same lock. A missing header gives an empty token, which matches no signature, as
// those contain at least the dot.
const Identity::Account* Identity::accountOf(const NewsstandRequest& request) const
{
    const QString token = bearerToken(request);
    if (m_loggedOutTokens.contains(token))
        return nullptr;
    for (const Account& account : m_accounts) {
        if (token == signedToken(token.section('.', 0, 0), account.password, m_revocations))
            return &account;
    }
    return nullptr;
}

Reply Identity::user(const NewsstandRequest& request) const
{
    const std::scoped_lock lock(m_mutex);
    const Account* account = accountOf(request);
    if (!account)
        return refusedToken();
    return data({{"userId", account->id}, {"displayName", account->displayName}, {"email", account->username}});
}

Reply Identity::productAccess(const NewsstandRequest& request, const QString& userId, const QString& productId) const
{
    const std::scoped_lock lock(m_mutex);
    const Account* account = accountOf(request);
    if (!account)
        return refusedToken();
    // A valid token opens only its own account: 401 means that the token is refused, 403 that it
    // belongs to someone else.
    if (account->id != userId)
        return Reply::error(403, "forbidden");
    return data({{"productId", productId}, {"result", account->isSubscribed && productId == sample::product}});
}

Reply Identity::logOut(const NewsstandRequest& request)
{
    const std::scoped_lock lock(m_mutex);
    if (!accountOf(request))
        return refusedToken();
    m_loggedOutTokens << bearerToken(request);
    return data({{"result", true}});
}

// Tokens do not hold the subscription, so a change shows at the next `productAccess` without a new
// login. An unknown name changes nothing.
void Identity::setSubscribed(const QString& username, bool isSubscribed)
{
    const std::scoped_lock lock(m_mutex);
    for (Account& account : m_accounts) {
        if (account.username == username)
            account.isSubscribed = isSubscribed;
    }
}

void Identity::revokeTokens()
{
    // This is signed with every token, so all earlier signatures stop matching.
    const std::scoped_lock lock(m_mutex);
    // The text grows instead of being set, so each call counts: "!" after the first and "!!" after
    // the second, which also ends the tokens granted in between.
    m_revocations += '!';
}

QStringList Identity::issuedTokens() const
{
    const std::scoped_lock lock(m_mutex);
    return m_issuedTokens;
}

} // namespace lumora::newsstand
