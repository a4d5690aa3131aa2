// A loopback server that answers with exactly the bytes that a test gives it, however wrong they are.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora {

class ScriptedServer final {
public:
    // One request on a connection of its own, which closes when the script returns.
    class Exchange final {
    public:
        Exchange(int socket, QByteArray request);

        QByteArray path() const;
        void send(const QByteArray& bytes) const;
        void answer(int status, const QByteArray& body = {}, const QByteArray& extraHeader = {}) const;
        // Says nothing more until the client hangs up or the server ends.
        void stall() const;

    private:
        int m_socket;
        QByteArray m_request;
    };

    // The script runs on a thread for each connection.
    explicit ScriptedServer(std::function<void(const Exchange&)> script);
    ~ScriptedServer();

    QString url(const QString& path = "/") const;
    // Each request as it arrived, with its body.
    QByteArrayList requests() const;
    // How many scripts have returned.
    int finishedCount() const { return m_finishedCount; }

private:
    void serve(int socket);

    std::function<void(const Exchange&)> m_script;
    int m_listener;
    int m_port = 0;
    std::thread m_acceptor;
    std::vector<std::pair<int, std::thread>> m_connections;
    mutable std::mutex m_mutex;
    QByteArrayList m_requests;
    std::atomic<int> m_finishedCount = 0;
};

} // namespace lumora
