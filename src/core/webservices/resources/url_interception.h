// Answers the requests of web content from the device, and the URL cache that all other requests pass.
#pragma once

#include "core/webservices/providers/resource_ws_provider.h"
#include "platform/net/url_cache.h"
#include "platform/net/url_protocol.h"

namespace lumora {

// Takes the addresses that a web bundle maps or that have an asset route. It answers with one of the app's fonts, the
// bundle's file or the stored asset; failing those it fetches the address and stores it under its routes.
// Every answer has status 200 and, where it is known, a content type.
//
//     registerUrlProtocol(std::make_shared<QELURLProtocol>());
class QELURLProtocol final : public UrlProtocol {
public:
    bool canInit(const UrlRequest&) const override;
    void startLoading(const UrlRequest&, Client) override;

private:
    QELResourceWSProvider m_provider;
};

// Knows requests by their address alone. The app gives it no room, so that it keeps nothing:
//
//     UrlCache::setSharedURLCache(std::make_shared<QELURLCache>(0));
class QELURLCache final : public UrlCache {
public:
    using UrlCache::UrlCache;

    std::optional<UrlAnswer> cachedResponse(const UrlRequest&) override;
    void storeCachedResponse(const UrlAnswer&, const UrlRequest&) override;

private:
    static UrlRequest generateKeyForRequest(const UrlRequest&);
};

} // namespace lumora
