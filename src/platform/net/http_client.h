// Sends HTTP requests from the network thread. Only http and https are spoken, and certificates are always verified.
#pragma once

#include "platform/net/url_request.h"

#include <functional>
#include <memory>

namespace lumora {

// The expected length is negative when the server did not state it.
using TransferProgress = std::function<void(qint64 received, qint64 expected)>;

// The callbacks run on a background thread that all requests share: hand real work to a queue.
struct HttpCallbacks {
    // Called exactly once. Any status is an answer; an error means that no whole answer arrived.
    std::function<void(Result<UrlAnswer>)> completion;
    TransferProgress progress;
    // Told each address that a redirect leads to.
    std::function<void(const QString& url)> redirected;
};

// A handle on a running request. Dropping it leaves the request running.
class HttpTask final {
public:
    HttpTask() = default;

    // Ends the request with UrlError::Cancelled unless it has ended already. Safe on any thread.
    void cancel() const;

private:
    friend HttpTask sendHttpRequest(UrlRequest, HttpCallbacks);
    class Load;

    std::weak_ptr<Load> m_load;
};

// Offers the request to the registered URL protocols, then to the shared URL cache, then sends it and follows
// redirects.
HttpTask sendHttpRequest(UrlRequest, HttpCallbacks);

} // namespace lumora
