// What the in-app browser and the game container have in common: a routed web view under a top bar that names the
// page, and a failed view that reloads it.
#pragma once

#include "screens/webcontent/bridge/bridged_web_view.h"
#include "screens/webcontent/web_view_router.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class Label;
class QELLoadFailAndContentView;

class WebPageScreen : public QELViewController, public WebViewDelegate {
public:
    const QELWebViewRouter& router() const { return m_router; }
    // These are null until the view is loaded.
    const std::shared_ptr<QELBridgedWebView>& webView() const { return m_webView; }
    const std::shared_ptr<QELLoadFailAndContentView>& loadFailAndContentView() const { return m_states; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

    // Leaves the top bar's centre to the title block.
    void setTitle(const QString&) override;
    void reloadWebView();

    bool webViewShouldStartLoad(WebView&, const UrlRequest&, NavigationType) override;
    void webViewDidStartLoad(WebView&) override;
    void webViewDidFinishLoad(WebView&) override;
    void webViewDidFailLoad(WebView&, const Error&) override;

protected:
    explicit WebPageScreen(const UrlRequest&);
    WebPageScreen(const QString& html, const QString& baseURL);

    void setup() override;
    void viewDidLoad() override;
    void gainedMainFocus() override;

    // Adds the screen's own controls and events, just before the first load.
    virtual void prepareForFirstLoad() = 0;
    // The count of loads or the page's title, address or history has changed. Overrides call this.
    virtual void numberOfUnfinishedRequestsChanged() { updateTitleLabel(); }

    QELWebViewRouter& mutableRouter() { return m_router; }
    const ViewPtr& topNavigationView() const { return m_topNavigationView; }
    void sharePageFrom(View& anchor);

private:
    void makeContent();
    void makeTitleBlock();
    void updateTitleLabel();

    QELWebViewRouter m_router;
    std::function<void(WebView&)> m_firstLoadOnceViewIsReady;
    std::shared_ptr<QELBridgedWebView> m_webView;
    std::shared_ptr<QELLoadFailAndContentView> m_states;
    ViewPtr m_topNavigationView;
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace lumora
