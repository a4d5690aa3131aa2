#include "platform/net/private/transfer.h"

#include "platform/base/app_info.h"
#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/net/private/network_thread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace lumora {

namespace {

// As many as Qt opens. More requests would wait inside Qt, where their time-outs could not tell waiting from silence.
constexpr int connectionsPerHost = 6;
constexpr int mostRedirects = 16;
// Reading pauses at this much, so that memory does not grow with the size of a download.
constexpr qint64 readBufferSize = 512 * 1024;

enum RedirectStatus {
    MovedPermanently = 301,
    Found = 302,
    SeeOther = 303,
    TemporaryRedirect = 307,
    PermanentRedirect = 308
};

QString originOf(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

Result<> checkUrl(const QUrl& url)
{
    if (url.isValid() && url.scheme() != "http" && url.scheme() != "https")
        return failure(urlError(UrlError::UnsupportedUrl));
    if (!url.isValid() || url.host().isEmpty())
        return failure(urlError(UrlError::BadUrl));
    return {};
}

// Header values may hold ids from outside, which must not be able to begin a field of their own.
QByteArray singleLine(const QString& text)
{
    return text.toUtf8().replace('\r', ' ').replace('\n', ' ').replace('\0', ' ');
}

int statusOf(const QNetworkReply& reply) { return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// Negative when the length of the body as we get it is not known.
qint64 statedLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const bool isEncoded = reply.hasRawHeader("Content-Encoding") || reply.hasRawHeader("Transfer-Encoding");
    return length.isValid() && !isEncoded ? length.toLongLong() : -1;
}

std::optional<UrlError> transportError(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return UrlError::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return UrlError::ConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return UrlError::CannotFindHost;
    case QNetworkReply::TimeoutError:
        return UrlError::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return UrlError::SecureConnectionFailed;
    default:
        break;
    }
    // Qt also makes errors of the statuses from 400 up, which are answers to us. Their codes begin at 201.
    constexpr int firstErrorStatus = 400;
    const bool isStatusError = statusOf(reply) >= firstErrorStatus
        && reply.error() >= QNetworkReply::ContentAccessDenied && reply.error() != QNetworkReply::ProtocolFailure;
    if (statusOf(reply) != 0 && (reply.error() == QNetworkReply::NoError || isStatusError))
        return std::nullopt;
    return UrlError::Unknown;
}

} // namespace

struct Transfer::Host {
    std::array<bool, connectionsPerHost> isConnectionInUse = {};
    std::deque<std::shared_ptr<Transfer>> waiting;
};

struct Transfer::Pool {
    QNetworkAccessManager& manager(int index)
    {
        if (!managers[index])
            managers[index] = new QNetworkAccessManager(networkThreadOwner());
        return *managers[index];
    }

    std::array<QNetworkAccessManager*, connectionsPerHost> managers = {};
    std::map<QString, Host> hosts;
};

Transfer::Transfer(UrlRequest request, Lane lane, Callbacks callbacks)
    : m_request(std::move(request))
    , m_url(m_request.url)
    , m_lane(lane)
    , m_callbacks(std::move(callbacks))
{
}

Transfer::Pool& Transfer::pool() const { return neverDestroyed<std::map<Lane, Pool>>()[m_lane]; }

void Transfer::start()
{
    if (const auto checked = checkUrl(m_url); !checked)
        return finish(failure(checked.error()));

    m_host = &pool().hosts[originOf(m_url)];
    const auto unused = std::ranges::find(m_host->isConnectionInUse, false);
    if (unused == m_host->isConnectionInUse.end())
        return m_host->waiting.push_back(shared_from_this());
    *unused = true;
    m_connection = int(unused - m_host->isConnectionInUse.begin());
    send();
}

void Transfer::send()
{
    m_lastActivity = Clock::now();
    watchForSilence();

    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Lumora/" + AppInfo::shortVersion());
    for (const auto& [name, value] : std::as_const(m_request.headers).asKeyValueRange())
        request.setRawHeader(singleLine(name), singleLine(value));

    // A manager reads all its answers on one thread, and their headers a byte at a time. That is what limits the
    // download of many small files, so there each connection has a manager of its own.
    auto& manager = pool().manager(m_lane == Lane::Download ? *m_connection : 0);
    m_reply = m_request.method == "GET" ? manager.get(request)
                                        : manager.sendCustomRequest(request, m_request.method, m_request.body);
    m_reply->setReadBufferSize(readBufferSize);

    const auto self = shared_from_this();
    const auto noteActivity = [self] { self->m_lastActivity = Clock::now(); };
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, noteActivity);
    QObject::connect(m_reply, &QNetworkReply::uploadProgress, m_reply, noteActivity);
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [self] { self->readBody(); });
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [self] { self->replyFinished(); });
}

void Transfer::readBody()
{
    m_lastActivity = Clock::now();
    const QByteArray piece = m_reply->readAll();
    if (piece.isEmpty() || isRedirect())
        return;
    if (const auto taken = m_callbacks.received(piece); !taken)
        return finish(failure(taken.error()));

    m_receivedCount += piece.size();
    if (m_callbacks.progress)
        m_callbacks.progress(m_receivedCount, statedLength(*m_reply));
}

void Transfer::replyFinished()
{
    if (const auto error = transportError(*m_reply))
        return finish(failure(urlError(*error, m_reply->errorString())));
    if (isRedirect())
        return followRedirect();

    while (!m_hasEnded && m_reply->bytesAvailable() > 0)
        readBody();
    if (m_hasEnded)
        return;
    if (isCutShort())
        return finish(failure(urlError(UrlError::ConnectionLost, "The answer does not have its stated length")));

    UrlResponse response{m_request.url, statusOf(*m_reply)};
    for (const auto& [name, value] : m_reply->rawHeaderPairs())
        response.headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    finish(std::move(response));
}

// Now and then Qt 6.4 reports success for a connection that closed in the middle of the body.
bool Transfer::isCutShort() const
{
    const bool hasBody = m_request.method != "HEAD" && statusOf(*m_reply) != kHttpNotModified;
    return hasBody && statedLength(*m_reply) >= 0 && m_receivedCount != statedLength(*m_reply);
}

bool Transfer::isRedirect() const
{
    const int status = statusOf(*m_reply);
    const bool redirects = (status >= MovedPermanently && status <= SeeOther) || status == TemporaryRedirect
        || status == PermanentRedirect;
    return redirects && m_reply->hasRawHeader("Location");
}

void Transfer::followRedirect()
{
    const QUrl target = m_url.resolved(QUrl(QString::fromUtf8(m_reply->rawHeader("Location"))));
    if (const auto checked = checkUrl(target); !checked)
        return finish(failure(checked.error()));
    if (m_url.scheme() == "https" && target.scheme() != "https")
        return finish(failure(urlError(UrlError::SecureConnectionFailed, "Redirected to an insecure address")));
    if (++m_redirectCount > mostRedirects)
        return finish(failure(urlError(UrlError::TooManyRedirects)));

    const bool becomesGet = statusOf(*m_reply) <= SeeOther && m_request.method != "HEAD";
    const bool leavesOrigin = originOf(target) != originOf(m_url);
    if (leavesOrigin && m_request.redirectPolicy == RedirectPolicy::SameOrigin)
        return finish(failure(urlError(UrlError::BadServerResponse, "Redirected to another server")));
    m_request.headers.removeIf([&](const HttpHeaders::iterator& field) {
        const QString name = field.key().toLower();
        return (becomesGet && name.startsWith("content-"))
            || (leavesOrigin && (name == "authorization" || name == "cookie"));
    });
    if (becomesGet) {
        m_request.method = "GET";
        m_request.body.clear();
    }

    m_url = target;
    m_request.url = target.toString(QUrl::FullyEncoded);
    if (m_callbacks.redirected)
        m_callbacks.redirected(m_request.url);
    dropReply();
    send();
}

// One alarm is set anew when it rings, which is cheaper than moving it for every piece that arrives.
void Transfer::watchForSilence()
{
    m_alarm = Clock::setAlarm(m_lastActivity + m_request.timeout, [weakSelf = weak_from_this()] {
        onNetworkThread([weakSelf] {
            const auto self = weakSelf.lock();
            if (!self || self->m_hasEnded)
                return;
            if (Clock::now() < self->m_lastActivity + self->m_request.timeout)
                return self->watchForSilence();
            self->finish(failure(urlError(UrlError::TimedOut)));
        });
    });
}

void Transfer::finish(Result<UrlResponse> result)
{
    const auto finished = std::move(m_callbacks.finished);
    abandon();
    finished(std::move(result));
}

void Transfer::abandon()
{
    if (std::exchange(m_hasEnded, true))
        return;
    m_callbacks = {};
    dropReply();
    if (m_connection)
        passConnectionOn();
}

void Transfer::dropReply()
{
    m_alarm.dispose();
    if (auto* reply = std::exchange(m_reply, nullptr)) {
        QObject::disconnect(reply, nullptr, reply, nullptr);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

void Transfer::passConnectionOn()
{
    while (!m_host->waiting.empty()) {
        const auto next = std::move(m_host->waiting.front());
        m_host->waiting.pop_front();
        if (!next->m_hasEnded) {
            next->m_connection = m_connection;
            return next->send();
        }
    }
    m_host->isConnectionInUse[*m_connection] = false;
}

} // namespace lumora
