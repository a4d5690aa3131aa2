// The in-app browser, the game container and the paywall, used as a reader would.

#include "core/account/quor/quor_provider.h"
#include "core/account/user_service.h"
#include "platform/base/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "screens/webcontent/html_game_controller.h"
#include "screens/webcontent/paywall_controller.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/navigation/main_controller.h"
#include "web_content_fixture.h"

#include <csignal>

namespace lumora {
namespace {

// The device must be chosen before the window opens.
struct OnDevice : testing::WithParamInterface<DeviceKind> {
    OnDevice() { Device::setKind(GetParam()); }
};

// Bases are constructed in the order listed, so OnDevice sets the device kind before
// WebContentTest builds the driver that opens the window.
class BrowserTest : public OnDevice, public WebContentTest {
protected:
    // The clock stands still, since drawing the spinner as fast as possible would leave the engine little time.
    [[nodiscard]] bool waitForPage(const QString& title)
    {
        // The refresh button is absent while a page loads, so title and button together mean that
        // the load is over.
        return waitUntil([&] { return ui.findText(title) && ui.find("browser.refresh"); });
    }
    bool isEnabled(const QString& button) const { return ui.find<Button>(button)->isEnabled(); }
};

INSTANTIATE_TEST_SUITE_P(Devices, BrowserTest, testing::Values(DeviceKind::Tablet, DeviceKind::Phone));

TEST_P(BrowserTest, NamesThePageFollowsHistoryAndShares)
{
    const auto browser = make<QELClosedBrowserController>(newsstand.siteUrl());
    browser->setTitle("Given");
    QELMainController& root = QELMainController::getInstance();
    window = showInWindow(strong(&root));
    root.setRootController(browser);
    EXPECT_TRUE(ui.findText("Laster..."));
    EXPECT_FALSE(ui.find("browser.refresh"));
    EXPECT_FALSE(isEnabled("share"));

    ASSERT_TRUE(waitForPage("Om Lumora"));
    EXPECT_TRUE(ui.findText(newsstand.siteUrl().mid(qstrlen("http://"))));
    EXPECT_FALSE(isEnabled("browser.back"));

    PageDriver(ui, *browser->webView()).tap("nav a:last-child");
    // The address and the back button may change at different moments, so both are awaited before
    // going back.
    ASSERT_TRUE(
        waitUntil([&] { return browser->urlLabel()->text().endsWith("vilkar.html") && isEnabled("browser.back"); }));
    ui.tap(*ui.find("browser.back"));
    ASSERT_TRUE(waitForPage("Om Lumora"));
    EXPECT_TRUE(ui.waitFor([&] { return isEnabled("browser.forward"); }));

    ui.tap(*ui.find("share"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.findText("Åpne i nettleser"); }));
}

TEST_P(BrowserTest, AFailedLoadOrALostPageShowsTheFailedViewWhichReloads)
{
    // Without a title of its own the page is named by its host, which is what retryAfter waits
    // for.
    const QString url = newsstand.serve("/untitled.html", "<p>No title", "text/html");
    newsstand.stop();
    const auto browser = open<QELClosedBrowserController>(url);
    // Waits for the message, brings the server up and taps reload. An ASSERT in a lambda leaves
    // only the lambda, so the test goes on after a failure in here.
    const auto retryAfter = [&](const QString& message) {
        ASSERT_TRUE(waitUntil([&] { return ui.findText(message); }));
        ui.wait(0.5);
        ASSERT_TRUE(newsstand.restart());
        ui.tap(*browser->loadFailAndContentView()->failView()->reloadContentButton());
        EXPECT_TRUE(waitForPage("127.0.0.1"));
        EXPECT_FALSE(ui.findText(message));
    };
    retryAfter("Kunne ikke åpne siden");
    ASSERT_GT(browser->webView()->rendererProcessId(), 0);
    kill(pid_t(browser->webView()->rendererProcessId()), SIGKILL);
    retryAfter("Siden sluttet å virke");
}

using TextBrowserTest = WebContentTest;

TEST_F(TextBrowserTest, ShowsAndReloadsATextThatHasNoAddress)
{
    const auto browser = open<QELClosedBrowserController>("<h1>Vilkår</h1>", "about:blank");
    browser->setTitle("Given");
    QELBridgedWebView& webView = *browser->webView();
    // The second pass looks at the result of the refresh: the text itself has to be loaded again,
    // as there is no address to fetch it from.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(waitUntil([&] { return webView.loadState.get() == WebLoadState::Loaded; }));
        EXPECT_EQ(PageDriver(ui, webView).textOf("h1"), "Vilkår");
        EXPECT_EQ(browser->titleLabel()->text(), "Given");
        EXPECT_EQ(browser->urlLabel()->text(), "");
        EXPECT_FALSE(ui.find<Button>("share")->isEnabled());
        ui.tap(*ui.find("browser.refresh"));
        // If the state did not change at once, the wait in the next pass could be satisfied by the
        // previous load.
        EXPECT_EQ(webView.loadState.get(), WebLoadState::Loading);
    }
}

using GameTest = WebContentTest;

TEST_F(GameTest, IsToldWhereItRunsAndRemembersTheBestScore)
{
    auto game = open<QELHTMLGameController>(newsstand.gameUrl(), std::make_shared<QELRefererInfo>("article"));
    const PageDriver page(ui, *game->webView());
    ASSERT_TRUE(page.waitFor("document.querySelector('#choices button')"));
    // Marks the button with the right answer so that it can be tapped by selector. choices works
    // as a bare name because browsers expose elements by their id.
    page.evaluate("[...choices.children].find((button) => button.textContent === 'båt').id = 'right'");
    page.tap("#right");
    ASSERT_TRUE(page.waitFor("document.getElementById('best').textContent === '1'"));
    EXPECT_FALSE(game->topBar()->rightItem());
    const auto headers = newsstand.requests("^/game/").first().headers;
    EXPECT_EQ(headers["qel-referer-info"], R"({  "referer" : "article"})");
    EXPECT_TRUE(headers["qel-device-info"].startsWith(R"({  "appId" : ")"));

    // Nothing is tapped in this second game, so the 1 can only come from what the first one
    // stored. It also runs without any referer.
    game = open<QELHTMLGameController>(newsstand.gameUrl(), RefererInfoPtr());
    EXPECT_TRUE(PageDriver(ui, *game->webView()).waitFor("document.getElementById('best').textContent === '1'"));
}

// Puts a paywall over a plain red article and logs in against the newsstand, so that what is
// covered can be read off the pixels and access off the user service.
class PaywallTest : public WebContentTest {
protected:
    PaywallTest()
    {
        const auto provider = make<QELQUORProvider>(newsstand.configuration()["plugins"].toObject()["quor"].toObject());
        QELUserService::instance().setUpWithAuthenticators({provider}, {provider});
        article->setBackgroundColor(Color{1, 0, 0, 1});
        article->addSubview(paywall->view());
        window = showInWindow(article);
    }

    void show()
    {
        paywall->showPaywallAnimated(true, 0);
        ASSERT_TRUE(ui.waitFor([&] { return paywall->isPaywallShown(); }));
        ui.wait(0.5);
    }

    static bool mayRead() { return QELUserService::instance().hasUserAccess({{"quor", {sample::product}}}); }

    const ViewPtr article = make<View>(Rect::ofSize(Device::screenSize()));
    const std::shared_ptr<QELPaywallController> paywall
        = make<QELPaywallController>(QELStorageFileHelper::pathForPaywallIndexFile().toUrlText());
};

TEST_F(PaywallTest, FailsOneLoginLogsInAndLogsOut)
{
    const LogCapture log;
    const PageDriver page(ui, *paywall->webView());
    show();
    page.tap("#terms");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(presenter->requests.first(), "browser " + newsstand.url("/site/vilkar.html") + " | Brukervilkår");

    page.tap("#username");
    ASSERT_TRUE(waitUntil([&] { return paywall->paywallIsReceivingUserInput(); }));
    ui.type(sample::subscriber);
    page.tap("#password");
    // Typing goes to whatever has the focus, so wait until the tap has moved it away from the user
    // name.
    ASSERT_TRUE(page.waitFor("document.activeElement.id === 'password'"));
    ui.type("feil");
    page.tap("#submit");
    ASSERT_TRUE(page.waitFor("message.textContent === 'Feil brukernavn eller passord'"));
    EXPECT_FALSE(mayRead());

    // No tap precedes this, so after the refusal the password field must still have the focus,
    // with the old text cleared or selected.
    ui.type(sample::subscriberPassword);
    ui.pressKey(Qt::Key_Return, {}, "\r");
    ASSERT_TRUE(page.waitFor("!account.hidden"));
    EXPECT_TRUE(mayRead());
    EXPECT_FALSE(paywall->paywallIsReceivingUserInput());
    EXPECT_TRUE(page.textOf("#name").startsWith("Kari"));

    page.tap("#logout");
    EXPECT_TRUE(page.waitFor("account.hidden"));
    EXPECT_TRUE(ui.waitFor([] { return !mayRead(); }));
    EXPECT_FALSE(log.contains(sample::subscriberPassword));
}

TEST_F(PaywallTest, TheLatestWishWinsAndACrashDoesNotUncoverTheArticle)
{
    const Point lowerCorner{20, 750};
    const auto isCovered = [&] { return ui.colorAt(lowerCorner) != Qt::red; };
    // The show is asked for first and with the longer time, 1.5 against 0.1. After 2 seconds both
    // have passed, and the hide that came last must have held.
    paywall->showPaywallAnimated(true, 1.5);
    paywall->hidePaywallAnimated(true, 0.1);
    ASSERT_TRUE(waitUntil([&] { return paywall->integrationLoaded.get(); }));
    ui.wait(2);
    // The hit test shows that touches reach the article too, which the colour alone would not.
    EXPECT_EQ(article->hitTest(lowerCorner), article.get());

    paywall->hidePaywallAnimated(true, 0.3);
    show();
    EXPECT_TRUE(ui.waitFor(isCovered));
    // The paywall covers the lower part only; near the top the article stays visible.
    EXPECT_EQ(ui.colorAt({20, 40}), Qt::red);

    const qint64 process = paywall->webView()->rendererProcessId();
    ASSERT_GT(process, 0);
    kill(pid_t(process), SIGKILL);
    // integrationLoaded may still be true from before the crash, so the new process id is needed
    // to know that the page came back.
    ASSERT_TRUE(ui.waitFor(
        [&] { return paywall->webView()->rendererProcessId() != process && paywall->integrationLoaded.get(); }));
    EXPECT_TRUE(ui.waitFor(isCovered));

    paywall->hidePaywallAnimated(true, 0.1);
    ui.wait(1);
    EXPECT_EQ(article->hitTest(lowerCorner), article.get());
}

} // namespace
} // namespace lumora
