// The two roles in which a plug-in can serve the user service: telling who the reader is, and what they may read.
// Providers are called on the main thread, and answer there.
#pragma once

#include "core/statistics/plugin.h"
#include "platform/reactive/signal.h"

#include <optional>

namespace lumora {

// The texts of these errors are written for the reader.
inline constexpr const char* kQELUserServiceErrorDomain = "QELUserServiceErrorDomain";

enum class AccountError {
    UnknownProvider = 1,
    MissingCredentials = 2,
    WrongCredentials = 3,
    ServiceUnreachable = 4,
    ServiceFailed = 5,
    TokenRefused = 6,
    NotConfigured = 7,
};

Error accountError(AccountError);
bool isAccountError(const Error&, AccountError);

struct QELUser {
    QString userId;
    QString displayName;
    QString email;

    bool operator==(const QELUser&) const = default;
};

// The terms of use: a page to open, or, when `url` is empty, the page itself.
struct QELUserTerms {
    QString url;
    QString html;
};

// Any of these may be empty.
using UserHandler = std::function<void(const QELUser&)>;
using ErrorHandler = std::function<void(const Error&)>;

class QELAuthenticationProvider : public virtual QELPlugin {
public:
    // Nothing while the reader is logged out.
    virtual std::optional<QELUser> currentUser() const = 0;
    virtual void loginWithUsername(
        const QString& username, const QString& password, UserHandler onSuccess, ErrorHandler onError)
        = 0;
    // The reader is logged out on this device whatever the answer.
    virtual void logout(Task onSuccess, ErrorHandler onError) = 0;
    // Completes without a value when the provider has no terms.
    virtual Signal<QELUserTerms> userTerms() { return {}; }
};

class QELAuthorizationProvider : public virtual QELPlugin {
public:
    // Finds out anew what the current user holds, and completes.
    virtual Signal<Unit> updateUserAccess() = 0;
    // What the user held at the last update.
    virtual QStringList productIdentifiers() const = 0;
    // Any one of the products is enough.
    virtual bool hasUserAccessTo(const QStringList& products) const;
};

} // namespace lumora
