// The hook through which the app answers requests itself. The HTTP client and the web views both ask it first.
#pragma once

#include "platform/net/url_request.h"

#include <functional>
#include <memory>

namespace lumora {

// One object serves every request, on any thread.
class UrlProtocol {
public:
    using Client = std::function<void(Result<UrlAnswer>)>;

    virtual ~UrlProtocol() = default;

    virtual bool canInit(const UrlRequest&) const = 0;

    // May read files, so keep it off the UI thread. The client is called exactly once, at once or later, on any thread.
    virtual void startLoading(const UrlRequest&, Client) = 0;
};

void registerUrlProtocol(std::shared_ptr<UrlProtocol>);

// The protocol registered last among those that take the request, or null.
std::shared_ptr<UrlProtocol> urlProtocolForRequest(const UrlRequest&);

// The content type that web content expects of a file with that name.
QString contentTypeForFileName(const QString&);

} // namespace lumora
