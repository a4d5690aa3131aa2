// A web view that fills a real window, a server for its pages, and a record of what its delegate hears.
#pragma once

#include "newsstand/newsstand.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "support/desktop/desktop_driver.h"
#include "support/web/page_driver.h"

#include <gmock/gmock.h>

namespace lumora {

struct RecordingDelegate final : WebViewDelegate {
    // Refuses every address that holds "refused".
    bool webViewShouldStartLoad(WebView&, const UrlRequest& request, NavigationType type) override
    {
        questions.emplace_back(request.url, type);
        return !request.url.contains("refused");
    }
    void webViewDidStartLoad(WebView&) override { reports.append("start"); }
    void webViewDidFinishLoad(WebView&) override { reports.append("finish"); }
    void webViewDidFailLoad(WebView&, const Error& error) override { reports.append(QString::number(error.code)); }

    std::vector<std::pair<QString, NavigationType>> questions;
    QStringList reports;
};

class WebViewTest : public testing::Test {
protected:
    WebViewTest()
    {
        EXPECT_TRUE(server.start());
        webView->setDelegate(delegate);
        root->addSubview(webView);
    }

    QString serve(const QString& path, const QString& body)
    {
        return server.serve(path, ("<!DOCTYPE html><style>body { margin: 0 }</style>" + body).toUtf8(), "text/html");
    }

    [[nodiscard]] bool waitForReports(qsizetype count)
    {
        return waitUntil([&] { return delegate->reports.size() >= count; });
    }

    // Loads a page with that body, and forgets what the delegate heard of it.
    void show(const QString& body)
    {
        webView->loadRequest({serve("/page.html", body)});
        ASSERT_TRUE(waitUntil([&] { return !webView->isLoading(); }));
        ASSERT_EQ(delegate->reports.last(), "finish");
        *delegate = {};
    }

    [[nodiscard]] bool waitForColor(Point point, QColor color)
    {
        return ui.waitFor([&] { return ui.colorAt(point) == color; });
    }

    Newsstand server;
    ManualClock clock;
    DesktopDriver ui{clock};
    const ViewPtr root = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(root);
    const std::shared_ptr<WebView> webView = make<WebView>(root->bounds());
    const std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    const PageDriver page{ui, *webView};
};

} // namespace lumora
