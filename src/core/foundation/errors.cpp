/*
 * Builds Error values and converts them for throwing or for JSON. Errors made here all pass
 * through eee_errorWithDomain, the one place that attaches a cause. QELErrorCreator first fills
 * empty texts from the underlying error, while eee_useExplanationAndCreateError copies all three
 * texts from the error it wraps and makes that error the cause.
 */
#include "core/foundation/errors.h"

#include <QJsonDocument>

namespace lumora {

Error QELErrorCreator::errorWithDomain(const QString& domain, int code, const std::optional<Error>& underlying,
    const QString& failureReason, const QString& description, const QString& suggestion)
{
    // Each text falls back separately: description "A" with an empty reason, over an underlying
    // reason "B", gives "A" and "B". Without an underlying error an empty text stays empty.
    const auto ownOrUnderlying = [&](const QString& own, QString Error::*text) {
        return own.isEmpty() && underlying ? *underlying.*text : own;
    };
    // The description goes before the reason here, the reverse of this method's own parameters.
    // All are QStrings, so a swap would still compile.
    return eee_errorWithDomain(domain, code, ownOrUnderlying(description, &Error::description),
        ownOrUnderlying(failureReason, &Error::failureReason), ownOrUnderlying(suggestion, &Error::recoverySuggestion),
        underlying);
}

Error QELErrorCreator::errorPrefilledForDomain(const QString& domain, int code, const std::optional<Error>& underlying)
{
    return errorWithDomain(domain, code, underlying, {}, {});
}

ErrorTexts QELErrorTextsForServices::textsForCode(int code)
{
    const QString tryAgain = "Vennligst forsøk igjen";
    if (code == kServiceErrorNoContent)
        return {"Mangler innhold", "Tjenesten returnerte ikke noe data", tryAgain};
    return {"Kunne ikke gjennomføre forespørsel", "", tryAgain};
}

Error eee_errorWithDomain(const QString& domain, int code, const QString& whatWentWrongAndWhy, const QString& why,
    const QString& suggestion, const std::optional<Error>& underlying, const QJsonObject& extraUserInfo)
{
    const Error error{domain, code, whatWentWrongAndWhy, why, suggestion, nullptr, extraUserInfo};
    return underlying ? error.causedBy(*underlying) : error;
}

Error eee_useExplanationAndCreateError(
    const Error& explanation, const QString& domain, int code, const QJsonObject& extraUserInfo)
{
    QJsonObject userInfo = explanation.userInfo;
    // Extra entries win over inherited ones: {"a":1} with {"a":2,"b":3} gives {"a":2,"b":3}.
    for (auto entry = extraUserInfo.begin(); entry != extraUserInfo.end(); ++entry)
        userInfo.insert(entry.key(), entry.value());
    return eee_errorWithDomain(domain, code, explanation.description, explanation.failureReason,
        explanation.recoverySuggestion, explanation, userInfo);
}

// The base class is initialised first, so the description is read before the error is moved into
// m_error.
ErrorException::ErrorException(Error error)
    : runtime_error(error.description.toStdString())
    , m_error(std::move(error))
{
}

QJsonObject qel_toPaywallErrorObjectDictionary(const Error& error)
{
    return {{"code", error.code}, {"title", error.description}};
}

QString qel_toPaywallErrorObject(const Error& error)
{
    return QString::fromUtf8(QJsonDocument(qel_toPaywallErrorObjectDictionary(error)).toJson(QJsonDocument::Compact));
}

} // namespace lumora
