// Answers kept in memory for repeated requests. The HTTP client asks the shared cache, if there is one.
#pragma once

#include "platform/net/url_request.h"

#include <list>
#include <memory>
#include <mutex>

namespace lumora {

// Safe on any thread. Requests are the same when their address and header fields are. The least recently used go first.
class UrlCache {
public:
    explicit UrlCache(qint64 memoryCapacity);
    virtual ~UrlCache() = default;

    static std::shared_ptr<UrlCache> sharedURLCache();
    static void setSharedURLCache(std::shared_ptr<UrlCache>);

    // An answer is kept for as long as its "Cache-Control" field allows, and not at all without a "max-age".
    virtual std::optional<UrlAnswer> cachedResponse(const UrlRequest&);
    virtual void storeCachedResponse(const UrlAnswer&, const UrlRequest&);
    void removeCachedResponse(const UrlRequest&);
    void removeAllCachedResponses();

    qint64 memoryCapacity() const;
    void setMemoryCapacity(qint64);
    qint64 currentMemoryUsage() const;

private:
    struct Entry {
        QString url;
        HttpHeaders requestHeaders;
        UrlAnswer answer;
        double expiry = 0;
    };

    std::list<Entry>::iterator find(const UrlRequest&);
    void erase(std::list<Entry>::iterator);
    void shrinkToCapacity();

    mutable std::mutex m_mutex;
    std::list<Entry> m_entries;
    qint64 m_capacity;
    qint64 m_usage = 0;
};

} // namespace lumora
