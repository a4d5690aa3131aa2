/*
 * Runs requests and turns their HTTP answers into responses or errors. signalForRequest sends at
 * each subscription, and the text variant only decodes what it delivers. Push registration takes a
 * shorter way: it calls sendHttpRequest itself and reports through a callback instead of a signal.
 * The connection table is separate from all this and is filled and emptied by its users alone.
 */
#include "core/webservices/providers/ws_provider.h"

#include "core/foundation/errors.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/ws_provider_new.h"
#include "platform/base/never_destroyed.h"
#include "platform/net/http_client.h"
#include "platform/reactive/operators.h"

#include <QStringDecoder>

namespace lumora {

namespace {

Result<QELWSResponse> responseFrom(const UrlAnswer& answer)
{
    if (!answer.response.isSuccess())
        return failure(statusError(answer.response));
    // The mere presence of the header counts, whatever its value. QELURLCache adds it to the
    // answers that it stores.
    return QELWSResponse{answer.data, {}, headerValue(answer.response.headers, kLocalCacheHeader).has_value()};
}

} // namespace

Signal<QELWSResponse> QELWSProvider::signalForRequest(const UrlRequest& request)
{
    const auto send = [request](const Subscriber<QELWSResponse>& subscriber) {
        // A failed transfer and a bad status both end up in map_error, so subscribers see one
        // family of errors.
        const auto task = sendHttpRequest(request, {[subscriber](const Result<UrlAnswer>& answer) {
            subscriber.finish(answer.and_then(responseFrom).map_error(errorWithRequestError));
        }});
        subscriber.onDispose([task] { task.cancel(); });
    };
    return Signal<QELWSResponse>::create(send) | deliverOn(callbackQueue());
}

Signal<QELWSTextResponse> QELWSProvider::signalForUTF8StringRequest(const UrlRequest& request)
{
    return signalForRequest(request) | map([](const QELWSResponse& response) {
        // Stateless makes a sequence that is cut off at the end an error. Otherwise the decoder
        // would wait for the missing bytes in a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder converts only when its result becomes a QString. With `auto` here,
        // hasError() would be asked before anything was decoded.
        const QString text = decoder(response.data);
        return QELWSTextResponse{decoder.hasError() ? std::nullopt : std::optional(text), response.isFromCache};
    });
}

Error QELWSProvider::errorWithRequestError(const Error& error)
{
    // This chooses the wording alone. The code is Network either way, unlike in QELWSProviderNew,
    // which has separate codes for a bad status and a time-out.
    const bool isBadStatus = error.code == int(UrlError::BadServerResponse);
    return eee_errorWithDomain(kWSProviderErrorDomain, int(WSProviderError::Network),
        isBadStatus ? "Kunne ikke laste ressurs fordi den ikke finnes" : "Kunne ikke laste pga en nettverksfeil",
        isBadStatus ? "Siden finnes ikke" : "Nettverksfeil", "Prøv igjen senere", error);
}

Error QELWSProvider::errorWithMappingError(const Error& error)
{
    return eee_errorWithDomain(kWSProviderErrorDomain, int(WSProviderError::Mapping),
        "Kunne ikke laste ressurs grunnet feil ved utlesing av data", "Kunne ikke lese data", "Prøv igjen senere",
        error);
}

const Queue& QELWSProvider::callbackQueue() { return QELWSProviderNew::callbackQueue(); }

void QELWSProvider::addConnection(Signal<QELWSResponse> connection, const Parameters& parameters)
{
    const std::lock_guard lock(m_mutex);
    // A connection with equal parameters takes the place of the earlier one.
    m_currentConnections.insert_or_assign(parameters, std::move(connection));
}

std::optional<Signal<QELWSResponse>> QELWSProvider::existingConnectionForParameters(const Parameters& parameters) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_currentConnections.find(parameters);
    // The signal is copied out under the lock, so the caller can go on using it after another
    // thread has removed the entry.
    return entry == m_currentConnections.end() ? std::nullopt : std::optional(entry->second);
}

void QELWSProvider::removeConnectionForParameters(const Parameters& parameters)
{
    const std::lock_guard lock(m_mutex);
    m_currentConnections.erase(parameters);
}

QELPushWSProvider& QELPushWSProvider::instance() { return neverDestroyed<QELPushWSProvider>(); }

void QELPushWSProvider::reportPushToken(const QString& token, std::function<void(const Result<>&)> completion) const
{
    // The result is captured by copy, since the reference is no longer valid when the main queue
    // gets to it.
    const auto finish = [completion](const Result<>& result) { mainQueue().async([=] { completion(result); }); };
    const auto url
        = QELEndpointProvider::urlForEndpointNamed("pushreg", {{"token", percentEscaped(token)}, {"os", "ios"}});
    // Even without an address to send to, the answer goes by way of the main queue rather than
    // being called in place.
    if (!url)
        return finish(failure(url.error()));
    sendHttpRequest({.url = *url, .method = "POST"}, {[finish](const Result<UrlAnswer>& answer) {
        // The body is dropped and only success or failure remains. Errors are passed on as they
        // are, without errorWithRequestError.
        finish(answer.and_then(responseFrom).map([](const QELWSResponse&) {}));
    }});
}

} // namespace lumora
