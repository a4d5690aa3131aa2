/*
 * Serves the log over TCP to whoever connects. addNetworkLogSink() creates a LogServer on the
 * network thread and registers a log sink that posts each line there, where send() writes it to
 * every listener. The returned disposable undoes the sink, then the server, and any advertisement.
 */
#include "platform/net/network_log_sink.h"

#include "platform/base/queue.h"
#include "platform/base/settings.h"
#include "platform/net/private/network_thread.h"
#include "platform/net/service_advertisement.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace lumora {

namespace {

constexpr const char* serviceType = "_lumora-log._tcp";
// A listener that has stopped reading is dropped, rather than have the log pile up in memory.
constexpr qint64 mostUnsentBytes = 4 * 1024 * 1024;

// It lives on the network thread.
class LogServer final : public QTcpServer {
public:
    // A QObject and its parent must share a thread, so this has to be constructed on the network
    // thread.
    LogServer()
        : QTcpServer(networkThreadOwner())
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections.
            while (auto* listener = nextPendingConnection()) {
                // What a listener sends is read and thrown away, so that it does not collect in
                // the socket's buffer.
                connect(listener, &QTcpSocket::readyRead, listener, [listener] { listener->readAll(); });
                connect(listener, &QTcpSocket::disconnected, listener, &QObject::deleteLater);
            }
        });
    }

    void send(const QString& line)
    {
        // Sockets from nextPendingConnection() are children of the server, so no separate list is
        // needed. One that was dropped may still turn up until it is deleted, hence the check of
        // its state.
        for (auto* listener : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
            if (listener->bytesToWrite() > mostUnsentBytes)
                listener->abort();
            else if (listener->state() == QAbstractSocket::ConnectedState)
                listener->write(line.toUtf8() + '\n');
        }
    }
};

void advertise(const QString& name, quint16 port, const Disposable& sink)
{
    backgroundQueue().async([=] {
        auto published = ServiceAdvertisement::publish(name, serviceType, port);
        if (!published)
            return LOG_WARNING("The network log on port %i could not be advertised: %@", port, published.error());
        // Held by a shared_ptr, so that the block can be copied. Disposing the sink lets go of the
        // advertisement.
        sink.add([advertisement = std::shared_ptr(std::move(*published))]() mutable { advertisement.reset(); });
    });
}

} // namespace

Result<NetworkLogSink> addNetworkLogSink(LogLevel mostVerbose, LogFormatter formatter, const QString& serviceName)
{
    const bool isPublic = Settings::value("networkLogIsPublic").toBool();
    const auto wantedPort = quint16(Settings::value("networkLogPort").toInt());

    LogServer* server = nullptr;
    NetworkLogSink sink;
    QString problem;
    // Waiting is what allows the block to use this function's local variables by reference.
    onNetworkThreadAndWait([&] {
        server = new LogServer;
        if (server->listen(isPublic ? QHostAddress::Any : QHostAddress::LocalHost, wantedPort)) {
            // Asked of the server, because a wanted port of 0 lets the system choose.
            sink.port = server->serverPort();
        } else {
            problem = server->errorString();
            // A null server tells the code below that listening failed.
            delete std::exchange(server, nullptr);
        }
    });
    if (!server)
        return failure({"LogErrorDomain", 2, "The network log could not listen: " + problem});

    // Only posts the line, so a thread that logs never touches a socket.
    const auto writing = addLogSink(mostVerbose, std::move(formatter),
        [server](const QString& line) { onNetworkThread([server, line] { server->send(line); }); });
    sink.disposable.add([writing, server] {
        // In this order no line can be on its way to a server that is gone.
        writing.dispose();
        onNetworkThread([server] { delete server; });
    });
    if (isPublic)
        advertise(serviceName, sink.port, sink.disposable);
    return sink;
}

} // namespace lumora
