/*
 * Keeps the registered protocols in one list for the whole process, newest first, and picks the
 * first that accepts a request. It also finds content types by file name, asking a fixed table
 * before the desktop's database.
 */
#include "platform/net/url_protocol.h"

#include "platform/base/never_destroyed.h"

#include <QMimeDatabase>

namespace lumora {

namespace {

struct Protocols {
    std::mutex mutex;
    std::vector<std::shared_ptr<UrlProtocol>> newestFirst;
};

// A page refuses a stylesheet or script of any other type, and the desktop's database has other names for some.
constexpr std::pair<const char*, const char*> webContentTypes[] = {
    {"css", "text/css"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"mjs", "text/javascript"},
    {"otf", "font/otf"},
    {"svg", "image/svg+xml"},
    {"ttf", "font/ttf"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
};

} // namespace

void registerUrlProtocol(std::shared_ptr<UrlProtocol> protocol)
{
    auto& protocols = neverDestroyed<Protocols>();
    const std::lock_guard lock(protocols.mutex);
    protocols.newestFirst.insert(protocols.newestFirst.begin(), std::move(protocol));
}

std::shared_ptr<UrlProtocol> urlProtocolForRequest(const UrlRequest& request)
{
    auto& protocols = neverDestroyed<Protocols>();
    std::unique_lock lock(protocols.mutex);
    // The copy lets canInit() run without the lock, so it may register or look up protocols itself
    // without a deadlock. The shared pointers keep the candidates alive meanwhile.
    const auto candidates = protocols.newestFirst;
    lock.unlock();

    for (const auto& protocol : candidates) {
        if (protocol->canInit(request))
            return protocol;
    }
    return nullptr;
}

QString contentTypeForFileName(const QString& name)
{
    // Takes what follows the last dot: "app.min.JS" gives "js", and so "text/javascript".
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const auto& [extension, type] : webContentTypes) {
        if (suffix == extension)
            return type;
    }
    // Goes by the name alone, so the file need not exist.
    return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
}

} // namespace lumora
