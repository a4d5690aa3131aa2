/*
 * Keeps answers in a list with the most recently used first, under a mutex. Storing puts an answer
 * at the front with its time of expiry, and a successful lookup moves it back there, so trimming
 * takes from the far end. The private helpers do not lock: their callers must hold the mutex, and
 * the usage total must change along with the list.
 */
#include "platform/net/url_cache.h"

#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

struct SharedCache {
    std::mutex mutex;
    std::shared_ptr<UrlCache> cache;
};

// "public, max-age=60" gives 60, while "no-cache, max-age=60" gives 0. Without a max-age the
// captured text is empty and converts to 0 as well.
double secondsOfFreshness(const UrlResponse& response)
{
    static const QRegularExpression maximumAge("\\bmax-age=(\\d+)");
    const QString control = headerValue(response.headers, "Cache-Control").value_or("").toLower();
    if (control.contains("no-store") || control.contains("no-cache"))
        return 0;
    return maximumAge.match(control).captured(1).toDouble();
}

} // namespace

UrlCache::UrlCache(qint64 memoryCapacity)
    : m_capacity(memoryCapacity)
{
}

std::shared_ptr<UrlCache> UrlCache::sharedURLCache()
{
    auto& shared = neverDestroyed<SharedCache>();
    const std::lock_guard lock(shared.mutex);
    return shared.cache;
}

void UrlCache::setSharedURLCache(std::shared_ptr<UrlCache> cache)
{
    auto& shared = neverDestroyed<SharedCache>();
    const std::lock_guard lock(shared.mutex);
    shared.cache = std::move(cache);
}

std::optional<UrlAnswer> UrlCache::cachedResponse(const UrlRequest& request)
{
    const std::lock_guard lock(m_mutex);
    const auto entry = find(request);
    // An expired entry is passed over but keeps its place and its share of the usage until it is
    // replaced, removed or pushed out.
    if (entry == m_entries.end() || entry->expiry <= Clock::now())
        return std::nullopt;
    // Relinks the entry without copying it, so the iterator stays valid for the return.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    return entry->answer;
}

void UrlCache::storeCachedResponse(const UrlAnswer& answer, const UrlRequest& request)
{
    const double freshness = secondsOfFreshness(answer.response);
    const std::lock_guard lock(m_mutex);
    // The old answer goes even when the new one cannot be kept, or it would go on being served.
    erase(find(request));
    // With a capacity of 1000 bytes, a body of 999 is kept and one of 1000 is not. A capacity of 0
    // keeps nothing.
    if (freshness <= 0 || answer.data.size() >= m_capacity)
        return;
    m_entries.push_front({request.url, request.headers, answer, Clock::now() + freshness});
    m_usage += answer.data.size();
    shrinkToCapacity();
}

void UrlCache::removeCachedResponse(const UrlRequest& request)
{
    const std::lock_guard lock(m_mutex);
    erase(find(request));
}

void UrlCache::removeAllCachedResponses()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_usage = 0;
}

qint64 UrlCache::memoryCapacity() const
{
    const std::lock_guard lock(m_mutex);
    return m_capacity;
}

void UrlCache::setMemoryCapacity(qint64 capacity)
{
    const std::lock_guard lock(m_mutex);
    m_capacity = capacity;
    shrinkToCapacity();
}

qint64 UrlCache::currentMemoryUsage() const
{
    const std::lock_guard lock(m_mutex);
    return m_usage;
}

std::list<UrlCache::Entry>::iterator UrlCache::find(const UrlRequest& request)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
        [&](const Entry& entry) { return entry.url == request.url && entry.requestHeaders == request.headers; });
}

void UrlCache::erase(std::list<Entry>::iterator entry)
{
    if (entry == m_entries.end())
        return;
    // Only the body's bytes are counted, not the address or the header fields.
    m_usage -= entry->answer.data.size();
    m_entries.erase(entry);
}

void UrlCache::shrinkToCapacity()
{
    while (m_usage > m_capacity && !m_entries.empty())
        erase(std::prev(m_entries.end()));
}

} // namespace lumora
