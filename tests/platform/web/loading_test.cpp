// What a web view loads, and what it asks and tells its delegate on the way.

#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/net/url_protocol.h"
#include "platform/ui/controls/alert.h"
#include "web_view_fixture.h"

#include <csignal>

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST_F(WebViewTest, LoadsWithHeadersAndKeepsTitleAndHistory)
{
    // The missing title matters: after the link is followed, "First" must give way to an empty
    // title.
    const QString second = serve("/second.html", "<p>Untitled");
    const QString first = serve("/first.html", "<title>First</title><img src=dot.png><a href=second.html>On</a>");
    webView->loadRequest({.url = first, .headers = {{"x-who", "Søren"}}});
    // A load that succeeds makes two reports, start and finish, so the counts awaited in this test
    // go up in twos.
    ASSERT_TRUE(waitForReports(2));
    EXPECT_EQ(webView->title(), "First");
    EXPECT_EQ(webView->url(), first);

    webView->reload();
    ASSERT_TRUE(waitForReports(4));
    page.tap("a");
    ASSERT_TRUE(waitForReports(6));
    EXPECT_EQ(webView->title(), "");
    EXPECT_EQ(webView->url(), second);
    EXPECT_EQ(server.requestCount("first.html"), 2);
    // The reload must send the header again, while the image and the linked page must go without
    // it.
    for (const NewsstandRequest& request : server.requests())
        EXPECT_EQ(request.headers.value("x-who"), request.path == "/first.html" ? "Søren" : "")
            << request.path.toStdString();

    // The history can be up to date later than the finish report, so going back waits for it.
    ASSERT_TRUE(waitUntil([&] { return webView->canGoBack(); }));
    webView->goBack();
    ASSERT_TRUE(waitForReports(8));
    EXPECT_EQ(webView->title(), "First");
    // Four navigations give four questions; the image in the page is fetched without asking.
    EXPECT_THAT(delegate->questions,
        ElementsAre(Pair(first, NavigationType::Other), Pair(first, NavigationType::Reload),
            Pair(second, NavigationType::LinkClicked), Pair(first, NavigationType::BackForward)));
    EXPECT_EQ(delegate->reports.join(' '), "start finish start finish start finish start finish");
}

TEST_F(WebViewTest, OnlyTapsAreLinkClicksAndRefusedOnesLeaveThePage)
{
    // Every address here contains "refused", which makes the delegate turn it down.
    show("<a id=a href=/refused/tap>Tap</a> <a id=b target=_blank href=/refused/window>Window</a>"
         "<a id=c href='app://open/refused/?url=http%3A%2F%2Fa.example%2F%2B'>App</a>"
         "<button onclick=\"location.href = '/refused/script'\">Script</button>");
    for (const char* selector : {"#a", "#b", "#c", "button"}) {
        // Counted before the tap, so that the wait ends with a new question and not with an
        // earlier one.
        const size_t asked = delegate->questions.size();
        page.tap(selector);
        ASSERT_TRUE(waitUntil([&] { return delegate->questions.size() > asked; })) << selector;
    }
    // The link meant for a new window is put to the same delegate, the escapes in the app address
    // stay undecoded, and a script that sets the location counts as Other even though a tap
    // started it.
    EXPECT_THAT(delegate->questions,
        ElementsAre(Pair(server.url("/refused/tap"), NavigationType::LinkClicked),
            Pair(server.url("/refused/window"), NavigationType::LinkClicked),
            Pair("app://open/refused/?url=http%3A%2F%2Fa.example%2F%2B", NavigationType::LinkClicked),
            Pair(server.url("/refused/script"), NavigationType::Other)));
    EXPECT_EQ(page.textOf("#a"), "Tap");
    // A refused address never starts to load, so there is neither a start nor a failure to report.
    EXPECT_THAT(delegate->reports, testing::IsEmpty());
}

TEST_F(WebViewTest, EventAddressesArriveOnceInOrderWithTheirExactText)
{
    serve("/frame.html", "<script>onmessage = () => location.href = 'event://%5BLast%5D'</script>");
    show("<h1>Here</h1><iframe src=frame.html></iframe>");
    // The addresses are sent in ways where one could easily swallow another: a location set twice
    // in the same script, a frame removed at once, and a frame whose source is replaced straight
    // away. The last comes from another frame after 50 milliseconds.
    page.evaluate(R"(
        const frame = (src) => document.body.appendChild(Object.assign(document.createElement("iframe"), src && { src }));
        location.href = "event://%5B%22A%20%C3%A6%22%5D";
        frame("event://%5BB%5D").remove();
        location.href = "event://%5BC%5D";
        const reused = frame();
        reused.src = "event://%5BD%5D";
        reused.src = "event://%5BE%5D";
        setTimeout(() => frames[0].postMessage("", "*"), 50);
    )");
    // The final address marks the end. Once it has arrived, one that is missing, repeated or out
    // of order shows in the joined text.
    ASSERT_TRUE(
        waitUntil([&] { return !delegate->questions.empty() && delegate->questions.back().first.contains("Last"); }));
    QStringList heard;
    for (const auto& [url, type] : delegate->questions)
        heard.append(url.mid(qstrlen("event://")));
    EXPECT_EQ(heard.join(' '), "%5B%22A%20%C3%A6%22%5D %5BB%5D %5BC%5D %5BD%5D %5BE%5D %5BLast%5D");
    // The delegate allows these addresses, since none contains "refused", and still the page must
    // stay and no load be reported.
    EXPECT_EQ(page.textOf("h1"), "Here");
    EXPECT_THAT(delegate->reports, testing::IsEmpty());
}

TEST_F(WebViewTest, ASupersededLoadReportsNoEnd)
{
    server.addFault({.pattern = "slow", .kind = NewsstandFault::Kind::Hold});
    webView->loadRequest({serve("/slow.html", "<title>Slow</title>")});
    // The first load has to be under way at the server before it is replaced; otherwise there
    // would be nothing to supersede.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("slow") > 0; }));
    webView->loadRequest({serve("/skipped.html", "<title>Skipped</title>")});
    webView->loadHTMLString("<title>Text</title><a href=there>There</a>", server.url("/base/"));
    ASSERT_TRUE(waitUntil([&] { return !webView->isLoading(); }));
    // Three loads start but one finishes. The two that were replaced report neither a finish nor
    // an error.
    EXPECT_EQ(delegate->reports.join(' '), "start start start finish");
    EXPECT_EQ(webView->title(), "Text");
    EXPECT_EQ(webView->url(), server.url("/base/"));
}

TEST_F(WebViewTest, FailedLoadsAndKilledRenderersAreReportedAndReloadRecovers)
{
    const QString url = serve("/page.html", "<h1>Up</h1>");
    // The page is registered before the server stops, so that the reload finds it once the server
    // runs again.
    server.stop();
    webView->loadRequest({url});
    ASSERT_TRUE(waitForReports(2));
    ASSERT_TRUE(server.start());
    webView->reload();
    ASSERT_TRUE(waitForReports(4));

    // kill() takes 0 or a negative number to mean a group of processes, possibly the test's own,
    // so the id must be checked first.
    ASSERT_GT(webView->rendererProcessId(), 0);
    kill(pid_t(webView->rendererProcessId()), SIGKILL);
    // Losing the renderer adds a single report, the 900 below, with no start before it. That is
    // why the count is odd here.
    ASSERT_TRUE(waitForReports(5));
    webView->reload();
    ASSERT_TRUE(waitForReports(7));
    EXPECT_EQ(page.textOf("h1"), "Up");

    // The server's own error page counts as a page.
    webView->loadRequest({server.url("/nothing")});
    ASSERT_TRUE(waitForReports(9));
    EXPECT_EQ(delegate->reports.join(' '), "start -1004 start finish 900 start finish start finish");
}

class StoredFiles final : public UrlProtocol {
public:
    // Exact addresses alone are answered, including scheme, port and path; anything else is left
    // to the usual loading.
    bool canInit(const UrlRequest& request) const override { return m_files.contains(request.url); }
    void startLoading(const UrlRequest& request, Client client) override
    {
        const HttpHeaders headers{{"Content-Type", contentTypeForFileName(request.url)}};
        client(UrlAnswer{{request.url, kHttpOk, headers}, m_files[request.url]});
    }

private:
    // The style sheet names its picture relative to itself: ../red.svg from /styles/page.css leads
    // to /red.svg, the second entry.
    const QMap<QString, QByteArray> m_files{
        {"https://gone.example/styles/page.css", "body { margin: 0; background: url(../red.svg) }"},
        {"https://gone.example/red.svg",
            "<svg xmlns='http://www.w3.org/2000/svg'><rect width='100%' height='100%' fill='red'/></svg>"},
        {"http://gone.example:81/data.json", "\"stored\""}};
};

TEST_F(WebViewTest, LocalPagesGetStoredContentButNoOtherFiles)
{
    registerUrlProtocol(std::make_shared<StoredFiles>());
    const QString folder = homeFolder() + "/bundles";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(replaceFile(folder + "/index.html", "<link rel=stylesheet href=https://gone.example/styles/page.css>"));
    ASSERT_TRUE(replaceFile(folder + "/own.txt", "own"));
    // This name begins with the folder's own path, so comparing the beginnings of paths without
    // the slash would wrongly count it as inside.
    ASSERT_TRUE(replaceFile(folder + "-secret.txt", "secret"));
    WebView::setLocalContentFolder(folder);

    // The query must not become part of the file name.
    webView->loadRequest({"file://" + folder + "/index.html?a=b"});
    ASSERT_TRUE(waitForReports(2));
    // Red appears after both the stored style sheet and the picture it refers to have been
    // delivered.
    EXPECT_TRUE(waitForColor({500, 400}, Qt::red));
    const auto read = [&](const QString& url) {
        // The answer is wrapped in an array because an empty text counts as false in JavaScript,
        // and waitFor() would go on waiting for it. The braces keep r local, so the script can run
        // several times in the same page.
        page.evaluate("window.got = null; { const r = new XMLHttpRequest(); r.open('GET', '" + url
            + "'); r.onloadend = () => got = [r.responseText]; r.send() }");
        return page.waitFor("got") ? page.evaluate("got[0]").toString() : "no answer";
    };
    EXPECT_EQ(read("http://gone.example:81/data.json"), "\"stored\"");
    EXPECT_EQ(read("own.txt"), "own");
    EXPECT_EQ(read("../bundles-secret.txt"), "");

    // Nothing waits after this call, so the refusal has to be reported before it returns.
    webView->loadRequest({"file://" + folder + "/../bundles-secret.txt"});
    EXPECT_EQ(delegate->reports.join(' '), "start finish start -1008");
}

TEST_F(WebViewTest, PrintsToAPdfOrSaysThatItCouldNot)
{
    show("<h1>On paper</h1>");
    const auto print = [&](const QString& path) {
        // Empty until the callback has run, which keeps a failed print apart from one that never
        // answered.
        std::optional<bool> succeeded;
        webView->printToPdf(path, [&](const Result<>& result) { succeeded = result.has_value(); });
        EXPECT_TRUE(waitUntil([&] { return succeeded.has_value(); }));
        return succeeded.value_or(false);
    };
    ASSERT_TRUE(print(temporaryFolder() + "/page.pdf"));
    EXPECT_TRUE(readFile(temporaryFolder() + "/page.pdf")->startsWith("%PDF"));
    // page.pdf is a file by now, so no file can be created beneath it.
    EXPECT_FALSE(print(temporaryFolder() + "/page.pdf/inside.pdf"));
}

TEST_F(WebViewTest, APagesQuestionIsAskedInAnAlert)
{
    show("<p>Sure?");
    // confirm() holds the script until it is answered, so this must not wait for a result as
    // page.evaluate() does; the alert could then never be clicked.
    webView->evaluate("window.answer = confirm('Sure?')");
    ASSERT_TRUE(waitUntil([] { return Alert::current(); }));
    EXPECT_EQ(Alert::current()->message(), "Sure?");
    // Button 1 is the one that agrees: the page then gets true.
    Alert::current()->clickButton(1);
    EXPECT_TRUE(page.waitFor("answer === true"));
}

} // namespace
} // namespace lumora
