// The events that most pages may send, and the request headers that tell a page where it runs.
#pragma once

#include "screens/webcontent/referer_info.h"

#include <functional>

namespace lumora {

class QELBridgedWebView;
struct UrlRequest;

struct QELBridgedWebViewHelper {
    static void addErrorLoggingForWebview(QELBridgedWebView&);
    static void addConsoleLoggingForWebView(QELBridgedWebView&);
    static void addCallbackForDeviceInfoForWebView(QELBridgedWebView&);
    // `referer` is asked anew for each request.
    static void addCallbackForRefererInfo(std::function<RefererInfoPtr()> referer, QELBridgedWebView&);

    static void addDeviceInfoToRequest(UrlRequest&);
    static void addRefererInfo(const QELRefererInfo&, UrlRequest&);
};

} // namespace lumora
