// The way into the web engine. Just loading its libraries would hold the splash back, so all that needs
// them is a module (platform/web/engine) that is loaded on first use. Main thread only.
#pragma once

#include "platform/web/private/web_page.h"

namespace lumora {

namespace web {

class WebEngine {
public:
    virtual ~WebEngine() = default;

    virtual QString userAgent() const = 0;
    // Does what the first page would otherwise wait for. Later calls do nothing.
    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    // `owner` holds the page and the client, and is kept alive while the client is called.
    virtual std::unique_ptr<WebPage> makePage(Object& owner, WebPageClient&) = 0;
};

WebEngine& engine();

// The one folder whose files pages may load.
QString& localContentFolder();

} // namespace web

} // namespace lumora
