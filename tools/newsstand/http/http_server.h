// HTTP on a loopback port. This is the only place that knows cpp-httplib.
#pragma once

#include "newsstand/http/reply.h"
#include "newsstand/newsstand.h"

#include <thread>

namespace lumora::newsstand {

class HttpServer final {
public:
    // Called on the connection's own thread, so it may block without holding up other requests.
    using Handler = std::function<Reply(const NewsstandRequest&)>;

    explicit HttpServer(Handler handler);
    ~HttpServer();

    // Takes the port, or a free one for 0, and keeps it also while stopped, so that no other process gets it.
    // Returns the port, or 0 when it is taken.
    int reserve(int port);

    bool start();
    // Refuses new connections and drops the open ones. `wakeHandlers` must make every blocked handler return.
    void stop(const std::function<void()>& wakeHandlers);
    bool isRunning() const { return m_listener != nullptr; }

private:
    class Listener;

    Handler m_handler;
    int m_reservation = -1;
    int m_port = 0;
    std::unique_ptr<Listener> m_listener;
    std::thread m_thread;
};

} // namespace lumora::newsstand
