// A view that shows a web page. Main thread only. The web engine starts with the first one, unless started before.
//
// The page is scrolled by scrollView(), which shares drags and the wheel with the scroll views around it like any
// other. Touches that no gesture takes reach the page as the mouse. Stored content is served through UrlProtocol.
#pragma once

#include "platform/net/url_request.h"
#include "platform/ui/view.h"
#include "platform/ui/web_content_markers.h"

namespace lumora {

class ScrollView;
class WebView;

// Only a tap of the reader's is LinkClicked; what scripts and frames load is Other.
enum class NavigationType { LinkClicked = 0, FormSubmitted, BackForward, Reload, Other };

// Failures to reach a page are UrlErrors. These are the web view's own.
inline constexpr const char* kWebErrorDomain = "WebErrorDomain";

enum class WebError {
    // The delegate refused the load, or it turned out to be no page.
    LoadInterrupted = 102,
    // Also reported when no load is under way: the page is gone until it is reloaded.
    ProcessTerminated = 900,
};

bool isWebError(const Error&, WebError);

// The three reports are about the main frame. A load that a call to the web view supersedes reports no end.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Asked for every frame. Addresses of the scheme "event" come in order and with their exact text.
    virtual bool webViewShouldStartLoad(WebView&, const UrlRequest&, NavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoad(WebView&, const Error&) {}
};

class WebView : public View, public WebContentHost {
public:
    explicit WebView(const Rect& frame = {});
    ~WebView() override;

    // Pages get no local file but those inside this folder.
    static void setLocalContentFolder(const QString& path);
    // What pages are told. Does not start the engine.
    static QString userAgent();
    // Starts the engine once nothing has moved on the screen for a moment, so that the first page need not wait for
    // it. Starting holds the main thread for a tenth of a second or so. Nothing starts if the result is disposed first.
    [[nodiscard]] static Disposable startEngineWhenIdle();
    static bool isEngineStarted();

    std::shared_ptr<WebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // The request's headers go with the first request only.
    void loadRequest(const UrlRequest&);
    void loadHTMLString(const QString& html, const QString& baseURL);
    void loadData(const QByteArray&, const QString& mimeType, const QString& encoding, const QString& baseURL);
    // After a failure, tries the load that failed again.
    void reload();
    bool isLoading() const;

    // Of the page that is shown. Both are empty until there is one, and the title also if the page gives none.
    QString url() const;
    QString title() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    // Sends when the address, the title or the history changes, which a page can do without a load.
    Signal<Unit> pageChangedSignal() const;

    // Scripts run in the order given. `onResult` runs later, and never if the view or the page goes first.
    void evaluate(const QString& script, std::function<void(const QJsonValue&)> onResult = {});

    // Sets the page on A4 sheets. `onDone` runs later, and never if the view goes first.
    void printToPdf(const QString& path, std::function<void(const Result<>&)> onDone);

    const std::shared_ptr<ScrollView>& scrollView() const;
    void setScrollsToTop(bool);
    // On unless set.
    void setMediaPlaybackRequiresUserAction(bool);
    // Whether a field of the page has the keyboard.
    bool isEditing() const;

    bool requestIsNotNilOrEmpty() const { return !url().isEmpty(); }
    // Pages that are loaded while the view is opaque, as it is unless set, are white where they paint nothing. Others
    // show the view's background there.
    void setBackgroundAndShadowVisible(bool);
    Image renderAsImageUsingSubviewHackWithScaleOption(float scale) { return renderToImage(scale); }

    // The process that draws the page; 0 while there is none.
    qint64 rendererProcessId() const;

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;

protected:
    void setup() override;

    // One of the four load operations has been called.
    virtual void willLoad() {}
    // These ask or tell the delegate.
    virtual bool shouldStartLoad(const UrlRequest&, NavigationType);
    virtual void didStartLoad();
    virtual void didFinishLoad();
    virtual void didFailLoad(const Error&);

private:
    class Parts;

    void fitPage();

    std::weak_ptr<WebViewDelegate> m_delegate;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumora
