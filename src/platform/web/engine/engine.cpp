/*
 * Starts the web engine when its profile is first asked for, and steers the requests that pages
 * make. profile() runs startEngine() once; from then on the Interceptor blocks local files outside
 * the content folder, adds waiting headers to main frame requests, and redirects GET requests to
 * stored content where there is some. sendHeadersWithNextRequest() fills the list of waiting
 * headers, and the Interceptor takes an entry out when its URL comes by.
 */
#include "platform/web/engine/engine.h"

#include "platform/base/never_destroyed.h"
#include "platform/web/engine/engine_page.h"
#include "platform/web/engine/stored_content.h"
#include "platform/web/private/web_engine.h"

#include <QDir>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <qtwebenginecoreglobal.h>

#include <list>
#include <unistd.h>

namespace lumora::web {

namespace {

struct RequestRules {
    std::list<std::shared_ptr<UrlRequest>> firstRequests;
};

RequestRules& rules() { return neverDestroyed<RequestRules>(); }

bool hasStarted = false;

class Interceptor final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& request) override
    {
        const QUrl url = request.requestUrl();
        if (url.isLocalFile() && !isAllowedFile(url))
            return request.block(true);
        if (request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            addFirstRequestHeaders(request);
        if (request.requestMethod() != "GET")
            return;
        if (const std::optional<QUrl> stored = storedContentUrl(url))
            request.redirect(*stored);
    }

private:
    static void addFirstRequestHeaders(QWebEngineUrlRequestInfo& request)
    {
        // Both sides of the comparison have gone through normalizedUrl(), so different spellings
        // of an address can still match.
        const QString url = normalizedUrl(request.requestUrl().toString(QUrl::FullyEncoded));
        auto& waiting = rules().firstRequests;
        const auto first = std::find_if(
            waiting.begin(), waiting.end(), [&](const auto& candidate) { return candidate->url == url; });
        if (first == waiting.end())
            return;
        for (const auto& [name, value] : (*first)->headers.asKeyValueRange())
            request.setHttpHeader(name.toUtf8(), value.toUtf8());
        // The headers go out once. If two entries wait for the same URL, the first request takes
        // the older one and the second request the other.
        waiting.erase(first);
    }
};

// The flags that the user has set come last, and so win.
void chooseEngineFlags()
{
    // A page without text or pictures would otherwise be deaf for its first half second.
    QByteArray flags = "--log-level=3 --allow-pre-commit-input ";
    // The engine refuses to start its sandbox for root.
    if (geteuid() == 0)
        flags += "--no-sandbox ";
    // The engine reads this variable as it starts, so it must be set before the profile is made.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

// As it starts, the engine lists its settings and finds fault with its own QML types.
void silenceStartUpMessages()
{
    // A message handler is a plain function and can capture nothing, so the previous handler is
    // kept in a static.
    static const QtMessageHandler next
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
              const bool isListing = type == QtInfoMsg && qstrcmp(context.category, "qt.webenginecontext") == 0;
              if (!isListing && !(text.startsWith("QWebEngine") && text.contains("is neither a QObject")))
                  next(type, context, text);
          });
}

QString userAgent()
{
    return QString("Mozilla/5.0 (X11; Linux) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/%1 Safari/537.36")
        .arg(qWebEngineChromiumVersion());
}

QQuickWebEngineProfile* startEngine()
{
    // The order matters: the message filter, the flags and the URL schemes have to be in place
    // before the first profile brings the engine up.
    silenceStartUpMessages();
    chooseEngineFlags();
    registerStoredContentSchemes();
    auto* profile = new QQuickWebEngineProfile;
    profile->setHttpUserAgent(userAgent());
    profile->setHttpAcceptLanguage("nb,no,en");
    profile->setUrlRequestInterceptor(&neverDestroyed<Interceptor>());
    serveStoredContent(*profile);
    hasStarted = true;
    return profile;
}

class Engine final : public WebEngine {
public:
    QString userAgent() const override { return web::userAgent(); }
    void start() override { profile(); }
    // Reads a flag of its own, because a call of profile() would start the engine.
    bool isStarted() const override { return hasStarted; }
    std::unique_ptr<WebPage> makePage(Object& owner, WebPageClient& client) override
    {
        return std::make_unique<EnginePage>(owner, client);
    }
};

} // namespace

extern "C" WebEngine* lumoraWebEngine() { return &neverDestroyed<Engine>(); }

QQuickWebEngineProfile& profile()
{
    // The static runs startEngine() on the first call only, and the profile is kept until the
    // process ends.
    static QQuickWebEngineProfile* const shared = startEngine();
    return *shared;
}

bool isAllowedFile(const QUrl& url)
{
    const QString& folder = localContentFolder();
    // cleanPath() resolves ".." before the comparison, and the added slash keeps out neighbours
    // with a longer name. For the folder /a/web, /a/web/x.js passes, but /a/web2/x.js and
    // /a/web/../x.js do not. Without a folder no file is allowed.
    return !folder.isEmpty() && QDir::cleanPath(url.toLocalFile()).startsWith(folder + '/');
}

Disposable sendHeadersWithNextRequest(const UrlRequest& request)
{
    if (request.headers.isEmpty())
        return {};
    auto waiting = std::make_shared<UrlRequest>(request);
    waiting->url = normalizedUrl(request.url);
    rules().firstRequests.push_back(waiting);
    // Disposing this withdraws headers that have not been sent. Entries are compared by pointer,
    // so another one for the same URL stays, and nothing happens if the Interceptor has already
    // taken this one.
    return Disposable([waiting] { rules().firstRequests.remove(waiting); });
}

} // namespace lumora::web
