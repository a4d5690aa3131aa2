// What all web views share: the engine's profile, and the rules for the requests of their pages. Main thread only.
#pragma once

#include "platform/base/disposable.h"
#include "platform/net/url_request.h"

class QQuickWebEngineProfile;
class QUrl;

namespace lumora::web {

// The first call starts the engine. Nothing that pages store outlasts the run.
QQuickWebEngineProfile& profile();

bool isAllowedFile(const QUrl&);

// The next main-frame request for the address gets the headers, unless the result is disposed before.
Disposable sendHeadersWithNextRequest(const UrlRequest&);

} // namespace lumora::web
