// What web content asks of the app: to carry out a URL command, or to open more content over it. Main thread only.
#pragma once

#include "screens/webcontent/referer_info.h"

namespace lumora {

class WebContentPresenter {
public:
    virtual ~WebContentPresenter() = default;

    // The app sets it at launch. Without one, requests are dropped.
    static std::shared_ptr<WebContentPresenter> shared();
    static void setShared(std::shared_ptr<WebContentPresenter>);

    // Answers whether a command took the address.
    virtual bool routeURL(const QString& url) = 0;

    // Titles may be empty, and the referer null.
    virtual void showBrowserWithURL(const QString& url, const QString& title) = 0;
    virtual void showBrowserWithHTMLString(const QString& html, const QString& baseURL, const QString& title) = 0;
    virtual void showGameWithURL(const QString& url, const QString& title, RefererInfoPtr) = 0;
};

} // namespace lumora
