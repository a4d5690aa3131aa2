// The plainer provider base, which runs ready-made requests, and the provider that registers for push messages.
#pragma once

#include "core/webservices/service_response.h"
#include "platform/base/queue.h"

#include <map>
#include <mutex>

namespace lumora {

struct QELWSTextResponse {
    // Absent when the body is not UTF-8.
    std::optional<QString> data;
    bool isFromCache = false;
};

// Its signals are cold and deliver on callbackQueue(). Every status outside 200 to 299 is an error, 304 too.
class QELWSProvider {
public:
    using Parameters = std::map<QString, QString>;

    // For those who make the requests; the provider keeps the time-out that a request has.
    static constexpr double defaultTimeOutInterval = 60;

    virtual ~QELWSProvider() = default;

    // The response has no meta.
    static Signal<QELWSResponse> signalForRequest(const UrlRequest&);
    static Signal<QELWSTextResponse> signalForUTF8StringRequest(const UrlRequest&);

    static Error errorWithRequestError(const Error&);
    static Error errorWithMappingError(const Error&);
    static const Queue& callbackQueue();

    // A table in which a provider can keep its running requests, so as to hand them out again. Safe on any thread.
    void addConnection(Signal<QELWSResponse> connection, const Parameters&);
    std::optional<Signal<QELWSResponse>> existingConnectionForParameters(const Parameters&) const;
    void removeConnectionForParameters(const Parameters&);

private:
    mutable std::mutex m_mutex;
    std::map<Parameters, Signal<QELWSResponse>> m_currentConnections;
};

class QELPushWSProvider final : public QELWSProvider {
public:
    static QELPushWSProvider& instance();

    // Calls `completion` once, on the main thread, with how the request ended.
    void reportPushToken(const QString& token, std::function<void(const Result<>&)> completion) const;
};

} // namespace lumora
