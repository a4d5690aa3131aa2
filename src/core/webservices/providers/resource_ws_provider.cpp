/*
 * Fetches one asset and keeps it under each of its routes. resourceAt asks storedAsset for a copy,
 * hands that copy's meta to imageAt so that the request becomes conditional, and hooks the saving
 * onto the returned signal. Nothing is saved until somebody subscribes.
 */
#include "core/webservices/providers/resource_ws_provider.h"

#include "core/storage/storage_factory.h"
#include "core/webservices/providers/stored_response.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

std::shared_ptr<QELIssueStorage> storageFor(const QELAsset& route)
{
    return QELStorageFactory::instance()->issueStorage(route.issueId, route.pubId);
}

} // namespace

std::optional<QELWSResponse> storedAsset(const std::vector<QELAsset>& routes)
{
    for (const QELAsset& route : routes) {
        if (auto stored = storedResponse(storageFor(route)->loadAsset(route.hashKey, route.pubId, route.issueId)))
            return stored;
    }
    return std::nullopt;
}

QELServiceResponse<QELWSResponse> QELResourceWSProvider::resourceAt(const QString& url, const ProgressSubject& progress,
    const std::vector<QELAsset>& routes, StoredCopy storedCopy) const
{
    // With Replace the meta stays empty, so no "If-None-Match" goes out and the server has to send
    // the whole asset. The stores are read at the call, not at the subscription.
    const auto stored = storedCopy == StoredCopy::Revalidate ? storedAsset(routes) : std::nullopt;
    auto response = imageAt(url, stored ? stored->meta : HttpHeaders(), progress);
    // The stores are chosen when the answer is there, since an issue may have gone offline meanwhile. A copy that
    // cannot be saved is simply fetched again next time.
    response.requestSignal = response.requestSignal | doNext([routes](const QELWSResponse& fetched) {
        for (const QELAsset& route : routes)
            std::ignore
                = storageFor(route)->saveAsset(fetched.data, fetched.meta, route.hashKey, route.pubId, route.issueId);
    });
    return response;
}

QELServiceResponse<QELWSResponse> QELResourceWSProvider::imageAt(
    const QString& url, const HttpHeaders& meta, const ProgressSubject& progress) const
{
    UrlRequest request = urlRequestWithURL(url, meta);
    // QELURLProtocol::canInit refuses a request with this header. Without it, the fetch that
    // startLoading makes could be intercepted again instead of reaching the network.
    request.headers[kURLProtocolIgnoreHeader] = "YES";
    return dataRequest(request, progress);
}

} // namespace lumora
