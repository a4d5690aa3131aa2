// The calls of the identity service. Each signal answers once, on the main thread, or fails with an AccountError.
#pragma once

#include "core/account/providers.h"

namespace lumora {

struct UrlAnswer;
struct UrlRequest;

class QuorClient final {
public:
    explicit QuorClient(const QJsonObject& configuration);

    // The OAuth 2 password grant.
    Signal<QByteArray> requestToken(const QString& username, const QString& password) const;
    Signal<QELUser> user(const QByteArray& token) const;
    Signal<bool> hasProduct(const QByteArray& token, const QString& userId, const QString& productId) const;
    // The token is empty while nobody is logged in.
    Signal<QELUserTerms> terms(const QByteArray& token) const;
    Signal<Unit> logout(const QByteArray& token) const;

    // Credentials travel only over https, or to this machine.
    static bool isSafeForCredentials(const QString& serverUrl);

private:
    Signal<UrlAnswer> callApi(const QString& path, const QByteArray& token) const;
    Signal<UrlAnswer> send(const QString& path, UrlRequest) const;

    QString m_serverUrl;
    QString m_clientId;
    QString m_clientSecret;
};

} // namespace lumora
