/*
 * Listens on a free loopback port and runs a test's script against each whole request that comes
 * in. One thread accepts, and each connection gets a thread of its own, which reads the request,
 * records it under the mutex, runs the script and shuts the socket down. The destructor shuts
 * sockets down before it joins their threads, since that is what wakes a thread blocked in accept
 * or recv.
 */
#include "scripted_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumora {

namespace {

bool receiveMore(int socket, QByteArray& bytes)
{
    char chunk[4096];
    const auto count = recv(socket, chunk, sizeof chunk, 0);
    if (count > 0)
        bytes.append(chunk, count);
    return count > 0;
}

bool isWholeRequest(const QByteArray& bytes)
{
    static const QRegularExpression length("content-length: (\\d+)", QRegularExpression::CaseInsensitiveOption);
    const auto headEnd = bytes.indexOf("\r\n\r\n");
    // Without a Content-Length the capture is empty and toInt gives 0, so the request ends with
    // its blank line. With the head's end at 60 and a length of 5, 69 bytes are needed.
    return headEnd >= 0 && bytes.size() >= headEnd + 4 + length.match(bytes).captured(1).toInt();
}

} // namespace

ScriptedServer::Exchange::Exchange(int socket, QByteArray request)
    : m_socket(socket)
    , m_request(std::move(request))
{
}

QByteArray ScriptedServer::Exchange::path() const { return m_request.split(' ').value(1); }

// MSG_NOSIGNAL turns a write to a client that has hung up into an error instead of a SIGPIPE,
// which would end the process.
void ScriptedServer::Exchange::send(const QByteArray& bytes) const
{
    ::send(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

void ScriptedServer::Exchange::answer(int status, const QByteArray& body, const QByteArray& extraHeader) const
{
    send("HTTP/1.1 " + QByteArray::number(status)
        + " Scripted\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"
        + (extraHeader.isEmpty() ? "" : extraHeader + "\r\n") + "\r\n" + body);
}

void ScriptedServer::Exchange::stall() const
{
    QByteArray ignored;
    while (receiveMore(m_socket, ignored)) {}
}

ScriptedServer::ScriptedServer(std::function<void(const Exchange&)> script)
    : m_script(std::move(script))
    , m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_listener, generic, size) != 0 || listen(m_listener, SOMAXCONN) != 0
        || getsockname(m_listener, generic, &size) != 0)
        throw std::runtime_error("Could not listen on loopback");
    // The address asked for port 0, so the kernel chose one, and getsockname wrote it back.
    m_port = ntohs(address.sin_port);

    m_acceptor = std::thread([this] {
        for (int socket; (socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            m_connections.emplace_back(socket, [this, socket] { serve(socket); });
    });
}

ScriptedServer::~ScriptedServer()
{
    shutdown(m_listener, SHUT_RDWR);
    // Once the acceptor has ended, nothing else adds to m_connections, so the loop needs no lock.
    m_acceptor.join();
    close(m_listener);
    for (auto& [socket, thread] : m_connections) {
        shutdown(socket, SHUT_RDWR);
        thread.join();
        // Closing waits for the join, or the descriptor's number could be reused while the thread
        // still works with it.
        close(socket);
    }
}

QString ScriptedServer::url(const QString& path) const { return "http://127.0.0.1:" + QString::number(m_port) + path; }

QByteArrayList ScriptedServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void ScriptedServer::serve(int socket)
{
    QByteArray request;
    while (!isWholeRequest(request)) {
        if (!receiveMore(socket, request))
            return;
    }
    {
        // Released before the script runs, so that requests() need not wait for a script that
        // stalls.
        std::lock_guard lock(m_mutex);
        m_requests << request;
    }
    m_script(Exchange(socket, request));
    shutdown(socket, SHUT_RDWR);
    ++m_finishedCount;
}

} // namespace lumora
