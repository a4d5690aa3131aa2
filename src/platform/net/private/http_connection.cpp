/*
 * Speaks HTTP/1.1 as a client, one exchange at a time over one socket. send() uses the kept socket
 * or connects a new one. readAvailable() collects bytes in m_input, and process() takes them
 * through the phases: Head, then Body or the chunk phases, until complete() or fail() ends the
 * exchange. Callbacks may abandon or replace the exchange, so m_serial grows whenever one starts
 * or ends, and code that has called out compares it before going on. The sockets belong to the
 * network thread, and so do the calls.
 */
#include "platform/net/private/http_connection.h"

#include "platform/net/private/network_thread.h"

#include <QSslSocket>

namespace lumora {

namespace {

// Reading pauses at this much, so that memory does not grow with the size of a download.
constexpr qint64 kReadBufferSize = 512 * 1024;
// No server of ours sends heads, or chunk lines, anywhere near this long.
constexpr qsizetype kLongestHead = 64 * 1024;
constexpr qsizetype kLongestChunkLine = 1024;

constexpr int kNoContent = 204;

// For errors without a case of their own, what matters is whether the connection stood: before
// that the host could not be reached, after it the connection was lost.
std::pair<UrlError, QString> errorOf(const QTcpSocket& socket, bool wasConnected)
{
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return {UrlError::CannotConnectToHost, socket.errorString()};
    case QAbstractSocket::HostNotFoundError:
        return {UrlError::CannotFindHost, socket.errorString()};
    case QAbstractSocket::SocketTimeoutError:
        return {UrlError::TimedOut, socket.errorString()};
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return {UrlError::SecureConnectionFailed, socket.errorString()};
    default:
        return {wasConnected ? UrlError::ConnectionLost : UrlError::CannotConnectToHost, socket.errorString()};
    }
}

// Decides both whether a request may use a kept connection and whether socketEnded() may send it
// again.
bool isIdempotent(const QByteArray& method) { return method == "GET" || method == "HEAD"; }

// Compares whole entries of a comma-separated list: "Keep-Alive, Upgrade" has the token "upgrade",
// but "closed" does not have "close".
bool hasToken(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

HttpConnection::~HttpConnection() { closeSocket(); }

// port() is -1 where the address names none, so an address that spells out port 80 differs from
// one that leaves it out. That costs no more than a new connection.
bool HttpConnection::isSameOrigin(const QUrl& url) const
{
    return url.scheme() == m_origin.scheme() && url.host() == m_origin.host() && url.port() == m_origin.port();
}

// Expects the last exchange to be over: one still running would be replaced without its ended
// call.
void HttpConnection::send(HttpExchange exchange)
{
    m_exchange = std::make_shared<HttpExchange>(std::move(exchange));
    ++m_serial;
    m_phase = Phase::Connecting;
    m_hasAnswerBegun = false;
    m_isRetry = false;
    // Bytes left from an earlier answer would otherwise be read as the head of this one.
    m_input.clear();
    // A request that may not be sent twice never meets a kept connection closing.
    if (m_socket && m_isConnected && isSameOrigin(m_exchange->url) && isIdempotent(m_exchange->method))
        return writeRequest();
    closeSocket();
    m_origin = m_exchange->url;
    connectSocket();
}

// The ended callback is not called. The socket has to go, because the rest of the old answer could
// still arrive on it.
void HttpConnection::abandon()
{
    if (!m_exchange)
        return;
    m_exchange.reset();
    // Tells a process() further up the stack, whose callback led here, to stop.
    ++m_serial;
    m_phase = Phase::Idle;
    closeSocket();
}

void HttpConnection::connectSocket()
{
    const bool isSecure = m_origin.scheme() == "https";
    QTcpSocket* socket = isSecure ? new QSslSocket(networkThreadOwner()) : new QTcpSocket(networkThreadOwner());
    m_socket = socket;
    socket->setReadBufferSize(kReadBufferSize);

    // Runs once the socket is ready for a request. The phase is still Connecting then, both for a
    // first try and for a retry.
    const auto connected = [this, socket] {
        m_isConnected = true;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (m_exchange && m_phase == Phase::Connecting)
            writeRequest();
    };
    // These handlers use the connection through this. closeSocket() cuts them off, and the
    // destructor calls it, so none can run after the connection is gone.
    QObject::connect(socket, &QIODevice::readyRead, socket, [this] { readAvailable(); });
    // Sent bytes count as activity just as received ones do, so a long upload does not look idle.
    QObject::connect(socket, &QIODevice::bytesWritten, socket, [this] {
        if (const auto exchange = m_exchange; exchange && exchange->activity)
            exchange->activity();
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this, socket] {
        const auto [error, detail] = errorOf(*socket, m_isConnected);
        socketEnded(error, detail);
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, socket,
        [this] { socketEnded(UrlError::ConnectionLost, QStringLiteral("The server closed the connection")); });

    const QString host = m_origin.host();
    if (isSecure) {
        auto* secureSocket = static_cast<QSslSocket*>(socket);
        // Waits for the handshake and not merely for the TCP connection, so m_isConnected means
        // that encrypted data can flow.
        QObject::connect(secureSocket, &QSslSocket::encrypted, socket, connected);
        secureSocket->connectToHostEncrypted(host, quint16(m_origin.port(443)));
    } else {
        QObject::connect(socket, &QAbstractSocket::connected, socket, connected);
        socket->connectToHost(host, quint16(m_origin.port(80)));
    }
}

void HttpConnection::writeRequest()
{
    const HttpExchange& exchange = *m_exchange;
    // What is left is the path and query. An address with only the query "?a=1" becomes "/?a=1",
    // since a request target must begin with a slash.
    QByteArray target = exchange.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');

    QByteArray request;
    request.reserve(256 + exchange.headerLines.size() + exchange.body.size());
    // The authority includes a port only where the address states one. headerLines is followed
    // directly by more text, so unless it is empty it must end with a line break.
    request += exchange.method + ' ' + target + " HTTP/1.1\r\nHost: "
        + exchange.url.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1() + "\r\n" + exchange.headerLines;
    // An empty POST or PUT states a length of 0, so that the server does not wonder whether a body
    // follows.
    if (!exchange.body.isEmpty() || exchange.method == "POST" || exchange.method == "PUT")
        request += "Content-Length: " + QByteArray::number(exchange.body.size()) + "\r\n";
    request += "\r\n" + exchange.body;

    m_phase = Phase::Head;
    m_socket->write(request);
    // Qt would send it at the next turn of the event loop, after whatever else waits for the network thread.
    m_socket->flush();
}

void HttpConnection::readAvailable()
{
    if (!m_socket)
        return;
    // Nothing was asked for, so the connection is out of step with the server.
    if (!m_exchange)
        return closeSocket();
    if (m_phase == Phase::Connecting)
        return fail(UrlError::BadServerResponse, QStringLiteral("The server spoke before it was asked"));
    // Taking over the buffer whole spares a copy in the usual case that nothing was left over.
    if (m_input.isEmpty())
        m_input = m_socket->readAll();
    else
        m_input += m_socket->readAll();
    if (m_input.isEmpty())
        return;
    // From here on the request is not repeated: the caller may already have been given part of the
    // answer.
    m_hasAnswerBegun = true;
    // The local copy keeps the exchange alive during the call. If the callback abandons it,
    // process() finds no exchange and returns.
    if (const auto exchange = m_exchange; exchange->activity)
        exchange->activity();
    process();
}

// Goes on until a step needs more bytes or the exchange ends. A step returns false for both, so
// after a failure too the loop stops.
void HttpConnection::process()
{
    const quint64 serial = m_serial;
    while (m_exchange && serial == m_serial) {
        bool hasProgressed = false;
        switch (m_phase) {
        case Phase::Idle:
        case Phase::Connecting:
            return;
        case Phase::Head:
            hasProgressed = readHead();
            break;
        case Phase::Body:
            if (m_framing == Framing::Length) {
                // Bytes beyond the stated length stay in m_input, where complete() will notice
                // them.
                hasProgressed = readLength();
            } else if (!m_input.isEmpty()) {
                // This body ends when the server closes, so everything is passed on and
                // socketEnded() completes the exchange.
                deliver(std::exchange(m_input, {}));
                return;
            }
            break;
        case Phase::ChunkSize:
            hasProgressed = readChunkSize();
            break;
        case Phase::ChunkData:
            hasProgressed = readChunkData();
            break;
        case Phase::ChunkEnd: {
            QByteArray line;
            // Data is followed by a line break of its own, which reads as an empty line. Anything
            // else means that the stated size was wrong.
            if ((hasProgressed = readLine(line))) {
                if (!line.isEmpty())
                    return fail(UrlError::BadServerResponse, QStringLiteral("A chunk does not end where it said"));
                m_phase = Phase::ChunkSize;
            }
            break;
        }
        case Phase::Trailer: {
            QByteArray line;
            // Trailer fields are read and dropped; the empty line after them ends the answer.
            if ((hasProgressed = readLine(line)) && line.isEmpty())
                complete();
            break;
        }
        }
        if (!hasProgressed)
            return;
    }
}

// Takes one line out of m_input without its ending, be that CR LF or a bare LF. False means that
// the line is not complete yet or that the exchange has just failed.
bool HttpConnection::readLine(QByteArray& line)
{
    const qsizetype end = m_input.indexOf('\n');
    if (end < 0) {
        if (m_input.size() > kLongestChunkLine)
            fail(UrlError::BadServerResponse, QStringLiteral("A line of the answer is too long"));
        return false;
    }
    line = m_input.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    m_input.remove(0, end + 1);
    return true;
}

// Parses a head once all of it has arrived, chooses how the body will be delimited and passes
// status and fields on. After an interim answer the phase is still Head, so the loop in process()
// reads the next one.
bool HttpConnection::readHead()
{
    qsizetype end = m_input.indexOf("\r\n\r\n");
    qsizetype separator = 4;
    // Whichever empty line comes first ends the head. With a bare one at 40 and a CR LF one at 90
    // the head is the first 40 bytes, and 2 more are skipped.
    if (const qsizetype bare = m_input.indexOf("\n\n"); bare >= 0 && (end < 0 || bare < end)) {
        end = bare;
        separator = 2;
    }
    if (end < 0) {
        if (m_input.size() > kLongestHead)
            fail(UrlError::BadServerResponse, QStringLiteral("The answer's head is too long"));
        return false;
    }
    const QByteArray head = m_input.first(end);
    m_input.remove(0, end + separator);

    // Splitting at LF leaves a CR at the end of each line, which trimmed() takes off below.
    QList<QByteArray> lines = head.split('\n');
    QByteArray statusLine = lines.takeFirst().trimmed();
    // "HTTP/1.1 200 OK"
    const qsizetype space = statusLine.indexOf(' ');
    bool isNumber = false;
    // In "HTTP/1.1 200 OK" the space is at 8, so the three characters from 9 give 200.
    const int status = space > 0 ? statusLine.mid(space + 1, 3).toInt(&isNumber) : 0;
    if (!statusLine.startsWith("HTTP/1.") || !isNumber || status < 100 || status > 999) {
        fail(UrlError::BadServerResponse, QStringLiteral("The answer is no HTTP"));
        return false;
    }
    const bool isVersion10 = statusLine.startsWith("HTTP/1.0");

    RawHeaders fields;
    QByteArray connection;
    QByteArray transferEncoding;
    std::optional<QByteArray> contentLength;
    for (const QByteArray& line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        QByteArray name = line.first(colon).trimmed();
        QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("connection", Qt::CaseInsensitive) == 0)
            connection = value;
        else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
            transferEncoding = value;
        else if (name.compare("content-length", Qt::CaseInsensitive) == 0 && !contentLength)
            contentLength = value;
        fields.emplaceBack(std::move(name), std::move(value));
    }

    // An interim answer: the real one follows.
    if (status < 200)
        return true;

    // HTTP/1.1 keeps a connection unless told to close it; HTTP/1.0 closes it unless told to keep
    // it.
    m_keepsAlive = isVersion10 ? hasToken(connection, "keep-alive") : !hasToken(connection, "close");
    // These answers have no body, even when they state the length that one would have. Waiting for
    // it would never end.
    if (m_exchange->method == "HEAD" || status == kNoContent || status == kHttpNotModified) {
        m_framing = Framing::None;
    } else if (hasToken(transferEncoding, "chunked")) {
        m_framing = Framing::Chunked;
    } else if (contentLength) {
        bool isValid = false;
        m_remaining = contentLength->toLongLong(&isValid);
        if (!isValid || m_remaining < 0) {
            fail(UrlError::BadServerResponse, QStringLiteral("The answer states no usable length"));
            return false;
        }
        // A length of 0 counts as no body and completes below. readLength() would wait for bytes
        // that never come.
        m_framing = m_remaining == 0 ? Framing::None : Framing::Length;
    } else {
        // Only the closing of the connection marks the end, so it cannot serve another request.
        m_framing = Framing::UntilClose;
        m_keepsAlive = false;
    }
    m_phase = m_framing == Framing::Chunked ? Phase::ChunkSize : Phase::Body;

    // The head callback may abandon the exchange or start another, and then nothing below may
    // touch the new state.
    const quint64 serial = m_serial;
    if (const auto exchange = m_exchange; exchange->head)
        exchange->head(status, fields);
    if (serial != m_serial)
        return false;
    if (m_framing == Framing::None)
        complete();
    return true;
}

// With 10 bytes remaining, 4 that arrive are delivered and leave 6. If 8 come next, 6 are
// delivered and 2 stay in m_input.
bool HttpConnection::readLength()
{
    if (m_input.isEmpty())
        return false;
    const quint64 serial = m_serial;
    if (m_input.size() <= m_remaining) {
        m_remaining -= m_input.size();
        deliver(std::exchange(m_input, {}));
    } else {
        deliver(m_input.first(m_remaining));
        m_input.remove(0, m_remaining);
        m_remaining = 0;
    }
    if (serial != m_serial)
        return false;
    if (m_remaining == 0)
        complete();
    return true;
}

bool HttpConnection::readChunkSize()
{
    QByteArray line;
    if (!readLine(line))
        return false;
    const qsizetype extension = line.indexOf(';');
    bool isValid = false;
    // Sizes are hexadecimal and may carry an extension: "1A;name=x" means 26 bytes.
    const qint64 size = (extension < 0 ? line : line.first(extension)).trimmed().toLongLong(&isValid, 16);
    if (!isValid || size < 0) {
        fail(UrlError::BadServerResponse, QStringLiteral("A chunk states no usable size"));
        return false;
    }
    m_remaining = size;
    m_phase = size == 0 ? Phase::Trailer : Phase::ChunkData;
    return true;
}

bool HttpConnection::readChunkData()
{
    if (m_input.isEmpty())
        return false;
    const quint64 serial = m_serial;
    const qint64 taken = std::min<qint64>(m_remaining, m_input.size());
    QByteArray piece = taken == m_input.size() ? std::exchange(m_input, {}) : m_input.first(taken);
    if (!m_input.isEmpty())
        m_input.remove(0, taken);
    m_remaining -= taken;
    if (m_remaining == 0)
        m_phase = Phase::ChunkEnd;
    // Called after the phase and the counts are up to date, because the callback may start a new
    // exchange, whose state must not be overwritten afterwards.
    deliver(std::move(piece));
    return serial == m_serial;
}

void HttpConnection::deliver(QByteArray piece)
{
    // The callback may end the exchange, which must outlive the call.
    if (const auto exchange = m_exchange; exchange->piece)
        exchange->piece(piece);
}

void HttpConnection::complete()
{
    // Bytes left over were never asked for and would be taken for the start of the next answer, so
    // they rule out keeping the connection.
    const bool mayBeReused = m_keepsAlive && m_input.isEmpty() && m_socket && m_isConnected;
    if (mayBeReused)
        ++m_answerCount;
    else
        closeSocket();
    // Everything is idle again before ended runs, so that the callback can call send() at once and
    // use the kept socket.
    const auto exchange = std::exchange(m_exchange, nullptr);
    ++m_serial;
    m_phase = Phase::Idle;
    if (exchange->ended)
        std::exchange(exchange->ended, nullptr)(std::nullopt, {});
}

// A lost connection can raise both errorOccurred and disconnected. The first to get here closes
// the socket, which makes sure that the loss is handled once.
void HttpConnection::socketEnded(std::optional<UrlError> error, const QString& detail)
{
    if (!m_socket)
        return;
    // Read now, because closeSocket() sets the count to 0.
    const bool wasReused = m_answerCount > 0;
    // Taken before the socket is closed, since abort() throws away what has not been read.
    QByteArray rest = m_socket->readAll();
    closeSocket();
    if (!m_exchange)
        return;

    // What the server sent before it closed still counts.
    if (!rest.isEmpty() && m_phase != Phase::Connecting) {
        m_hasAnswerBegun = true;
        m_input += rest;
        const quint64 serial = m_serial;
        process();
        // The rest held the end of the answer, or a fault in it, so the exchange has already been
        // told.
        if (serial != m_serial)
            return;
    }
    if (m_phase == Phase::Body && m_framing == Framing::UntilClose)
        return complete();
    // The server may have closed a kept connection just as the request went out. If no byte of an
    // answer came, the request goes once more over a new socket; m_isRetry prevents a third time.
    if (wasReused && !m_hasAnswerBegun && !m_isRetry && isIdempotent(m_exchange->method)) {
        m_isRetry = true;
        m_phase = Phase::Connecting;
        return connectSocket();
    }
    if (m_phase == Phase::Body || m_phase == Phase::ChunkData || m_phase == Phase::ChunkSize)
        return fail(UrlError::ConnectionLost, QStringLiteral("The answer does not have its stated length"));
    fail(error.value_or(UrlError::ConnectionLost), detail);
}

// The state is idle before ended runs, as in complete(), so the callback may send again.
void HttpConnection::fail(UrlError error, const QString& detail)
{
    closeSocket();
    const auto exchange = std::exchange(m_exchange, nullptr);
    ++m_serial;
    m_phase = Phase::Idle;
    if (exchange && exchange->ended)
        std::exchange(exchange->ended, nullptr)(error, detail);
}

void HttpConnection::closeSocket()
{
    m_isConnected = false;
    m_answerCount = 0;
    if (QTcpSocket* socket = m_socket) {
        m_socket = nullptr;
        // abort() emits disconnected, which would lead back into socketEnded() if the handlers
        // were still attached.
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        // Deleted later, because this often runs inside a signal of that very socket.
        socket->deleteLater();
    }
}

} // namespace lumora
