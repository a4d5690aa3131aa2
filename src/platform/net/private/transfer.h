// One request on the wire, with its redirects and its time-out. It lives and reports on the network thread.
#pragma once

#include "platform/base/disposable.h"
#include "platform/net/http_client.h"
#include "platform/net/private/http_connection.h"

#include <QUrl>

namespace lumora {

// Keeps itself alive until it has ended.
class Transfer final : public std::enable_shared_from_this<Transfer> {
public:
    // Each lane has connections of its own, so that a long download never holds up what the reader is waiting for.
    enum class Lane { Interactive, Download };

    struct Callbacks {
        // Takes the next piece of the body. A failure ends the transfer.
        std::function<Result<>(const QByteArray&)> received;
        std::function<void(Result<UrlResponse>)> finished;
        TransferProgress progress;
        std::function<void(const QString& url)> redirected;
    };

    Transfer(UrlRequest, Lane, Callbacks);

    // Waits for a free connection first; the time-out does not run meanwhile.
    void start();
    // Ends the transfer without a word to the callbacks.
    void abandon();

private:
    struct Host;
    struct Pool;

    Pool& pool() const;
    void send();
    void receiveHead(int status, const RawHeaders&);
    void receivePiece(const QByteArray&);
    void exchangeEnded(std::optional<UrlError>, const QString& detail);
    void followRedirect();
    void watchForSilence();
    void finish(Result<UrlResponse>);
    void dropExchange();
    void passConnectionOn();

    UrlRequest m_request;
    QUrl m_url;
    const Lane m_lane;
    Callbacks m_callbacks;

    Host* m_host = nullptr;
    // Which of the host's connections this has, once its turn has come.
    std::optional<int> m_connection;
    bool m_hasEnded = false;
    // The connection that carries the exchange under way.
    HttpConnection* m_wire = nullptr;
    int m_status = 0;
    HttpHeaders m_responseHeaders;
    // Negative when the length of the body is not known.
    qint64 m_statedLength = -1;
    std::optional<QString> m_location;
    int m_redirectCount = 0;
    qint64 m_receivedCount = 0;
    double m_lastActivity = 0;
    Disposable m_alarm;
};

} // namespace lumora
