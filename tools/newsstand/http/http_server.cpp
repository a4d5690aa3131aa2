/*
 * Runs a handler behind httplib on the loopback address. reserve() settles the port, start()
 * accepts connections on a thread of its own, and stop() ends them all and waits. A request is
 * translated for the handler, and its reply has its ranges settled before it is translated back.
 * Each connection has its own thread, so the handler can be called from several at once and must
 * guard what it shares.
 */
#include "newsstand/http/http_server.h"

#include <httplib.h>

#include <future>

namespace lumora::newsstand {

namespace {

constexpr time_t socketTimeoutSeconds = 600;

// The library's fixed pool would let a few held or idle connections starve all others.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override
    {
        // Drops the futures of finished connections, which would otherwise pile up until the
        // server stops. Waiting zero seconds merely asks whether one is done.
        m_tasks.remove_if(
            [](const auto& other) { return other.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        m_tasks.push_back(std::async(std::launch::async, std::move(task)));
    }

    // A future from std::async waits for its task when destroyed, so this returns once every
    // connection has ended.
    void shutdown() override { m_tasks.clear(); }

private:
    std::list<std::future<void>> m_tasks;
};

// The library's default is SO_REUSEPORT, with which a second newsstand would silently share the first one's port.
void setSocketOptions(int socket)
{
    const int yes = 1;
    // Lets the listener bind the port while the reservation still holds it, which Linux allows
    // because the reservation does not listen.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Keeps child programs from inheriting the socket and holding the port.
    fcntl(socket, F_SETFD, FD_CLOEXEC);
}

NewsstandRequest translate(const httplib::Request& from)
{
    NewsstandRequest request;
    request.method = QString::fromStdString(from.method);
    request.path = QString::fromStdString(from.path);
    request.target = QString::fromStdString(from.target);
    // When a name is repeated, the last value wins, as with the headers below.
    for (const auto& [name, value] : QUrlQuery(request.target.section('?', 1)).queryItems(QUrl::FullyDecoded))
        request.query[name] = value;
    // Names are put in lower case, so the handler must look them up that way.
    for (const auto& [name, value] : from.headers)
        request.headers[QString::fromStdString(name).toLower()] = QString::fromStdString(value);
    request.body = QByteArray::fromStdString(from.body);
    // The parts of a multipart form are joined to the body without their names.
    for (const auto& [name, part] : from.files)
        request.body += QByteArray::fromStdString(part.content);
    return request;
}

void translate(const Reply& reply, httplib::Response& to)
{
    to.status = reply.status;
    to.set_header("Access-Control-Allow-Origin", "*");
    // With a tag, a client may keep the reply but has to ask again before using it; without one it
    // keeps nothing.
    to.set_header("Cache-Control", reply.entityTag.isEmpty() ? "no-store" : "no-cache");
    if (!reply.entityTag.isEmpty()) {
        to.set_header("ETag", reply.entityTag.toStdString());
        to.set_header("Accept-Ranges", "bytes");
    }
    if (reply.body.isEmpty())
        return;

    // A provider can break off half-way, and the library does not spend time on compressing what it gives.
    to.set_content_provider(reply.body.size(), reply.contentType.toStdString(),
        [reply](size_t offset, size_t length, httplib::DataSink& sink) {
            // The provider runs after this function has returned, so it holds its own copy of the
            // reply. A cut-off reply of 1000 bytes announces them all, sends 500 and then fails,
            // which ends the connection.
            sink.write(reply.body.constData() + offset, reply.isCutOff ? length / 2 : length);
            return !reply.isCutOff;
        });
}

// The library cuts out the request's ranges without checking them, and whatever the status is.
void settleRanges(httplib::Request& request, Reply& reply)
{
    // Taking the ranges out first means that every early return leaves the library nothing to cut.
    const auto ranges = std::exchange(request.ranges, {});
    // The client holds part of another version, so it gets the whole body instead of a piece that
    // does not match.
    const bool hasChanged
        = request.has_header("If-Range") && request.get_header_value("If-Range") != reply.entityTag.toStdString();
    if (ranges.size() != 1 || reply.status != 200 || hasChanged)
        return;

    const ssize_t size = reply.body.size();
    const auto [from, to] = ranges.front();
    // The library marks a missing end with -1. For a body of 2000 bytes, "-500" gives 1500 to
    // 1999, "1500-" gives the same, and the end of "0-9999" is cut to 1999.
    const ssize_t first = from < 0 ? std::max<ssize_t>(0, size - to) : from;
    const ssize_t last = from < 0 || to < 0 ? size - 1 : std::min(to, size - 1);
    // Also the case for an empty body. The ranges stay empty, so the error itself is sent whole.
    if (first > last) {
        reply = Reply::error(416, "range_not_satisfiable");
        return;
    }
    request.ranges = {{first, last}};
    reply.status = 206;
}

} // namespace

class HttpServer::Listener final : public httplib::Server {
public:
    explicit Listener(const HttpServer::Handler& handler)
    {
        new_task_queue = [] { return new ThreadPerConnection; };
        set_socket_options(setSocketOptions);
        set_tcp_nodelay(true);

        const auto answer = [handler](const httplib::Request& request, httplib::Response& response) {
            Reply reply = handler(translate(request));
            // The library reads the ranges from this same request once the handler is done, hence
            // the change in place. This comes before the translation because it can replace the
            // reply.
            settleRanges(const_cast<httplib::Request&>(request), reply);
            translate(reply, response);
        };
        Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    }

    bool bind(int port)
    {
        // The library's backlog is 5, and a download of many assets connects faster than that.
        return bind_to_port("127.0.0.1", port) && ::listen(svr_sock_, SOMAXCONN) == 0;
    }

    void dropConnections()
    {
        // Under this lock a connection is either in the set and shut down here, or it comes later,
        // sees the flag and is not served. Its own thread closes the socket.
        const std::scoped_lock lock(m_mutex);
        m_isClosing = true;
        for (const int socket : m_sockets)
            ::shutdown(socket, SHUT_RDWR);
    }

private:
    // The library's own version gives no way to end a connection, so stopping would wait for the idle ones.
    bool process_and_close_socket(socket_t socket) override
    {
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        std::unique_lock lock(m_mutex);
        if (!m_isClosing) {
            m_sockets.insert(socket);
            // The lock is not held while answering, or connections would wait for each other and
            // dropConnections() for them all.
            lock.unlock();
            answerRequests(socket);
            lock.lock();
            // Taken out before the socket is closed, since the system may give its number to a new
            // one that dropConnections() must not hit by mistake.
            m_sockets.erase(socket);
        }
        ::shutdown(socket, SHUT_RDWR);
        return ::close(socket) == 0;
    }

    void answerRequests(socket_t socket)
    {
        httplib::detail::process_client_socket(
            socket, socketTimeoutSeconds, 0, socketTimeoutSeconds, 0, [this](httplib::Stream& stream) {
                bool isClosed = false;
                // Keeps the connection for any number of requests, until one fails or either side
                // closes it.
                while (!isClosed && process_request(stream, false, isClosed, nullptr)) {}
                return true;
            });
    }

    std::mutex m_mutex;
    std::set<int> m_sockets;
    bool m_isClosing = false;
};

HttpServer::HttpServer(Handler handler)
    : m_handler(std::move(handler))
{
}

HttpServer::~HttpServer()
{
    // Wakes no handlers, so if some may be waiting, stop() has to be called with a real wake
    // function before this.
    stop([] {});
    if (m_reservation >= 0)
        ::close(m_reservation);
}

// Holds a port by binding without listening, so the number stays the same when the server stops
// and starts. Port 0 lets the system choose, and getsockname() tells which it took. Later calls
// return the first port whatever they ask for; 0 means failure.
int HttpServer::reserve(int port)
{
    if (m_port)
        return m_port;

    const int reservation = ::socket(AF_INET, SOCK_STREAM, 0);
    setSocketOptions(reservation);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (::bind(reservation, generic, size) != 0 || getsockname(reservation, generic, &size) != 0) {
        ::close(reservation);
        return 0;
    }
    m_reservation = reservation;
    return m_port = ntohs(address.sin_port);
}

bool HttpServer::start()
{
    auto listener = std::make_unique<Listener>(m_handler);
    if (!listener->bind(m_port))
        return false;
    // The thread uses m_listener, so it must be set before the thread starts. If binding fails,
    // nothing has changed.
    m_listener = std::move(listener);
    m_thread = std::thread([this] { m_listener->listen_after_bind(); });

    // The library ignores a stop that comes before it has begun to accept.
    while (!m_listener->is_running())
        std::this_thread::yield();
    return true;
}

void HttpServer::stop(const std::function<void()>& wakeHandlers)
{
    if (!m_listener)
        return;
    // The order matters: first no new connections, then the end of the open ones, then the
    // handlers that wait for something other than their socket.
    m_listener->stop();
    m_listener->dropConnections();
    wakeHandlers();
    // The thread ends after all connection threads have, so a handler left asleep would block
    // here. Only then may the listener go.
    m_thread.join();
    m_listener.reset();
}

} // namespace lumora::newsstand
