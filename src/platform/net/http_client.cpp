/*
 * Answers a request from the first source that takes it: a URL protocol, the shared cache or the
 * network. sendHttpRequest() queues chooseSource(), and the rest of the load's work happens on the
 * network thread. Every end, a cancel included, goes through finish(), which lets only the first
 * one reach the completion.
 */
#include "platform/net/http_client.h"

#include "platform/base/queue.h"
#include "platform/net/private/network_thread.h"
#include "platform/net/private/transfer.h"
#include "platform/net/reachability.h"
#include "platform/net/url_cache.h"
#include "platform/net/url_protocol.h"

namespace lumora {

// The blocks and callbacks that hold a load keep it alive. HttpTask points to it weakly, so a
// cancel after the end finds nothing.
class HttpTask::Load final : public std::enable_shared_from_this<Load> {
public:
    Load(UrlRequest request, HttpCallbacks callbacks)
        : m_request(std::move(request))
        , m_callbacks(std::move(callbacks))
    {
    }

    // Protocols read databases and files, so this runs on the pool. Everything else runs on the network thread.
    void chooseSource()
    {
        const auto self = shared_from_this();
        // A protocol that takes the request has the last word: its error is the answer, and
        // neither cache nor network is tried.
        if (const auto protocol = urlProtocolForRequest(m_request))
            return protocol->startLoading(
                m_request, [self](Result<UrlAnswer> answer) { self->finishLater(std::move(answer)); });

        const auto cache = cacheForRequest();
        // Other policies skip only this lookup. transferFinished() does not ask for the policy, so
        // their answers are still handed to the cache.
        if (cache && m_request.cachePolicy == CachePolicy::UseProtocolPolicy) {
            if (auto answer = cache->cachedResponse(m_request))
                return finishLater(std::move(*answer));
        }
        onNetworkThread([self] { self->send(); });
    }

    void finishLater(Result<UrlAnswer> answer)
    {
        onNetworkThread([self = shared_from_this(), answer = std::move(answer)] { self->finish(answer); });
    }

private:
    std::shared_ptr<UrlCache> cacheForRequest() const
    {
        return m_request.method == "GET" ? UrlCache::sharedURLCache() : nullptr;
    }

    void send()
    {
        // A cancel can reach the network thread before this does. Without the check the request
        // would still go out.
        if (m_hasEnded)
            return;
        if (Reachability::shared().isForcedOffline())
            return finish(failure(urlError(UrlError::NotConnected)));

        const auto self = shared_from_this();
        // Forced offline before sending gives NotConnected, and during the transfer
        // ConnectionLost. finish() ends m_lifetime and with it this subscription.
        Reachability::shared().statusSignal() | subscribe(m_lifetime, [self] {
            if (Reachability::shared().isForcedOffline())
                self->finishLater(failure(urlError(UrlError::ConnectionLost)));
        });

        const auto transfer = std::make_shared<Transfer>(m_request, Transfer::Lane::Interactive,
            Transfer::Callbacks{
                .received = [self](const QByteArray& piece) { return self->append(piece); },
                .finished = [self](Result<UrlResponse> response) { self->transferFinished(std::move(response)); },
                .progress = m_callbacks.progress,
                .redirected = m_callbacks.redirected,
            });
        // Held weakly, since the transfer's callbacks already hold the load.
        m_transfer = transfer;
        transfer->start();
    }

    Result<> append(const QByteArray& piece)
    {
        m_body += piece;
        return {};
    }

    void transferFinished(Result<UrlResponse> response)
    {
        if (!response)
            return finish(failure(response.error()));
        const UrlAnswer answer{std::move(*response), std::move(m_body)};
        // Only a GET answered with kHttpOk is stored; other statuses go to the caller uncached.
        if (const auto cache = cacheForRequest(); cache && answer.response.statusCode == kHttpOk)
            cache->storeCachedResponse(answer, m_request);
        finish(answer);
    }

    void finish(Result<UrlAnswer> answer)
    {
        // A cancel, an offline signal and the transfer's own end may each arrive here, in any
        // order.
        if (std::exchange(m_hasEnded, true))
            return;
        m_lifetime.end();
        if (const auto transfer = m_transfer.lock())
            transfer->abandon();
        // The callbacks are emptied before the call, which also lets go of whatever progress and
        // redirected had captured.
        if (const auto completion = std::exchange(m_callbacks, {}).completion)
            completion(std::move(answer));
    }

    const UrlRequest m_request;
    HttpCallbacks m_callbacks;
    std::weak_ptr<Transfer> m_transfer;
    QByteArray m_body;
    bool m_hasEnded = false;
    Lifetime m_lifetime;
};

void HttpTask::cancel() const
{
    if (const auto load = m_load.lock())
        load->finishLater(failure(urlError(UrlError::Cancelled)));
}

// The load exists before the handle is returned, so a cancel works even while the request still
// waits in the queue.
HttpTask sendHttpRequest(UrlRequest request, HttpCallbacks callbacks)
{
    // Serial, so that requests leave in the order in which they were made.
    static const auto* queue = new Queue(Queue::serial("url-loading"));

    const auto load = std::make_shared<HttpTask::Load>(std::move(request), std::move(callbacks));
    queue->async([load] { load->chooseSource(); });
    HttpTask task;
    task.m_load = load;
    return task;
}

} // namespace lumora
