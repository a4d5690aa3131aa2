/*
 * Joins a page of the web engine to the view tree and to a delegate. setup() makes Parts, which
 * holds the page, the view that shows it and its scroll views; loads, history and scripts go down
 * through Parts to the page. What the page asks or reports comes back to Parts as its client, and
 * from there to the web view's virtual methods, which ask or tell the delegate. The methods that
 * reach through m_parts need setup() to have run; fitPage() alone checks for it.
 */
#include "platform/web/web_view.h"

#include "platform/base/frame_clock.h"
#include "platform/base/queue.h"
#include "platform/host/item_layer.h"
#include "platform/web/private/page_scroll_views.h"
#include "platform/web/private/page_view.h"
#include "platform/web/private/web_engine.h"
#include "platform/web/private/web_page.h"

#include <QStringDecoder>

namespace lumora {

bool isWebError(const Error& error, WebError code) { return error.is(kWebErrorDomain, int(code)); }

// The page, its view and its scroll views, tied to one another and to the web view.
class WebView::Parts final : public WebPageClient {
public:
    // Members are built in the order they are declared: the view needs the page's layer, and the
    // scroll views need both. The page gets this client before the rest exists, so it must not
    // call back from within makePage(); m_owner, declared last, is not bound by then.
    explicit Parts(WebView& owner)
        : page(web::engine().makePage(owner, *this))
        , pageView(make<PageView>(page->layer()))
        , scrollViews(*page, pageView)
        , m_owner(owner)
    {
        // Both callbacks use this object, which the web view owns, so they are guarded by the web
        // view.
        pageView->keepsTouchesAt = guarded(&owner, [this](Point at) { return scrollViews.pageKeepsTouchesAt(at); });
        pageView->onResignKeyboard = guarded(&owner, [this] { page->callAgent("endEditing()"); });
    }

    const std::unique_ptr<WebPage> page;
    const std::shared_ptr<PageView> pageView;
    PageScrollViews scrollViews;

private:
    bool pageIsOpaque() const override { return m_owner.isOpaque(); }

    bool pageShouldLoad(const UrlRequest& request, NavigationType type) override
    {
        return m_owner.shouldStartLoad(request, type);
    }

    void pageDidStartLoad() override { m_owner.didStartLoad(); }

    void pageDidEndLoad(const Result<>& result) override
    {
        // Splits the one result into the delegate's two reports.
        if (result)
            m_owner.didFinishLoad();
        else
            m_owner.didFailLoad(result.error());
    }

    void pageDidReport(const QString& kind, const QJsonObject& details) override
    {
        // A focused field counts as editing only while the view is first responder, so a page that
        // focuses a field by itself does not announce the keyboard. A report without "isEditing"
        // reads as false and ends editing.
        if (kind == "editing" || kind == "document")
            pageView->setEditing(details["isEditing"].toBool() && pageView->isFirstResponder());
        // The scroll views get every kind of report, those handled above included.
        scrollViews.pageDidReport(kind, details);
    }

    WebView& m_owner;
};

WebView::WebView(const Rect& frame)
    : View(frame)
{
}

// Defined here because the unique_ptr can delete Parts only where that class is complete.
WebView::~WebView() = default;

void WebView::setup()
{
    View::setup();
    m_parts = std::make_unique<Parts>(*this);
    setOpaque(true);
    setBackgroundColor(Color::white());
    addSubview(scrollView());
    fitPage();
}

void WebView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    fitPage();
}

void WebView::setBounds(const Rect& bounds)
{
    View::setBounds(bounds);
    fitPage();
}

void WebView::fitPage()
{
    // The frame can be set before setup() has made the parts, and scrollView() would then go
    // through a null pointer, so m_parts is tested first. An unchanged size stops here too, and
    // the scroll views hear of real changes only.
    if (!m_parts || scrollView()->frame() == bounds())
        return;
    scrollView()->setFrame(bounds());
    m_parts->scrollViews.viewDidResize();
}

// One folder serves all web views, and a later call replaces it. Setting it does not load the
// engine's module.
void WebView::setLocalContentFolder(const QString& path) { web::localContentFolder() = QDir::cleanPath(path); }

QString WebView::userAgent() { return web::engine().userAgent(); }

Disposable WebView::startEngineWhenIdle()
{
    constexpr double kLookEvery = 0.25;
    const Disposable waiting;
    // No frame count is -1, so the first look never passes for idle. With looks at counts 7, 9 and
    // 9, the third one starts the engine, 0.75 seconds in, if the frame clock is not running.
    auto framesSeen = std::make_shared<int>(-1);
    // Idle is two looks in a row with no frame in between and none coming.
    waiting.add(mainQueue().every(kLookEvery, [waiting, framesSeen] {
        const int frames = frameClockFrameCount();
        if (std::exchange(*framesSeen, frames) != frames || isFrameClockRunning())
            return;
        // Ends the timer before the slow start, so that there is no further look.
        waiting.dispose();
        web::engine().start();
    }));
    return waiting;
}

bool WebView::isEngineStarted() { return web::engine().isStarted(); }

void WebView::loadRequest(const UrlRequest& request)
{
    // The hook runs before the page hears of the load, here as in the other load methods.
    willLoad();
    m_parts->page->load(request);
}

void WebView::loadHTMLString(const QString& html, const QString& baseURL)
{
    willLoad();
    m_parts->page->loadHtml(html, baseURL);
}

void WebView::loadData(const QByteArray& data, const QString& mimeType, const QString& encoding, const QString& baseURL)
{
    // Other types become a data address, such as "data:image/png;charset=utf-8;base64,…", and
    // baseURL goes unused. Either way another load method takes over, so willLoad() runs once.
    if (mimeType != "text/html")
        return loadRequest({QString("data:%1;charset=%2;base64,%3").arg(mimeType, encoding, data.toBase64())});
    QStringDecoder decoder(encoding.toLatin1().constData());
    // An encoding name that Qt does not know falls back to UTF-8.
    loadHTMLString(decoder.isValid() ? decoder(data) : QString::fromUtf8(data), baseURL);
}

void WebView::reload()
{
    willLoad();
    m_parts->page->reload();
}

bool WebView::isLoading() const { return m_parts->page->isLoading(); }

QString WebView::url() const { return m_parts->page->url(); }

QString WebView::title() const { return m_parts->page->title(); }

bool WebView::canGoBack() const { return m_parts->page->engineProperty("canGoBack").toBool(); }

bool WebView::canGoForward() const { return m_parts->page->engineProperty("canGoForward").toBool(); }

// Moves in the history do not call willLoad().
void WebView::goBack() { m_parts->page->callEngine("goBack"); }

void WebView::goForward() { m_parts->page->callEngine("goForward"); }

Signal<Unit> WebView::pageChangedSignal() const { return m_parts->page->changes(); }

void WebView::evaluate(const QString& script, std::function<void(const QJsonValue&)> onResult)
{
    m_parts->page->evaluate(script, std::move(onResult));
}

void WebView::printToPdf(const QString& path, std::function<void(const Result<>&)> onDone)
{
    m_parts->page->printToPdf(path, std::move(onDone));
}

const std::shared_ptr<ScrollView>& WebView::scrollView() const { return m_parts->scrollViews.main(); }

void WebView::setScrollsToTop(bool scrollsToTop) { scrollView()->setScrollsToTop(scrollsToTop); }

void WebView::setMediaPlaybackRequiresUserAction(bool isRequired)
{
    m_parts->page->setEngineProperty("mediaNeedsUserAction", isRequired);
}

bool WebView::isEditing() const { return m_parts->pageView->isEditing(); }

void WebView::setBackgroundAndShadowVisible(bool isVisible)
{
    // Only the alpha changes, so the colour is still there when the background is shown again. The
    // opacity is what pageIsOpaque() answers to the page.
    setBackgroundColor(backgroundColor().withAlpha(isVisible ? 1 : 0));
    setOpaque(isVisible);
}

qint64 WebView::rendererProcessId() const { return m_parts->page->engineProperty("renderProcessPid").toLongLong(); }

bool WebView::shouldStartLoad(const UrlRequest& request, NavigationType type)
{
    // Locking the weak pointer keeps the delegate alive through the call. Without a delegate every
    // load goes ahead.
    const auto listener = delegate();
    return !listener || listener->webViewShouldStartLoad(*this, request, type);
}

void WebView::didStartLoad()
{
    if (const auto listener = delegate())
        listener->webViewDidStartLoad(*this);
}

void WebView::didFinishLoad()
{
    if (const auto listener = delegate())
        listener->webViewDidFinishLoad(*this);
}

void WebView::didFailLoad(const Error& error)
{
    if (const auto listener = delegate())
        listener->webViewDidFailLoad(*this, error);
}

} // namespace lumora
