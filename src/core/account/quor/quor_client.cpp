#include "core/account/quor/quor_client.h"

#include "core/model/data_object.h"
#include "platform/base/log.h"
#include "platform/net/http_client.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
// The reader is waiting in front of a form.
constexpr double kTimeout = 20;

QJsonObject bodyOf(const UrlAnswer& answer) { return QJsonDocument::fromJson(answer.data).object(); }

// What an API call answered under "data".
Result<QJsonObject> dataOf(const UrlAnswer& answer)
{
    if (answer.response.statusCode == kUnauthorized)
        return failure(accountError(AccountError::TokenRefused));
    const QJsonValue data = bodyOf(answer).value("data");
    if (!answer.response.isSuccess() || !data.isObject())
        return failure(accountError(AccountError::ServiceFailed));
    return data.toObject();
}

Result<QByteArray> tokenFrom(const UrlAnswer& answer)
{
    const QJsonObject body = bodyOf(answer);
    const int status = answer.response.statusCode;
    if (const QString token = body["access_token"].toString(); answer.response.isSuccess() && !token.isEmpty())
        return token.toUtf8();
    const bool isRefusal = (status == kBadRequest || status == kUnauthorized) && body["error"] == "invalid_grant";
    return failure(accountError(isRefusal ? AccountError::WrongCredentials : AccountError::ServiceFailed));
}

Result<QELUser> userFrom(const QJsonObject& data)
{
    const JsonMapper json(data);
    QELUser user;
    json.read("userId", user.userId);
    json.read("displayName", user.displayName);
    json.read("email", user.email);
    if (user.userId.isEmpty())
        return failure(accountError(AccountError::ServiceFailed));
    if (user.displayName.isEmpty())
        user.displayName = user.email;
    return user;
}

Result<bool> isHeldFrom(const UrlAnswer& answer)
{
    // The service's own word that it knows no such product, as opposed to a proxy's error page.
    if (answer.response.statusCode == kNotFound && bodyOf(answer).contains("error"))
        return false;
    return dataOf(answer).map([](const QJsonObject& data) { return data["result"].toBool(); });
}

Result<QELUserTerms> termsFrom(const QJsonObject& data)
{
    return QELUserTerms{data["url"].toString(), data["terms"].toString()};
}

Result<Unit> logoutFrom(const UrlAnswer& answer)
{
    // A token that is refused has already ended.
    if (answer.response.isSuccess() || answer.response.statusCode == kUnauthorized)
        return Unit();
    return failure(accountError(AccountError::ServiceFailed));
}

} // namespace

QuorClient::QuorClient(const QJsonObject& configuration)
    : m_serverUrl(configuration["serverUrl"].toString().remove(QRegularExpression("/+$")))
    , m_clientId(configuration["clientId"].toString())
    , m_clientSecret(configuration["clientSecret"].toString())
{
}

Signal<QByteArray> QuorClient::requestToken(const QString& username, const QString& password) const
{
    UrlRequest request;
    request.method = "POST";
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    request.body = formatText("grant_type=password&client_id=%@&client_secret=%@&username=%@&password=%@",
        percentEscaped(m_clientId), percentEscaped(m_clientSecret), percentEscaped(username), percentEscaped(password))
                       .toUtf8();
    return send("/oauth/token", std::move(request)) | tryMap(tokenFrom);
}

Signal<QELUser> QuorClient::user(const QByteArray& token) const
{
    return callApi("/me", token) | tryMap(dataOf) | tryMap(userFrom);
}

Signal<bool> QuorClient::hasProduct(const QByteArray& token, const QString& userId, const QString& productId) const
{
    const QString path
        = formatText("/user/%@/product/%@?filters=merchant", percentEscaped(userId), percentEscaped(productId));
    return callApi(path, token) | tryMap(isHeldFrom);
}

Signal<QELUserTerms> QuorClient::terms(const QByteArray& token) const
{
    return callApi("/terms", token) | tryMap(dataOf) | tryMap(termsFrom);
}

Signal<Unit> QuorClient::logout(const QByteArray& token) const
{
    return callApi("/logout", token) | tryMap(logoutFrom);
}

bool QuorClient::isSafeForCredentials(const QString& serverUrl)
{
    static const QRegularExpression loopback(R"(^(localhost|::1|127(\.\d{1,3}){3})$)");
    const QUrl url(serverUrl, QUrl::StrictMode);
    if (url.scheme() == "https")
        return !url.host().isEmpty();
    return url.scheme() == "http" && loopback.match(url.host()).hasMatch();
}

Signal<UrlAnswer> QuorClient::callApi(const QString& path, const QByteArray& token) const
{
    UrlRequest request;
    if (!token.isEmpty())
        request.headers["Authorization"] = "Bearer " + token;
    return send("/api/2" + path, std::move(request));
}

Signal<UrlAnswer> QuorClient::send(const QString& path, UrlRequest request) const
{
    if (!isSafeForCredentials(m_serverUrl)) {
        LOG_ERROR("The identity service needs an https address, not: %@", QUrl(m_serverUrl));
        return Signal<UrlAnswer>::fail(accountError(AccountError::NotConfigured)) | deliverOn(mainQueue());
    }

    request.url = m_serverUrl + path;
    request.timeout = kTimeout;
    request.cachePolicy = CachePolicy::IgnoreLocalCache;
    request.redirectPolicy = RedirectPolicy::SameOrigin;
    const auto run = [request](const Subscriber<UrlAnswer>& subscriber) {
        HttpCallbacks callbacks;
        callbacks.completion = [subscriber](const Result<UrlAnswer>& answer) {
            subscriber.finish(answer.map_error(
                [](const Error& error) { return accountError(AccountError::ServiceUnreachable).causedBy(error); }));
        };
        const HttpTask task = sendHttpRequest(request, std::move(callbacks));
        subscriber.onDispose([task] { task.cancel(); });
    };
    return Signal<UrlAnswer>::create(run) | deliverOn(mainQueue());
}

} // namespace lumora
