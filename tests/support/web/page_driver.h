// Looks into the page of a web view, and finds its elements on the screen. For test folders that say WEB.
//
//     const PageDriver page(ui, *webView);
//     ASSERT_TRUE(page.waitFor("document.querySelector('h1')"));
//     page.tap("a.link");
#pragma once

#include "platform/web/web_view.h"
#include "support/ui/ui_driver.h"

namespace lumora {

class PageDriver final {
public:
    PageDriver(UiDriver& ui, WebView& webView)
        : m_ui(ui)
        , m_webView(webView)
    {
    }

    // Waits for the script's value. Null if it throws.
    QJsonValue evaluate(const QString& script) const;
    // Lets time pass until the expression is truthy.
    [[nodiscard]] bool waitFor(const QString& expression) const;

    // These are about the first element that matches the CSS selector.
    QString textOf(const QString& selector) const;
    // In the screen's points, through whatever transforms the web view is under.
    Point centerOf(const QString& selector) const;
    // Waits until the element is there and has been drawn.
    void tap(const QString& selector) const;

private:
    UiDriver& m_ui;
    WebView& m_webView;
};

} // namespace lumora
