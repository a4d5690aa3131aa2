/*
 * Answers page requests from local files and stored assets before turning to the network. canInit
 * claims an address by the bundle's map or by its routes; startLoading then tries a file, or else
 * a stored copy, and fetches if neither gave any bytes. The URL cache at the end is independent of
 * this: it reduces requests to their addresses and marks what it stores, which QELWSProviderNew
 * reads as nothing new.
 */
#include "core/webservices/resources/url_interception.h"

#include "core/foundation/offline_helper.h"
#include "core/storage/storage_factory.h"
#include "core/webservices/configuration/config_resources_service.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// A route is known by the text that its article gave, but a page asks in the web engine's spelling of that address.
std::vector<QELAsset> routesFor(const QString& url)
{
    const auto database = QELStorageFactory::offlineStorage();
    auto routes = database->assetEntriesForHash(QELOfflineHelper::md5HashForUrlString(url));
    // Addresses of other schemes have only the exact match by hash.
    if (!routes.empty() || !url.startsWith("http", Qt::CaseInsensitive))
        return routes;

    // Every spelling has the same runs of letters and digits, which is enough for the database to find the few to
    // compare.
    static const QRegularExpression otherCharacters("[^A-Za-z0-9]+");
    const QString normalized = normalizedUrl(url);
    // Each run of other characters becomes a wildcard, and one more at the end allows for any
    // ending: a part like a-1.png turns into a%1%png%. This can find too much, so the next step
    // keeps only the routes whose normalized address is equal.
    routes = database->assetEntriesWithUrlLike(QString(normalized).replace(otherCharacters, "%") + '%');
    std::erase_if(routes, [&](const QELAsset& route) { return normalizedUrl(route.url) != normalized; });
    return routes;
}

std::optional<QString> localFileFor(const QString& url)
{
    const QString name = QUrl(url).fileName();
    // One of the app's own fonts wins over the bundle's map. The component check comes first, so a
    // name that fails it is never looked for on disk.
    if (name.endsWith(".otf", Qt::CaseInsensitive) && StoragePath::isSafeComponent(name)
        && QFile::exists(resourcePath(name)))
        return resourcePath(name);
    return QELConfigResourcesService::instance().localFileUrlForUrl(url);
}

UrlAnswer answerFor(const QString& url, const QELWSResponse& content)
{
    UrlAnswer answer{{url, kHttpOk, content.meta}, content.data};
    // The type is derived from the file name only if the stored headers have none, so what the
    // server said takes precedence.
    if (!headerValue(content.meta, "Content-Type"))
        answer.response.headers["Content-Type"] = contentTypeForFileName(QUrl(url).fileName());
    return answer;
}

} // namespace

bool QELURLProtocol::canInit(const UrlRequest& request) const
{
    if (request.url.isEmpty() || headerValue(request.headers, kURLProtocolIgnoreHeader).value_or("").toUpper() == "YES")
        return false;
    // The map is asked first, as routesFor may need two searches in the database.
    return QELConfigResourcesService::instance().localFileUrlForUrl(request.url) || !routesFor(request.url).empty();
}

void QELURLProtocol::startLoading(const UrlRequest& request, Client client)
{
    const QString url = request.url;
    // Stays empty when there is a local file that cannot be read. The fetch below then answers the
    // page but stores nothing.
    std::vector<QELAsset> routes;
    if (const auto file = localFileFor(url)) {
        // Web engines accept a font from another origin only with this permission, and a local
        // file has no server headers that could bring it.
        if (const auto data = readFile(*file))
            return client(answerFor(url, {*data, {{"Access-Control-Allow-Origin", "*"}}}));
    } else {
        routes = routesFor(url);
        if (const auto stored = storedAsset(routes))
            return client(answerFor(url, *stored));
    }

    // Nobody cancels this: what it fetches is worth storing even if the page has gone.
    const auto nothingCame
        = Signal<QELWSResponse>::fail(QELWSProviderNew::errorWithRequestError(urlError(UrlError::ResourceUnavailable)));
    // There is no copy to fall back on here, so the request must be unconditional: a 304 would
    // leave the page without bytes.
    const auto fetch
        = m_provider.resourceAt(url, ProgressSubject(), routes, QELResourceWSProvider::StoredCopy::Replace);
    // A fetch may complete without a value. The error that follows it then reaches the client,
    // which would otherwise wait for ever; after a value, take(1) ends the signal before that
    // error.
    concat(fetch.requestSignal, nothingCame) | take(1)
        | subscribeDetached([url, client](const QELWSResponse& fetched) { client(answerFor(url, fetched)); },
            [url, client](const Error& error) {
                LOG_ERROR("Something went wrong while loading: %@ Error: %@", url, error);
                client(failure(error));
            });
}

std::optional<UrlAnswer> QELURLCache::cachedResponse(const UrlRequest& request)
{
    return UrlCache::cachedResponse(generateKeyForRequest(request));
}

void QELURLCache::storeCachedResponse(const UrlAnswer& answer, const UrlRequest& request)
{
    UrlAnswer marked = answer;
    // Marked when it is stored, so only a replayed answer has the header and the fresh one goes on
    // without it.
    marked.response.headers[kLocalCacheHeader] = "YES";
    UrlCache::storeCachedResponse(marked, generateKeyForRequest(request));
}

// Storing and finding both use this key, so requests that differ only in method or headers share
// one entry.
UrlRequest QELURLCache::generateKeyForRequest(const UrlRequest& request) { return {request.url}; }

} // namespace lumora
