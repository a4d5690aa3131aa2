// The base of the web-service providers: conditional requests with the device headers, and their errors.
#pragma once

#include "core/webservices/service_response.h"
#include "platform/base/queue.h"

namespace lumora {

inline constexpr const char* kWSProviderErrorDomain = "QELWSProviderErrorDomain";

enum class WSProviderError { Network = 0, TimedOut = 1, Mapping = 2, BadStatus = 3 };

// Meta entries whose names hold this travel with the request, which is how offline downloads are recognised later.
inline constexpr const char* kQELInfoHeaderPrefix = "X-Qel-Info-";

// Marks the answers that the URL cache has stored.
inline constexpr const char* kLocalCacheHeader = "Local-Cache";

// A document that is kept on the device and refreshed from a web service.
struct QELStoredDocument {
    // The stored bytes with their meta.
    std::function<std::optional<QELWSResponse>()> load;
    // Whether the bytes make the object that the document stands for.
    std::function<bool(const QByteArray&)> maps;
    std::function<void(const QELWSResponse&)> store;

    // The stored meta; empty without a copy that maps, since a 304 would then leave the caller with nothing.
    HttpHeaders usableMeta() const;
};

// Its signals are cold, may outlive the provider, and deliver on callbackQueue(). Leaving one cancels its request.
class QELWSProviderNew {
public:
    static constexpr double defaultTimeOutInterval = 60;

    virtual ~QELWSProviderNew() = default;

    double timeOutInterval() const { return m_timeOutInterval; }
    void setTimeOutInterval(double seconds) { m_timeOutInterval = seconds; }

    // A GET with the device headers, the meta's "X-Qel-Info-" entries, and "If-None-Match" if it has an "etag".
    UrlRequest urlRequestWithURL(const QString& url, const HttpHeaders& meta = {}) const;
    static CachePolicy cachePolicyForMeta(const HttpHeaders& meta);
    static const HttpHeaders& deviceInfoDictionary();

    // One response and completion; completion alone for a 304 or an answer from the URL cache; or an error.
    static Signal<QELWSResponse> signalForDataRequest(const UrlRequest&);
    // The same with progress, which is sent on the main thread.
    static QELServiceResponse<QELWSResponse> dataRequest(const UrlRequest&, const ProgressSubject&);

    // Fetches the document, conditionally when a usable copy is stored. An answer that maps is stored before it is
    // passed on; any other is only passed on. `request` is asked at each subscription.
    static Signal<QELWSResponse> signalForDocument(
        QELStoredDocument, std::function<Result<UrlRequest>(const HttpHeaders& meta)> request);

    static Error errorWithRequestError(const Error&);
    static const Queue& callbackQueue();

private:
    double m_timeOutInterval = defaultTimeOutInterval;
};

} // namespace lumora
