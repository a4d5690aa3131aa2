// What is sent to a web server and what comes back, and the errors of getting from one to the other.
#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace lumora {

// Header fields by name, in the letter case that they were given or received in.
using HttpHeaders = QMap<QString, QString>;

// The value of the field with that name in any letter case.
std::optional<QString> headerValue(const HttpHeaders&, const QString& name);

enum class CachePolicy {
    UseProtocolPolicy,
    IgnoreLocalCache,
};

enum class RedirectPolicy {
    Follow,
    // For requests that carry credentials: a redirect to another scheme, host or port fails the request.
    SameOrigin,
};

struct UrlRequest {
    static constexpr double defaultTimeout = 60;

    // Addresses travel as text: QUrl rewrites them, and stored assets are known by their exact text.
    QString url;
    QByteArray method = "GET";
    HttpHeaders headers;
    QByteArray body;
    // The longest silence of the server, in seconds on the app's clock. A slow but steady answer never times out.
    double timeout = defaultTimeout;
    CachePolicy cachePolicy = CachePolicy::UseProtocolPolicy;
    RedirectPolicy redirectPolicy = RedirectPolicy::Follow;
};

struct UrlResponse {
    // Where the answer came from, after any redirects.
    QString url;
    int statusCode = 0;
    HttpHeaders headers;

    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

// A response with its whole body.
struct UrlAnswer {
    UrlResponse response;
    QByteArray data;
};

inline constexpr int kHttpOk = 200;
inline constexpr int kHttpNotModified = 304;

inline constexpr const char* kUrlErrorDomain = "URLErrorDomain";

enum class UrlError {
    Unknown = -1,
    Cancelled = -999,
    BadUrl = -1000,
    TimedOut = -1001,
    UnsupportedUrl = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    ConnectionLost = -1005,
    TooManyRedirects = -1007,
    ResourceUnavailable = -1008,
    NotConnected = -1009,
    BadServerResponse = -1011,
    SecureConnectionFailed = -1200,
    CannotWriteToFile = -3003,
};

// The detail, if any, becomes the error's failure reason.
Error urlError(UrlError, const QString& detail = {});
bool isUrlError(const Error&, UrlError);
// BadServerResponse, for those to whom the response's status is a failure.
Error statusError(const UrlResponse&);

// The text with everything but letters, digits and "-._~" percent-escaped: safe as one path component or query value.
QString percentEscaped(const QString&);

// One spelling for all the ways to write an address, as a web page and as our servers write them. Drops the fragment.
QString normalizedUrl(const QString&);

} // namespace lumora
