/*
 * Carries a request over one of a fixed number of connections to its origin, or queues it until
 * one comes free. The connection reports head, pieces and end back through callbacks; the end
 * either finishes the transfer or sends it again to the target of a redirect, on the connection it
 * already holds. Success, failure and time-out alike go through finish and abandon, which hand the
 * connection to the next in the queue. The pools have no lock, since they are used on the network
 * thread only.
 */
#include "platform/net/private/transfer.h"

#include "platform/base/app_info.h"
#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/net/private/network_thread.h"

namespace lumora {

namespace {

// As many as a browser opens to one server.
constexpr int connectionsPerHost = 6;
constexpr int mostRedirects = 16;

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

// The scheme is judged first, so that a valid file address, which has no host, counts as
// unsupported and not as malformed.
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

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    return std::ranges::any_of(names, [&](const char* other) { return name.compare(other, Qt::CaseInsensitive) == 0; });
}

} // namespace

// Flag and connection with the same index belong together. Transfers wait only while all flags are
// set, and the queue keeps them alive meanwhile.
struct Transfer::Host {
    std::array<bool, connectionsPerHost> isConnectionInUse = {};
    std::array<HttpConnection, connectionsPerHost> connections;
    std::deque<std::shared_ptr<Transfer>> waiting;
};

// Hosts are never removed, and a map does not move its entries, so the pointer a transfer keeps in
// m_host stays valid.
struct Transfer::Pool {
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
    m_status = 0;
    m_responseHeaders.clear();
    m_statedLength = -1;
    // Otherwise a redirect status that comes without a Location field would be followed to the
    // target of the redirect before it.
    m_location.reset();

    HttpExchange exchange{m_url, m_request.method, {}, m_request.body};
    bool hasUserAgent = false;
    for (const auto& [name, value] : std::as_const(m_request.headers).asKeyValueRange()) {
        // The connection states these itself.
        if (isOneOf(name, {"host", "content-length", "transfer-encoding", "connection"}))
            continue;
        hasUserAgent = hasUserAgent || isOneOf(name, {"user-agent"});
        exchange.headerLines += singleLine(name) + ": " + singleLine(value) + "\r\n";
    }
    if (!hasUserAgent)
        exchange.headerLines.prepend("User-Agent: Lumora/" + AppInfo::shortVersion().toUtf8() + "\r\n");

    // The callbacks share ownership of the transfer, which keeps it alive while the exchange runs,
    // even if its creator has let go of it.
    const auto self = shared_from_this();
    exchange.head = [self](int status, const RawHeaders& fields) { self->receiveHead(status, fields); };
    exchange.piece = [self](const QByteArray& piece) { self->receivePiece(piece); };
    exchange.activity = [self] { self->m_lastActivity = Clock::now(); };
    exchange.ended
        = [self](std::optional<UrlError> error, const QString& detail) { self->exchangeEnded(error, detail); };
    m_wire = &m_host->connections[*m_connection];
    m_wire->send(std::move(exchange));
}

void Transfer::receiveHead(int status, const RawHeaders& fields)
{
    m_status = status;
    bool isEncoded = false;
    for (const auto& [name, value] : fields) {
        const QString key = QString::fromLatin1(name);
        m_responseHeaders.insert(key, QString::fromUtf8(value));
        if (isOneOf(key, {"location"}))
            m_location = QString::fromUtf8(value);
        else if (isOneOf(key, {"content-length"}))
            m_statedLength = value.toLongLong();
        else if (isOneOf(key, {"content-encoding", "transfer-encoding"}))
            isEncoded = true;
    }
    // Decided after the loop, as the fields may come in either order. A chunked answer that also
    // states a length of 5000 reports its progress against -1, unknown.
    if (isEncoded)
        m_statedLength = -1;
    const bool redirects = (status >= MovedPermanently && status <= SeeOther) || status == TemporaryRedirect
        || status == PermanentRedirect;
    // From here on a set m_location means "this is a redirect". A 201 may name a location too, and
    // its body would be discarded if that were kept.
    if (!redirects)
        m_location.reset();
}

// The connection has already noted the activity.
void Transfer::receivePiece(const QByteArray& piece)
{
    // The body of a redirect is not the answer.
    if (m_location)
        return;
    if (const auto taken = m_callbacks.received(piece); !taken)
        return finish(failure(taken.error()));

    // Only pieces that were accepted count. With a stated length of 1000, pieces of 400 and 600
    // report 400 of 1000, then 1000 of 1000.
    m_receivedCount += piece.size();
    if (m_callbacks.progress)
        m_callbacks.progress(m_receivedCount, m_statedLength);
}

void Transfer::exchangeEnded(std::optional<UrlError> error, const QString& detail)
{
    // The exchange is over, so finish must not find a wire to abandon: that would close a
    // connection the next transfer could reuse.
    m_wire = nullptr;
    if (m_hasEnded)
        return;
    if (error)
        return finish(failure(urlError(*error, detail)));
    if (m_location)
        return followRedirect();
    // After redirects this is the address that gave the answer, not the one first asked for.
    finish(UrlResponse{m_request.url, m_status, std::move(m_responseHeaders)});
}

void Transfer::followRedirect()
{
    const QUrl target = m_url.resolved(QUrl(*m_location));
    if (const auto checked = checkUrl(target); !checked)
        return finish(failure(checked.error()));
    if (m_url.scheme() == "https" && target.scheme() != "https")
        return finish(failure(urlError(UrlError::SecureConnectionFailed, "Redirected to an insecure address")));
    // Sixteen redirects are followed; the seventeenth raises the count to 17 and fails.
    if (++m_redirectCount > mostRedirects)
        return finish(failure(urlError(UrlError::TooManyRedirects)));

    // Only redirect statuses get here, so this means 301, 302 and 303. A POST answered with 302
    // goes on as a GET without body or content fields; after a 307 it stays a POST with both.
    const bool becomesGet = m_status <= SeeOther && m_request.method != "HEAD";
    const bool leavesOrigin = originOf(target) != originOf(m_url);
    if (leavesOrigin && m_request.redirectPolicy == RedirectPolicy::SameOrigin)
        return finish(failure(urlError(UrlError::BadServerResponse, "Redirected to another server")));
    // The fields leave the request itself, so a later redirect back to the first origin does not
    // bring the credentials back.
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
    send();
}

// One alarm is set anew when it rings, which is cheaper than moving it for every piece that arrives.
void Transfer::watchForSilence()
{
    // With a time-out of 30 and the last activity at 20, the alarm set for 30 rings, finds 30
    // below 50 and is set for 50. The weak pointer lets an ended transfer go before its alarm
    // rings.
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
    // Taken out first, because abandon clears the callbacks. It is called last, when the
    // connection has been passed on or marked free, so a transfer started from it finds the pool
    // up to date.
    const auto finished = std::move(m_callbacks.finished);
    abandon();
    finished(std::move(result));
}

void Transfer::abandon()
{
    if (std::exchange(m_hasEnded, true))
        return;
    m_callbacks = {};
    // Must come before the connection is passed on: the next transfer sends on it at once, and
    // abandoning it afterwards would end that exchange instead.
    dropExchange();
    // A transfer abandoned while still queued holds no connection. It stays in the queue until
    // passConnectionOn skips it.
    if (m_connection)
        passConnectionOn();
}

void Transfer::dropExchange()
{
    m_alarm.dispose();
    if (auto* wire = std::exchange(m_wire, nullptr))
        wire->abandon();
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
    // Reached only with an empty queue. When a waiting transfer takes over, the flag stays set, so
    // that start cannot give the same connection to another.
    m_host->isConnectionInUse[*m_connection] = false;
}

} // namespace lumora
