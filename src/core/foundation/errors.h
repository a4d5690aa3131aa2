// Builds errors that carry three texts for the reader: what went wrong and why, why, and what to do about it.
#pragma once

#include "platform/base/error.h"

#include <exception>
#include <optional>

namespace lumora {

inline constexpr const char* QELServiceErrorDomain = "QELServiceErrorDomain";
// The code in that domain for a service that returned no data.
inline constexpr int kServiceErrorNoContent = 2;

struct QELErrorCreator {
    // Each text that is empty is taken from the underlying error.
    static Error errorWithDomain(const QString& domain, int code, const std::optional<Error>& underlying,
        const QString& failureReason, const QString& description, const QString& suggestion = {});
    // All three texts are the underlying error's.
    static Error errorPrefilledForDomain(const QString& domain, int code, const std::optional<Error>& underlying);
};

struct ErrorTexts {
    QString description;
    QString failureReason;
    QString recoverySuggestion;
};

struct QELErrorTextsForServices {
    static ErrorTexts textsForCode(int code);
};

// An error with exactly these texts.
Error eee_errorWithDomain(const QString& domain, int code, const QString& whatWentWrongAndWhy, const QString& why,
    const QString& suggestion, const std::optional<Error>& underlying = {}, const QJsonObject& extraUserInfo = {});
// Wraps an error in one of another domain that shows the same texts and keeps its user info.
Error eee_useExplanationAndCreateError(
    const Error& explanation, const QString& domain, int code, const QJsonObject& extraUserInfo = {});

// An error in a form that can be thrown. what() is its description.
class ErrorException final : public std::runtime_error {
public:
    explicit ErrorException(Error error);

    const Error& error() const { return m_error; }

private:
    Error m_error;
};

// {"code": ..., "title": ...} for the paywall page, as an object and as JSON text.
QJsonObject qel_toPaywallErrorObjectDictionary(const Error&);
QString qel_toPaywallErrorObject(const Error&);

} // namespace lumora
