/*
 * Answers http and https requests of pages from UrlProtocol, under two schemes of its own.
 * storedContentUrl gives the address to redirect to; the handler turns it back with originalUrl,
 * loads the content from the background queue and replies on the main queue. The schemes must be
 * registered before a handler is installed for them.
 */
#include "platform/web/engine/stored_content.h"

#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"
#include "platform/net/url_protocol.h"

#include <QBuffer>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace lumora::web {

namespace {

// Both scheme names must begin with this, as storedContentUrl puts it before the old scheme and
// originalUrl cuts it off: 7 characters off stored-https leave https.
constexpr char kPrefix[] = "stored-";
constexpr std::pair<const char*, int> kSchemesAndPorts[] = {{"stored-http", 80}, {"stored-https", 443}};

void reply(QWebEngineUrlRequestJob& job, const Result<UrlAnswer>& answer)
{
    if (!answer || !answer->response.isSuccess())
        return job.fail(QWebEngineUrlRequestJob::RequestFailed);
    // The engine reads on its own thread for as long as the job lives.
    auto* body = new QBuffer;
    // The buffer has no parent, so this is what frees it.
    QObject::connect(&job, &QObject::destroyed, body, &QObject::deleteLater);
    body->setData(answer->data);
    const QString type = headerValue(answer->response.headers, "Content-Type").value_or("application/octet-stream");
    job.reply(type.toLatin1(), body);
}

class StoredContentHandler final : public QWebEngineUrlSchemeHandler {
public:
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const UrlRequest request{originalUrl(job->requestUrl())};
        const std::shared_ptr<UrlProtocol> protocol = urlProtocolForRequest(request);
        // A relative address in stored content arrives here even if it is not stored itself.
        if (!protocol)
            return job->redirect(QUrl(request.url));

        // The job can go while the content loads, so a weak pointer goes along, and it is looked
        // at only on the main queue.
        backgroundQueue().async([protocol, request, job = QPointer(job)] {
            protocol->startLoading(request, [job](Result<UrlAnswer> answer) {
                mainQueue().async([job, answer = std::move(answer)] {
                    if (job)
                        reply(*job, answer);
                });
            });
        });
    }
};

} // namespace

void registerStoredContentSchemes()
{
    for (const auto& [name, port] : kSchemesAndPorts) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::HostAndPort);
        scheme.setDefaultPort(port);
        // Marking both as secure lets https pages use the content, for a secure page may not load
        // from an insecure scheme.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled
            | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void serveStoredContent(QQuickWebEngineProfile& profile)
{
    for (const auto& [name, port] : kSchemesAndPorts)
        profile.installUrlSchemeHandler(name, &neverDestroyed<StoredContentHandler>());
}

std::optional<QUrl> storedContentUrl(const QUrl& url)
{
    // An address that is already stored has neither scheme, so it is not redirected twice.
    if ((url.scheme() != "http" && url.scheme() != "https") || !urlProtocolForRequest({originalUrl(url)}))
        return std::nullopt;
    QUrl stored = url;
    stored.setScheme(kPrefix + url.scheme());
    return stored;
}

bool isStoredContentUrl(const QUrl& url) { return url.scheme().startsWith(kPrefix); }

QString originalUrl(const QUrl& url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    return isStoredContentUrl(url) ? text.mid(qstrlen(kPrefix)) : text;
}

} // namespace lumora::web
