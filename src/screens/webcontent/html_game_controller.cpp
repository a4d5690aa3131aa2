/*
 * Opens a web game from an address or from HTML text and connects it to the bridge. For an
 * address, the first request already carries device and referer info. In both cases the page can
 * also ask for them through handlers that are added before the first load, so its earliest
 * messages find them in place.
 */
#include "screens/webcontent/html_game_controller.h"

#include "screens/webcontent/bridge/bridged_web_view_helper.h"
#include "screens/webcontent/bridge/game_encrypted_file_persistence.h"

namespace lumora {

namespace {

RefererInfoPtr orOther(RefererInfoPtr referer) { return referer ? referer : QELRefererInfo::other(); }

UrlRequest firstRequest(const QString& url, const QELRefererInfo& referer)
{
    UrlRequest request{url};
    QELBridgedWebViewHelper::addDeviceInfoToRequest(request);
    QELBridgedWebViewHelper::addRefererInfo(referer, request);
    return request;
}

} // namespace

// The base class is built before m_referer is set, so the fallback is applied twice: once for the
// request and once for the field.
QELHTMLGameController::QELHTMLGameController(const QString& url, RefererInfoPtr referer)
    : WebPageScreen(firstRequest(url, *orOther(referer)))
    , m_referer(orOther(referer))
{
}

QELHTMLGameController::QELHTMLGameController(const QString& html, const QString& baseURL)
    : WebPageScreen(html, baseURL)
    , m_referer(QELRefererInfo::other())
{
}

void QELHTMLGameController::prepareForFirstLoad()
{
    topBar()->setRightItem(nullptr);
    QELGameEncryptedFilePersistence::setupStorageForWebView(*webView());
    QELBridgedWebViewHelper::addErrorLoggingForWebview(*webView());
    QELBridgedWebViewHelper::addConsoleLoggingForWebView(*webView());
    QELBridgedWebViewHelper::addCallbackForDeviceInfoForWebView(*webView());
    // The handler holds the referer itself and not the controller, so it does not depend on how
    // long the controller lives.
    QELBridgedWebViewHelper::addCallbackForRefererInfo([referer = m_referer] { return referer; }, *webView());
}

} // namespace lumora
