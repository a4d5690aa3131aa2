/*
 * Runs a web page under a top bar, from its first load to its failures. The constructors only
 * store the first load, because the web view does not exist until viewDidLoad builds it. From then
 * on the router decides each navigation, the load callbacks switch between the page and the failed
 * view, and changes in the page's requests or title refresh the label.
 */
#include "screens/webcontent/web_page_screen.h"

#include "core/foundation/localization.h"
#include "platform/base/assert.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/label.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/media/share_helper.h"

namespace lumora {

namespace {

constexpr const char* kLoadingTitle = "Laster...";
constexpr Rect kTitleBlockFrame{0, 0, 200, 45};

// The web view's own texts are for the log.
Error explained(Error error)
{
    // Only the two texts for the reader are replaced; the rest of the error stays as it came.
    const bool isPageLost = isWebError(error, WebError::ProcessTerminated);
    error.failureReason = QELLocalizedString(isPageLost ? "The page stopped working" : "Could not open the page");
    error.recoverySuggestion
        = QELLocalizedString(isPageLost ? "Load it again to go on." : "Check that you are online and try again.");
    return error;
}

} // namespace

// The router gets the request too, so that it can recognise the initial document and lead back to
// it.
WebPageScreen::WebPageScreen(const UrlRequest& request)
    : m_router(request)
    , m_firstLoadOnceViewIsReady([request](WebView& webView) { webView.loadRequest(request); })
{
    LUMORA_ASSERT_PARAMETER(!request.url.isEmpty());
}

// The router has no initial request here, so its routes for the initial document never match.
WebPageScreen::WebPageScreen(const QString& html, const QString& baseURL)
    : m_firstLoadOnceViewIsReady([html, baseURL](WebView& webView) { webView.loadHTMLString(html, baseURL); })
{
    LUMORA_ASSERT_PARAMETER(!html.isEmpty() && !baseURL.isEmpty());
}

void WebPageScreen::setup()
{
    QELViewController::setup();
    // The router calls this while it is still deciding on a navigation. Queueing the load lets
    // that decision be returned first. The handler must be set before the routes, since adding a
    // redirect asserts that it is there.
    m_router.redirectRequestHandler = [this](const UrlRequest& request) {
        mainQueue().async(guarded(this, [this, request] { m_webView->loadRequest(request); }));
    };
    m_router.setupRoutesForClosedBrowser();
}

void WebPageScreen::viewDidLoad()
{
    QELViewController::viewDidLoad();
    // The order matters: the title block and the subclass's controls may use the web view, and the
    // subscription must stand before the load so that its first changes are seen.
    makeContent();
    makeTitleBlock();
    prepareForFirstLoad();
    merge(m_webView->activeRequestsChangedSignal() | mapToUnit(), m_webView->pageChangedSignal())
        | subscribe(lifetime(), [this] { numberOfUnfinishedRequestsChanged(); });
    // Takes the stored function out as it runs it, so the request or HTML text it holds is
    // released after the first load.
    std::exchange(m_firstLoadOnceViewIsReady, nullptr)(*m_webView);
}

void WebPageScreen::makeContent()
{
    view()->setBackgroundColor(kStateContainerColor);
    m_states = make<QELLoadFailAndContentView>(visibleRectWithoutTopBar());
    m_states->setAutoresizing(Flexible::Size);
    view()->insertSubviewBelow(m_states, topBar().get());

    m_webView = make<QELBridgedWebView>(m_states->bounds());
    m_webView->setDelegate(weak(this));
    m_webView->setAutoresizing(Flexible::Size);
    m_webView->setOpaque(false);
    m_webView->setBackgroundColor(kStateContainerColor);
    m_states->setContentView(m_webView);
    m_states->showContentViewAnimated(true);
    // The failed view's tap takes the same way as any other reload.
    m_states->failView()->onTapToRefreshDo(guarded(this, [this] { reloadWebView(); }));
}

void WebPageScreen::makeTitleBlock()
{
    m_topNavigationView = make<View>(kTitleBlockFrame);
    m_titleLabel = m_topNavigationView->add<Label>(kTitleBlockFrame.insetBy(4, 0));
    m_titleLabel->setAutoresizing(Flexible::Width);
    m_titleLabel->setFont(QELAppearanceProxy::sharedInstance().primaryMediumFontWithSize(17));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setText(kLoadingTitle);

    const auto item = make<QELTopBarItemViewCustom>(m_topNavigationView);
    m_topNavigationView->setAutoresizing(Flexible::Size);
    topBar()->setCenterItem(item);
    // The same room is left on both sides, so that the title stands in the middle of the bar.
    topBar()->maximumFrameForCustomView.signal() | subscribe(lifetime(), [this, item = item.get()](const Rect& room) {
        // In a bar 400 wide with room from 60 to 360, the left leaves 60 and the right 40. The
        // larger, 60, is used on both sides, and the item is 280 wide.
        const float margin = std::max(room.minX(), topBar()->bounds().width - room.maxX());
        item->setFrame({margin, room.y, topBar()->bounds().width - 2 * margin, room.height});
    });
}

void WebPageScreen::setTitle(const QString& title) { ViewController::setTitle(title); }

void WebPageScreen::updateTitleLabel()
{
    // An untitled page goes by the host of its address.
    const QString name = m_webView->title().isEmpty() ? QUrl(m_webView->url()).host() : m_webView->title();
    // The label starts with the loading text, so this is for one that was emptied later, when a
    // nameless page had no title to fall back on.
    if (m_titleLabel->text().isEmpty() && m_webView->activeRequests() > 0) {
        m_titleLabel->setText(kLoadingTitle);
    } else if (!name.isEmpty()) {
        m_titleLabel->setText(name);
        // The screen's own title follows the page, and sharePageFrom uses it.
        setTitle(name);
    } else if (m_webView->activeRequests() == 0 && m_webView->loadState.get() != WebLoadState::Loading) {
        // A page without a name, or one that failed, has the title that it was opened with.
        m_titleLabel->setText(title());
    }
}

void WebPageScreen::gainedMainFocus()
{
    // Loads the view if need be, as there is no web view before that.
    view();
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(m_webView->scrollView().get());
}

void WebPageScreen::reloadWebView()
{
    // The failed view goes first, so that the reader sees the page load and not the old error.
    m_states->showContentViewAnimated(false);
    m_webView->reload();
}

void WebPageScreen::sharePageFrom(View& anchor)
{
    const QString address = m_webView->url();
    QELShareDO share = QELShareDO::shareDOWithURLString(address, title().isEmpty() ? address : title());
    share.customActivities = {openInBrowserActivity(QUrl(address))};
    QELShareHelper::displayShareModalWithShareObject(share, anchor);
}

bool WebPageScreen::webViewShouldStartLoad(WebView&, const UrlRequest& request, NavigationType type)
{
    return m_router.routeRequest(request, type);
}

// Going back from a page that failed leaves the failed view too.
void WebPageScreen::webViewDidStartLoad(WebView&)
{
    if (m_states->contentState() == ContentState::Failed)
        m_states->showContentViewAnimated(false);
}

void WebPageScreen::webViewDidFinishLoad(WebView&) { updateTitleLabel(); }

void WebPageScreen::webViewDidFailLoad(WebView&, const Error& error)
{
    updateTitleLabel();
    // A load that was cancelled or interrupted is no failure to show. The page stays in view, and
    // only the title is refreshed.
    if (isWebError(error, WebError::LoadInterrupted) || isUrlError(error, UrlError::Cancelled))
        return;
    m_states->failView()->setTitleAndTextUsingError(explained(error));
    m_states->showFailViewAnimated(true);
}

} // namespace lumora
