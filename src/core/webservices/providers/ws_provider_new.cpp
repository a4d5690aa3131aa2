/*
 * Builds requests that ask only for what has changed, runs them, and sorts the answers into new
 * data, nothing new, or an error. The stored headers pass through urlRequestWithURL into the
 * request, and judge decides what comes back from it. signalForDocument closes the circle: it
 * reads the usable meta, lets its caller make the request from it, and stores a good answer, whose
 * headers serve the next request. Results are handed over on one serial queue.
 */
#include "core/webservices/providers/ws_provider_new.h"

#include "core/foundation/errors.h"
#include "core/webservices/system_info.h"
#include "platform/base/log.h"
#include "platform/net/http_client.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr const char* entityTagKey = "etag";

TransferProgress progressReporter(const ProgressSubject& subject)
{
    return [subject](qint64 received, qint64 expected) {
        // An unknown length counts as 0, and the cap covers a body longer than announced: 50 of
        // 200 bytes gives 0.25, 300 of 200 gives 1. While the length is unknown, the subject is
        // therefore not completed here.
        const float progress = expected > 0 ? std::min(float(received) / float(expected), 1.0f) : 0.0f;
        mainQueue().async([subject, progress] {
            subject.next(progress);
            if (progress >= 1)
                subject.complete();
        });
    };
}

// Nothing when the answer brings nothing new.
Result<std::optional<QELWSResponse>> judge(const UrlAnswer& answer, const QString& firstUrl, const QString& lastUrl)
{
    const UrlResponse& response = answer.response;
    // This has to come before the test for success, because 304 lies outside 200 to 299 and would
    // become an error there.
    if (response.statusCode == kHttpNotModified)
        return std::nullopt;
    if (!response.isSuccess())
        return failure(statusError(response));

    // The answer must come from the host that was asked last, and an answer without a host is
    // refused. The first address serves only the log.
    if (const QString host = QUrl(response.url).host(); host.isEmpty() || host != QUrl(lastUrl).host()) {
        LOG_ERROR("*** *** WRONG DOMAIN : %@ - %@ *** ***", QUrl(firstUrl).host(), host);
        return failure(eee_errorWithDomain("WSProvider", 2, "Proxy", "Proxy", "Proxy"));
    }
    // An answer replayed from the URL cache is nothing new either. Any value of the header will
    // do.
    if (headerValue(response.headers, kLocalCacheHeader))
        return std::nullopt;
    return QELWSResponse{answer.data, response.headers};
}

Signal<QELWSResponse> signalForRequest(const UrlRequest& request, const TransferProgress& progress)
{
    return Signal<QELWSResponse>::create([request, progress](const Subscriber<QELWSResponse>& subscriber) {
        // Shared with the last callback below, which overwrites it when the transfer reports
        // another address. judge then compares with the latest address and not with the one first
        // asked for.
        const auto lastUrl = std::make_shared<QString>(request.url);
        const auto completion = [subscriber, firstUrl = request.url, lastUrl](Result<UrlAnswer> answer) {
            // Judging and delivery leave the network callback here, so subscribers are called on
            // the provider's serial queue.
            QELWSProviderNew::callbackQueue().async([=, answer = std::move(answer)] {
                const auto outcome
                    = answer.and_then([&](const UrlAnswer& whole) { return judge(whole, firstUrl, *lastUrl); });
                if (!outcome)
                    return subscriber.error(QELWSProviderNew::errorWithRequestError(outcome.error()));
                // Success with an empty optional means nothing new: the signal then completes
                // without a value.
                if (*outcome)
                    subscriber.next(**outcome);
                subscriber.complete();
            });
        };
        const auto task
            = sendHttpRequest(request, {completion, progress, [lastUrl](const QString& url) { *lastUrl = url; }});
        subscriber.onDispose([task] { task.cancel(); });
    });
}

} // namespace

HttpHeaders QELStoredDocument::usableMeta() const
{
    const auto stored = load();
    return stored && maps(stored->data) ? stored->meta : HttpHeaders();
}

UrlRequest QELWSProviderNew::urlRequestWithURL(const QString& url, const HttpHeaders& meta) const
{
    // The headers are a copy of the shared device headers, so the additions below stay within this
    // request.
    UrlRequest request{.url = url,
        .headers = deviceInfoDictionary(),
        .timeout = m_timeOutInterval,
        .cachePolicy = cachePolicyForMeta(meta)};
    if (meta.contains(entityTagKey))
        request.headers["If-None-Match"] = meta[entityTagKey];
    for (const auto& [name, value] : meta.asKeyValueRange()) {
        // The prefix may stand anywhere in the name, not just at its start.
        if (name.contains(kQELInfoHeaderPrefix))
            request.headers[name] = value;
    }
    return request;
}

CachePolicy QELWSProviderNew::cachePolicyForMeta(const HttpHeaders& meta)
{
    // An entity tag leaves the matter to the rules of HTTP. Without one there is nothing to
    // compare, so the local cache is passed over and the server is asked for the whole answer.
    return meta.contains(entityTagKey) ? CachePolicy::UseProtocolPolicy : CachePolicy::IgnoreLocalCache;
}

const HttpHeaders& QELWSProviderNew::deviceInfoDictionary()
{
    // The values are read once, at the first call, and kept until the process ends. The headers
    // are never destroyed, so threads that still run at exit can use them.
    static const auto* headers = new HttpHeaders{
        {"X-Qel-Stats-App-Id", QELSystemInfo::appId()},
        {"X-Qel-Stats-App-Version", QELSystemInfo::appVersion()},
        {"X-Qel-Stats-Device-Type", QELSystemInfo::deviceType()},
        {"X-Qel-Stats-Device-OS", QELSystemInfo::OSType()},
        {"X-Qel-Stats-Device-OS-Version", QELSystemInfo::OSVersion()},
        {"X-Qel-Stats-Device-Model", QELSystemInfo::deviceModel()},
        {"X-Qel-Stats-Device-Identifier", QELSystemInfo::uniqueIdentifier()},
        {"X-Qel-Stats-Device-Locale", QELSystemInfo::deviceLocale()},
    };
    return *headers;
}

Signal<QELWSResponse> QELWSProviderNew::signalForDataRequest(const UrlRequest& request)
{
    return signalForRequest(request, nullptr);
}

QELServiceResponse<QELWSResponse> QELWSProviderNew::dataRequest(
    const UrlRequest& request, const ProgressSubject& progress)
{
    return {signalForRequest(request, progressReporter(progress)), progress.signal()};
}

Signal<QELWSResponse> QELWSProviderNew::signalForDocument(
    QELStoredDocument document, std::function<Result<UrlRequest>(const HttpHeaders&)> makeRequest)
{
    return Signal<QELWSResponse>::defer([document = std::move(document), makeRequest = std::move(makeRequest)] {
        // The store is read at the subscription, so the tag that goes out belongs to the copy held
        // at that moment, also when the same signal is subscribed to again later.
        const auto request = makeRequest(document.usableMeta());
        // A request that cannot be made ends like one that failed on the network, with the same
        // kind of error on the same queue.
        if (!request)
            return Signal<QELWSResponse>::fail(errorWithRequestError(request.error())) | deliverOn(callbackQueue());
        // A login page of a hotel's network comes with status 200 too, and must not replace the offline copy.
        return signalForDataRequest(*request) | doNext([document](const QELWSResponse& response) {
            if (document.maps(response.data))
                document.store(response);
        });
    });
}

Error QELWSProviderNew::errorWithRequestError(const Error& error)
{
    // A bad status and a time-out keep codes of their own, so callers can tell them apart;
    // whatever else went wrong becomes Network. Only the code is compared here, not the domain.
    if (error.code == int(UrlError::BadServerResponse)) {
        return eee_errorWithDomain(kWSProviderErrorDomain, int(WSProviderError::BadStatus),
            "Kunne ikke laste ressurs fordi den ikke finnes", "Ressurs finnes ikke", "Prøv igjen senere", error);
    }
    if (error.code == int(UrlError::TimedOut)) {
        return eee_errorWithDomain(kWSProviderErrorDomain, int(WSProviderError::TimedOut), "The request timed out.",
            "Request timed out.", "Check your network connection and try again.", error);
    }
    return eee_errorWithDomain(kWSProviderErrorDomain, int(WSProviderError::Network),
        "Kunne ikke laste pga en nettverksfeil", "Nettverksfeil", "Prøv igjen senere", error);
}

const Queue& QELWSProviderNew::callbackQueue()
{
    // Being serial, the queue keeps each value ahead of its completion. QELWSProvider delivers
    // here too, so a slow subscriber holds up the answers of both.
    static const auto* queue = new Queue(Queue::serial("no.qel.ws.provider.callbackqueue"));
    return *queue;
}

} // namespace lumora
