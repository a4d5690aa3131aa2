/*
 * Looks up header fields, builds and recognises URL errors, and puts addresses into escaped or
 * uniform text. The errors made here go through urlError(), which joins a code to a fixed sentence
 * and keeps the particulars apart as the detail.
 */
#include "platform/net/url_request.h"

#include <QUrl>

namespace lumora {

namespace {

constexpr int httpPort = 80;
constexpr int httpsPort = 443;

// Has no default case, so that compilers can warn when a new error lacks a sentence. A value
// without one gets the general sentence at the end.
const char* describe(UrlError code)
{
    switch (code) {
    case UrlError::Cancelled:
        return "The request was cancelled.";
    case UrlError::BadUrl:
        return "The address is not valid.";
    case UrlError::TimedOut:
        return "The request timed out.";
    case UrlError::UnsupportedUrl:
        return "Only http and https addresses can be loaded.";
    case UrlError::CannotFindHost:
        return "The server could not be found.";
    case UrlError::CannotConnectToHost:
        return "Could not connect to the server.";
    case UrlError::ConnectionLost:
        return "The connection was lost.";
    case UrlError::TooManyRedirects:
        return "The server redirected too many times.";
    case UrlError::ResourceUnavailable:
        return "The resource is not available.";
    case UrlError::NotConnected:
        return "There is no network connection.";
    case UrlError::BadServerResponse:
        return "The server refused the request.";
    case UrlError::SecureConnectionFailed:
        return "A secure connection could not be made.";
    case UrlError::CannotWriteToFile:
        return "The download could not be written to a file.";
    case UrlError::Unknown:
        break;
    }
    return "The request failed.";
}

} // namespace

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name)
{
    // The map is ordered by exact spelling, so finding a name in any letter case takes a walk
    // through it. Of two names that differ only in case, the first in that order wins.
    for (const auto& [key, value] : headers.asKeyValueRange()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

Error urlError(UrlError code, const QString& detail) { return {kUrlErrorDomain, int(code), describe(code), detail}; }

bool isUrlError(const Error& error, UrlError code) { return error.is(kUrlErrorDomain, int(code)); }

Error statusError(const UrlResponse& response)
{
    return urlError(UrlError::BadServerResponse, "Status " + QString::number(response.statusCode));
}

// Escapes the UTF-8 bytes, which leaves pure ASCII: "a b/é" becomes "a%20b%2F%C3%A9".
QString percentEscaped(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString normalizedUrl(const QString& text)
{
    QUrl url(text.trimmed());
    // Text that QUrl cannot parse comes back untouched, with any spaces around it.
    if (!url.isValid())
        return text;
    // Port 443 is dropped for https and port 80 for any other scheme, so an address with its
    // default port equals the one without. No port at all is -1 and matches neither.
    if (url.port() == (url.scheme() == "https" ? httpsPort : httpPort))
        url.setPort(-1);
    // Writers disagree on which characters to escape, so nothing is left escaped.
    return QUrl::fromPercentEncoding(url.toEncoded(QUrl::RemoveFragment | QUrl::NormalizePathSegments));
}

} // namespace lumora
