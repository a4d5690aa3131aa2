// What is remembered of a login from one run to the next: the token and the granted products in the keychain, and the
// user record in the user defaults. For the main thread; the keychain is written in the background.
#pragma once

#include "core/account/providers.h"
#include "platform/base/queue.h"
#include "platform/base/timer.h"

namespace lumora {

class QuorSession final {
public:
    // Takes up the last run's login, if the keychain still has its token.
    QuorSession();

    const std::optional<QELUser>& user() const { return m_user; }
    const QByteArray& token() const { return m_token; }
    const QStringList& products() const { return m_products; }

    void begin(const QELUser&, const QByteArray& token);
    void end();
    void setProducts(const QStringList&);

private:
    void saveProducts();
    void saveSecret(const QString& account, const QByteArray& secret) const;

    std::optional<QELUser> m_user;
    QByteArray m_token;
    QStringList m_products;
    const Queue m_keychainQueue = Queue::serial("no.qel.quor.keychain");
    Timer m_saveTimer;
    Lifetime m_lifetime;
};

} // namespace lumora
