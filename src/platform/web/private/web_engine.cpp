#include "platform/web/private/web_engine.h"

#include "platform/base/assert.h"
#include "platform/base/folders.h"
#include "platform/net/url_protocol.h"
#include "platform/ui/controls/alert.h"

#include <dlfcn.h>

namespace lumora::web {

namespace {

// The module calls these, and the linker would leave them out of a program that has no other use for them.
[[gnu::used]] constexpr std::tuple kNeededByModule{&normalizedUrl, &urlProtocolForRequest, &Alert::addButton};

WebEngine* loadEngine()
{
    const QString path = QDir::cleanPath(resourceFolder() + "/../../lib/lumora/web_engine.so");
    void* module = dlopen(QFile::encodeName(path), RTLD_NOW | RTLD_GLOBAL);
    void* entry = module ? dlsym(module, "lumoraWebEngine") : nullptr;
    LUMORA_ASSERT(entry, "The installation is incomplete: %s", dlerror());
    return reinterpret_cast<WebEngine* (*)()>(entry)();
}

} // namespace

WebEngine& engine()
{
    static WebEngine* const loaded = loadEngine();
    return *loaded;
}

QString& localContentFolder()
{
    static auto* folder = new QString;
    return *folder;
}

} // namespace lumora::web
