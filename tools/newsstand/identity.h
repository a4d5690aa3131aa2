// The identity service: the OAuth 2 password grant, and the calls that its tokens open.
#pragma once

#include "newsstand/http/reply.h"
#include "newsstand/newsstand.h"

#include <mutex>

namespace lumora::newsstand {

class Identity final {
public:
    Identity();

    // `client` is the "quor" plug-in's settings, which hold the only client id and secret that are accepted.
    Reply grantToken(const NewsstandRequest& request, const QJsonObject& client);
    Reply user(const NewsstandRequest& request) const;
    Reply productAccess(const NewsstandRequest& request, const QString& userId, const QString& productId) const;
    Reply logOut(const NewsstandRequest& request);

    void setSubscribed(const QString& username, bool isSubscribed);
    void revokeTokens();
    QStringList issuedTokens() const;

private:
    struct Account {
        QString id;
        QString username;
        QString password;
        QString displayName;
        bool isSubscribed = false;
    };

    const Account* accountOf(const NewsstandRequest& request) const;

    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    QStringList m_issuedTokens;
    QSet<QString> m_loggedOutTokens;
    QByteArray m_revocations;
};

} // namespace lumora::newsstand
