// One HTTP/1.1 connection, kept open from one exchange to the next. It lives and reports on the network thread.
#pragma once

#include "platform/base/error.h"
#include "platform/net/url_request.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace lumora {

// The fields of an answer's head, as they arrived.
using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// What the connection tells of one exchange. Any of these may abandon the exchange, or, once it has ended, send the
// next one.
struct HttpExchange {
    QUrl url;
    QByteArray method = "GET";
    // Header fields, each already on one line and in the form "Name: value\r\n".
    QByteArray headerLines;
    QByteArray body;

    // The head of the final answer; interim answers such as 100 are passed over.
    std::function<void(int status, const RawHeaders&)> head;
    // The next piece of the body, as the server meant it: with the chunks of a chunked answer unwrapped.
    std::function<void(const QByteArray&)> piece;
    // Anything read or written, for the caller's watch on silence.
    std::function<void()> activity;
    // The end: nothing for a whole answer. The callbacks are dropped before this is called.
    std::function<void(std::optional<UrlError>, const QString& detail)> ended;
};

class HttpConnection final {
public:
    HttpConnection() = default;
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;
    ~HttpConnection();

    // Reuses the open connection for a GET or HEAD to the same origin. Only when no exchange is under way.
    void send(HttpExchange);
    // Ends the exchange under way without a word, and closes the connection, which would still carry its answer.
    void abandon();

private:
    enum class Phase { Idle, Connecting, Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };
    enum class Framing { None, Length, Chunked, UntilClose };

    void connectSocket();
    void writeRequest();
    void readAvailable();
    void process();
    bool readHead();
    bool readLength();
    bool readChunkSize();
    bool readChunkData();
    bool readLine(QByteArray& line);
    void deliver(QByteArray piece);
    void complete();
    void socketEnded(std::optional<UrlError> error, const QString& detail);
    void fail(UrlError, const QString& detail = {});
    void closeSocket();
    bool isSameOrigin(const QUrl&) const;

    QPointer<QTcpSocket> m_socket;
    QUrl m_origin;
    bool m_isConnected = false;
    // How many whole answers the open connection has carried. A server may close a connection that has been used,
    // just as a request goes out: such a request is sent once more, on a new connection.
    int m_answerCount = 0;
    bool m_isRetry = false;

    // Shared, so that a callback that ends the exchange does not destroy itself.
    std::shared_ptr<HttpExchange> m_exchange;
    // Counts exchanges, so that work for one that has ended stops.
    quint64 m_serial = 0;
    Phase m_phase = Phase::Idle;
    Framing m_framing = Framing::None;
    qint64 m_remaining = 0;
    bool m_keepsAlive = false;
    bool m_hasAnswerBegun = false;
    QByteArray m_input;
};

} // namespace lumora
