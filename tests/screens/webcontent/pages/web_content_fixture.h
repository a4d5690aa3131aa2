// A real window, the newsstand with its bundles unzipped, and a record of what web content asks the app to open.
#pragma once

#include "core/storage/storage_file_helper.h"
#include "core/webservices/resources/url_interception.h"
#include "fixtures/newsstand_fixture.h"
#include "screens/webcontent/web_content_presenter.h"
#include "support/desktop/desktop_driver.h"
#include "support/log_capture.h"
#include "support/web/page_driver.h"
#include "ui/components/appearance_proxy.h"

#include <gmock/gmock.h>

namespace lumora {

// Opens nothing, but writes each request down as one line whose first word tells its kind, so a
// test can compare the whole list in order.
struct RecordingPresenter final : WebContentPresenter {
    bool routeURL(const QString& url) override
    {
        requests << "command " + url;
        return true;
    }
    void showBrowserWithURL(const QString& url, const QString& title) override
    {
        requests << "browser " + url + " | " + title;
    }
    void showBrowserWithHTMLString(const QString&, const QString&, const QString& title) override
    {
        requests << "text | " + title;
    }
    void showGameWithURL(const QString& url, const QString& title, RefererInfoPtr referer) override
    {
        // The referer is read here, so a game must be asked for with one.
        requests << "game " + url + " | " + title + " | " + referer->referer;
    }

    QStringList requests;
};

class WebContentTest : public NewsstandTest {
protected:
    // Runs before the members of a derived fixture are built, so the presenter and the address
    // handler are in place when those open a controller.
    WebContentTest()
    {
        EXPECT_TRUE(applyAppStylesheet());
        registerUrlProtocol(std::make_shared<QELURLProtocol>());
        WebContentPresenter::setShared(presenter);
    }

    template<typename Controller, typename... Arguments>
    std::shared_ptr<Controller> open(Arguments&&... arguments)
    {
        const auto controller = make<Controller>(std::forward<Arguments>(arguments)...);
        window = showInWindow(controller);
        return controller;
    }

    [[nodiscard]] bool waitForRequests(qsizetype count)
    {
        // Returns as soon as there are enough; extra requests show up only when the list is
        // compared.
        return ui.waitFor([&] { return presenter->requests.size() >= count; });
    }

    // Declared before the driver, which is built on the clock and must be destroyed before it.
    ManualClock clock;
    DesktopDriver ui{clock};
    WindowPtr window;
    const std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

} // namespace lumora
