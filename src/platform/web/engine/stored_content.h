// Lets UrlProtocol answer the requests of pages. The engine lets no handler answer http or https, so those requests
// are redirected to the schemes "stored-http" and "stored-https", which the rest of the app never sees.
#pragma once

#include <QUrl>

#include <optional>

class QQuickWebEngineProfile;

namespace lumora::web {

// Before the engine starts.
void registerStoredContentSchemes();
void serveStoredContent(QQuickWebEngineProfile&);

// Where to redirect a request that a protocol takes.
std::optional<QUrl> storedContentUrl(const QUrl&);
bool isStoredContentUrl(const QUrl&);
// The address that a page asked for, given any address of the engine's.
QString originalUrl(const QUrl&);

} // namespace lumora::web
