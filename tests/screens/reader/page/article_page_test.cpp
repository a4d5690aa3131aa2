// An article page with its real web view and the newsstand's renderer.
#include "screens/reader/page/article_page.h"

#include "fixtures/newsstand_fixture.h"
#include "platform/ui/controls/button.h"
#include "screens/reader/page/article_renderer_view_controller.h"
#include "support/desktop/desktop_driver.h"
#include "support/log_capture.h"
#include "support/web/page_driver.h"
#include "ui/components/states/load_fail_and_content_view.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;
using Fault = NewsstandFault::Kind;

// A test loads the configuration, calls showPage() to put the page in a window, and then calls
// setUpFor() once for each article the page should turn to. Nothing is fetched by hand: the tests
// steer the fake newsstand with faults and watch the page's own signals.
class ArticlePageTest : public testing::Test, public NewsstandFixture {
protected:
    void showPage()
    {
        page = make<QELArticlePage>(Size{1024, 768}, PageFolding::Flat);
        window = showInWindow(page);
    }

    void setUpFor(int index, LoadAllowance allowance = LoadAllowance::Render)
    {
        page->setupWithArticle({.articleId = articles[index].id,
                                   .issueId = issueId,
                                   .publicationId = sample::daily,
                                   .title = articles[index].title,
                                   .formatName = deviceArticleFormat()},
            {});
        // The article is set first and the allowance raised afterwards, as a separate step. With
        // LoadAllowance::Nothing the page therefore knows its article but must not have asked the
        // newsstand for it.
        page->bumpLoadAllowance(allowance);
    }

    PageDriver content() { return {ui, *page->integrationController()->webView()}; }
    ContentState state() const { return page->loadFailAndContentView()->contentState(); }

    // The article's heading, once it has faded in.
    QString shownHeading()
    {
        // EXPECT is used because ASSERT cannot return from a function that yields a value. The
        // heading may carry soft hyphens that the plain title lacks, so they are removed before
        // the two are compared.
        EXPECT_TRUE(ui.waitFor([&] { return page->displayingContent.get(); }));
        return content().textOf("h1").remove(QChar::SoftHyphen);
    }

    const LogCapture log;
    DesktopDriver ui;
    // Members are initialised in the order of their declaration, so issueId must stay above
    // articles, which is looked up with it. The newsstand belongs to a base class and exists
    // before both.
    const QString issueId = newsstand.latestIssueId();
    const QList<NewsstandArticle> articles = newsstand.articles(issueId);
    std::shared_ptr<QELArticlePage> page;
    WindowPtr window;
};

TEST_F(ArticlePageTest, DoesNoMoreThanItsAllowanceAndDropsAnswersForEarlierContent)
{
    loadConfigurationAndBundles();
    showPage();
    // The answer for article 0 is held back until the page has moved on to article 1, so that it
    // arrives late.
    newsstand.addFault({.pattern = "/articles/" + articles[0].id, .kind = Fault::Hold});
    setUpFor(2, LoadAllowance::Nothing);
    setUpFor(0);
    // A count of one means that article 2, which was set up with no allowance, sent no request;
    // the one that arrived is for article 0.
    ASSERT_TRUE(ui.waitFor([&] { return newsstand.requestCount("/articles/") == 1; }));

    setUpFor(1, LoadAllowance::Near);
    newsstand.clearFaults();
    ASSERT_TRUE(ui.waitFor([&] { return page->loadedContent.get(); }));
    ASSERT_TRUE(ui.waitFor([&] { return page->integrationController()->integrationLoaded.get(); }));
    // Near loads both the content and the renderer but stops short of rendering, so the web view
    // has no heading yet although the title is already on the page.
    EXPECT_EQ(content().evaluate("document.querySelectorAll('h1').length"), 0);
    EXPECT_TRUE(ui.findText(articles[1].title));

    page->bumpLoadAllowance(LoadAllowance::Render);
    EXPECT_EQ(shownHeading(), articles[1].title);
    // Setting up the article that is already shown must leave it on screen. The total stays at two
    // requests, one for article 0 and one for article 1.
    setUpFor(1);
    EXPECT_TRUE(page->displayingContent.get());
    EXPECT_EQ(newsstand.requestCount("/articles/"), 2);
}

TEST_F(ArticlePageTest, ContentThatIsFadingInCountsForNothingOnceThePageIsReused)
{
    loadConfigurationAndBundles();
    showPage();
    setUpFor(0);
    ASSERT_TRUE(ui.waitFor([&] { return state() == ContentState::Content; }));
    setUpFor(1, LoadAllowance::Nothing);
    // Twice the length of the fade lets anything scheduled for its end run, so a late completion
    // from article 0 would be noticed here.
    ui.wait(2 * kStateFadeDuration);
    EXPECT_FALSE(page->displayingContent.get());
    EXPECT_EQ(state(), ContentState::Loading);
}

TEST_F(ArticlePageTest, ACorrectedArticleReplacesItsStoredCopy)
{
    loadConfigurationAndBundles();
    showPage();
    setUpFor(0);
    EXPECT_EQ(shownHeading(), articles[0].title);
    // Moving to another article makes the next setUpFor(0) a real change; repeating the article
    // that is shown would leave the page as it is.
    setUpFor(1, LoadAllowance::Nothing);

    newsstand.reviseArticle(articles[0].id, "Rettet");
    // With all article requests held, the old heading that appears next can come from the stored
    // copy alone. The correction gets through once the faults are cleared.
    newsstand.addFault({.pattern = "/articles/", .kind = Fault::Hold});
    setUpFor(0);
    EXPECT_EQ(shownHeading(), articles[0].title);
    newsstand.clearFaults();
    // Just the first syllable is compared, because a soft hyphen may follow it and this script
    // does not remove those.
    EXPECT_TRUE(content().waitFor("document.querySelector('h1').textContent.startsWith('Ret')"));
}

TEST_F(ArticlePageTest, AFailedFetchCanBeTriedAgain)
{
    loadConfigurationAndBundles();
    showPage();
    // The fault applies once, so the first fetch fails and the retry gets through.
    newsstand.addFault({.pattern = "/articles/", .times = 1});
    setUpFor(0);
    EXPECT_TRUE(page->waitingForContent.get());
    ASSERT_TRUE(ui.waitFor([&] { return state() == ContentState::Failed; }));
    EXPECT_FALSE(page->waitingForContent.get()) << "The reader's other pages wait for this one";
    const auto failView = page->loadFailAndContentView()->failView();
    EXPECT_EQ(failView->title(), articles[0].title);
    EXPECT_TRUE(failView->text().endsWith(".\nSjekk forbindelsen, eller prøv igjen senere."));

    ui.tap(*failView->reloadContentButton());
    EXPECT_TRUE(page->waitingForContent.get());
    EXPECT_EQ(shownHeading(), articles[0].title);
    ASSERT_TRUE(ui.waitFor([&] { return state() == ContentState::Content; }));
    EXPECT_FALSE(page->waitingForContent.get());
}

TEST_F(ArticlePageTest, OpenedBeforeTheRendererIsUnzippedItComesUpByItself)
{
    newsstand.addFault({.pattern = "/bundles/", .kind = Fault::Hold});
    loadConfiguration();
    showPage();
    setUpFor(0);
    // The generous limit belongs to the test. The page should report the failure while the bundle
    // is still held, and nothing is tapped afterwards: releasing the bundle has to be enough.
    ASSERT_TRUE(ui.waitFor([&] { return state() == ContentState::Failed; }, 30)) << "It must not wait for the time-out";
    newsstand.clearFaults();
    EXPECT_EQ(shownHeading(), articles[0].title);
}

// A bundle that stands in for the renderer, records what it is told, and says it is ready only when the test does.
TEST_F(ArticlePageTest, ABundleThatIsAskedToRenderBeforeItIsReadyFirstHearsTheStateAndTheNetwork)
{
    // The page stores the name of each event triggered on it in heard, and sends nothing of its
    // own accord.
    const QString url = newsstand.serve("/waiting.html",
        "<script>heard = []; app = { event: { trigger: (name) => heard.push(name) } }</script>", "text/html");
    const auto renderer = make<QELArticleRendererViewController>(url);
    window = showInWindow(renderer);
    const PageDriver bundle(ui, *renderer->webView());
    ASSERT_TRUE(bundle.waitFor("window.heard"));

    renderer->renderPageJSON("{}", "", [](const std::optional<Error>&) {});
    // Without this pause the zero below would prove nothing, since a render sent too early might
    // still be on its way.
    ui.wait(0.2);
    EXPECT_EQ(bundle.evaluate("heard.length"), 0);
    // The page reports by navigating to an event address whose percent-encoded part reads
    // ["integrationLoaded"].
    bundle.evaluate("location.href = 'event://%5B%22integrationLoaded%22%5D'");
    ASSERT_TRUE(bundle.waitFor("heard.length >= 3"));
    // A surplus event would arrive during this wait and spoil the exact list below.
    ui.wait(0.2);
    EXPECT_EQ(bundle.evaluate("heard.join()").toString(), "applicationState,networkReachability,renderPage");
}

// The bundle is made deaf, so that the test can answer in its place, on a clock that stands still in between.
TEST_F(ArticlePageTest, TheRendererEndsEachRequestOnce)
{
    // The value must be set before the configuration is loaded. The steps of 4.9 and 0.2 seconds
    // further down fall on either side of these five seconds.
    newsstand.setConfigurationValue("renderPageTimeoutInterval", 5);
    loadConfigurationAndBundles();
    showPage();
    QELArticleRendererViewController& renderer = *page->integrationController();
    QELBridgedWebView& webView = *renderer.webView();
    ASSERT_TRUE(ui.waitFor([&] { return renderer.integrationLoaded.get(); }));
    webView.evaluate(
        "requests = []; app.event.trigger = (name, request) => name == 'renderPage' && requests.push(request)");

    ManualClock clock;
    std::vector<int> ends;
    // An end without an error is recorded as -1. The title holds a quote and a closing script tag,
    // and the address ends in an apostrophe, so both arguments have to survive being passed into a
    // script.
    const auto request = [&] {
        renderer.renderPageJSON(R"({"title": "\"</script>"})", "https://avis.example/'",
            [&](const std::optional<Error>& error) { ends.push_back(error ? error->code : -1); });
    };
    // The argument is a script expression that gives an event name, either read from a stored
    // request or quoted directly. The extra 'sent' event follows it, so once that is heard the
    // answer has been handled too. The subscription has to come before the script runs.
    const auto answer = [&](const QString& eventName) {
        bool wasHeard = false;
        webView.finiteOneTimeSignalForEvent("sent") | subscribeDetached([&] { wasHeard = true; });
        webView.evaluate(QString("app.send(%1); app.send('sent')").arg(eventName));
        ASSERT_TRUE(waitUntil([&] { return wasHeard; }));
    };
    // Moves the clock, then hands over the ends gathered so far and empties the list, so that each
    // check sees new ones alone.
    const auto endsAfter = [&](double seconds) {
        clock.advance(seconds);
        return std::exchange(ends, {});
    };

    request();
    answer("requests[0].onReadyForDisplay");
    EXPECT_THAT(endsAfter(0.09), ElementsAre());
    EXPECT_THAT(endsAfter(0.02), ElementsAre(-1));

    request();
    answer("requests[1].onRenderCompleted");
    EXPECT_THAT(endsAfter(0.59), ElementsAre());
    EXPECT_THAT(endsAfter(0.02), ElementsAre(-1));

    // The second request replaces the first, which ends as superseded. The answer then sent
    // belongs to the replaced one, requests[2], and must not end its successor, which runs into
    // the time-out after 4.9 + 0.2 = 5.1 seconds.
    request();
    request();
    answer("requests[2].onReadyForDisplay");
    EXPECT_THAT(endsAfter(4.9), ElementsAre(int(IntegrationError::Superseded)));
    EXPECT_THAT(endsAfter(0.2), ElementsAre(int(IntegrationError::TimedOut)));

    request();
    // This event names no request and ends the current one immediately. Ten more seconds go well
    // past the time-out, which must not report a second end.
    answer("'error'");
    EXPECT_THAT(endsAfter(0), ElementsAre(int(IntegrationError::NeedsReload)));
    EXPECT_THAT(endsAfter(10), ElementsAre());
}

} // namespace
} // namespace lumora
