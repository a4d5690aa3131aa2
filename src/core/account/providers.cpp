#include "core/account/providers.h"

#include "core/foundation/localization.h"

namespace lumora {

namespace {

// The string-table keys of the reason and of the suggestion.
std::pair<const char*, const char*> textsFor(AccountError code)
{
    switch (code) {
    case AccountError::MissingCredentials:
        return {"User name or password is missing", "Fill in both your user name and your password."};
    case AccountError::WrongCredentials:
        return {"Wrong user name or password", "Check what you have typed and try again."};
    case AccountError::ServiceUnreachable:
        return {"Could not reach the login service", "Check that you are online and try again."};
    case AccountError::TokenRefused:
        return {"You have been logged out", "Log in again to read on."};
    case AccountError::UnknownProvider:
    case AccountError::NotConfigured:
    case AccountError::ServiceFailed:
        break;
    }
    return {"The login service is not available", "Please try again in a little while."};
}

} // namespace

Error accountError(AccountError code)
{
    const auto [reason, suggestion] = textsFor(code);
    Error error;
    error.domain = kQELUserServiceErrorDomain;
    error.code = int(code);
    error.failureReason = QELLocalizedString(reason);
    error.recoverySuggestion = QELLocalizedString(suggestion);
    error.description = error.failureReason + ". " + error.recoverySuggestion;
    return error;
}

bool isAccountError(const Error& error, AccountError code) { return error.is(kQELUserServiceErrorDomain, int(code)); }

bool QELAuthorizationProvider::hasUserAccessTo(const QStringList& products) const
{
    return std::ranges::any_of(productIdentifiers(), [&](const QString& held) { return products.contains(held); });
}

} // namespace lumora
