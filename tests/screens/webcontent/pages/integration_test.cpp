// The integration controller, running the newsstand's article renderer.

#include "core/storage/encrypted_file_persistence.h"
#include "platform/net/reachability.h"
#include "screens/webcontent/bridge/event_builder.h"
#include "screens/webcontent/integration_view_controller.h"
#include "support/recorder.h"
#include "web_content_fixture.h"

#include <QDirIterator>

#include <csignal>

namespace lumora {
namespace {

using testing::ElementsAre;

// A limit far beyond the test's own waits, so an error that does arrive came from the load and not
// from the time running out.
constexpr double kLongerThanAnyTest = 1e6;

struct Article final : QELIntegrationViewControllerProtocol {
    void displayShareSheetFromIntegrationViewController(QELIntegrationViewController&) override { ++shareCount; }
    RefererInfoPtr refererInfo() override { return std::make_shared<QELRefererInfo>("a \"quoted\" place"); }

    int shareCount = 0;
};

class IntegrationTest : public WebContentTest {
protected:
    // The controller opens its page while the fixture is constructed. The tests call the page's
    // app object, so they have to wait until the page has announced itself.
    void SetUp() override
    {
        ASSERT_TRUE(waitUntil([&] { return controller->integrationLoaded.get(); }));
    }

    // The answer to a request of the page's, as JSON, with "failed" before that of a failure.
    QString answerTo(const QString& event, const QString& arguments = "{}") const
    {
        // The answer is cleared first so that the wait cannot pick up an earlier one. The
        // arguments are pasted in as JavaScript source, not JSON, so {storage: 's'} works. The
        // promise settles later, and waitFor sees the answer once it is no longer null.
        page.evaluate("window.answer = null; app.request('" + event + "', " + arguments
            + ").then((done) => answer = JSON.stringify(done), (fail) => answer = 'failed ' + fail.reason)");
        return page.waitFor("answer") ? page.evaluate("answer").toString() : "no answer";
    }

    // webView and page are initialized from the controller, so it has to be declared before them.
    // The query checks that a bundle's page also loads with one attached.
    const std::shared_ptr<QELIntegrationViewController> controller
        = open<QELIntegrationViewController>(QELStorageFileHelper::pathForIntegrationIndexFile().toUrlText() + "?a=b");
    QELBridgedWebView& webView = *controller->webView();
    const PageDriver page{ui, webView};
};

TEST_F(IntegrationTest, RendersWithTheBundlesFontsWhileTheServerIsStopped)
{
    newsstand.stop();
    webView.reload();
    EXPECT_FALSE(controller->integrationLoaded.get());
    ASSERT_TRUE(Recorder(controller->finiteSignalDocumentIsReady()).waitForEnd());

    // Subscribed before the trigger, since the page may answer at once. The name "ready" is handed
    // over as onReadyForDisplay, and the page sends it back as an event of its own.
    const Recorder ready(webView.finiteOneTimeSignalForEvent("ready"));
    webView.trigger(QELEventBuilder::newWithEvent("renderPage")
                        .add(R"({"title": "Blåbær"})", "json")
                        .addWithQuotes("ready", "onReadyForDisplay")
                        .javascriptHashMap());
    ASSERT_TRUE(ready.waitForEnd());
    EXPECT_EQ(page.textOf("h1"), "Blåbær");
    // Promise.all fails if one font fails, which leaves faces unset. Asking for more than zero
    // also rules out a page without fonts.
    page.evaluate(
        "Promise.all([...document.fonts].map((face) => face.load())).then((all) => window.faces = all.length)");
    EXPECT_TRUE(page.waitFor("faces > 0"));
}

TEST_F(IntegrationTest, AnswersTheStandardEventsAndKeepsArgumentsOutOfTheLog)
{
    const LogCapture log;
    EXPECT_EQ(answerTo("getRefererInfo"), R"({"referer":"other"})");
    const auto article = std::make_shared<Article>();
    controller->setDelegate(article);
    EXPECT_EQ(answerTo("getRefererInfo"), R"({"referer":"a \"quoted\" place"})");

    QStringList openedOutside;
    Application::shared().setUrlOpener([&](const QUrl& url) { return (openedOutside << url.toString()), true; });
    const Recorder displayStates(controller->displayState.signal());
    // No one listens for login, log wants a dictionary, and the function given to getDeviceInfo is
    // more than a dotted name, so it must not run. Of the two addresses, only the https one may
    // leave the app.
    page.evaluate(R"js(
        app.send("login", { password: "secret" });
        app.send("log", "secret");
        app.send("getDeviceInfo", { doneEvent: { function: "window.stolen = true; Boolean", event: "e" } });
        for (const url of ["file:///etc/passwd", "https://a.example/"])
            app.send("externalBrowser", { url });
        for (const event of ["fullscreenWillAppear", "fullscreenDidAppear", "other", "fullscreenWillDisappear"])
            app.send("displayState", { event });
    )js");
    // Sent after the messages above, so its answer shows that they have been handled.
    EXPECT_TRUE(answerTo("getDeviceInfo").contains(R"("deviceType":"ipad")"));
    EXPECT_FALSE(page.evaluate("window.stolen").toBool());
    EXPECT_THAT(openedOutside, ElementsAre("https://a.example/"));
    // The first Normal is the state at subscription. The two appear events make one change to
    // Fullscreen, "other" makes none, and the last one returns to Normal.
    EXPECT_THAT(
        displayStates.values(), ElementsAre(DisplayState::Normal, DisplayState::Fullscreen, DisplayState::Normal));
    EXPECT_TRUE(log.contains("event with name 'login'. There is no subscriber"));
    EXPECT_TRUE(log.contains("Expected dictionary"));
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(IntegrationTest, StoresValuesUnderPlainIdsOnly)
{
    // The cases share one store and depend on their order: the value is missing, put, read back,
    // looked for in another storage, deleted twice without complaint and missing again. Then come
    // the refusals: a storage id that is a path or absent, a key that is no string, and a put
    // without a value.
    const char* const cases[][3] = {
        {"storageGet", "{storage: 's', key: 'k'}", "failed Key does not exist"},
        {"storagePut", R"({storage: 's', key: 'k', value: {a: ['"\n', true]}})", R"({"value":{"a":["\"\n",true]}})"},
        {"storageGet", "{storage: 's', key: 'k'}", R"({"value":{"a":["\"\n",true]}})"},
        {"storageGet", "{storage: 'other', key: 'k'}", "failed Key does not exist"},
        {"storageDel", "{storage: 's', key: 'k'}", "{}"},
        {"storageDel", "{storage: 's', key: 'k'}", "{}"},
        {"storageGet", "{storage: 's', key: 'k'}", "failed Key does not exist"},
        {"storagePut", "{storage: '../escaped', key: 'k', value: 1}", "failed Invalid request"},
        {"storagePut", "{storage: '..', key: 'k', value: 1}", "failed Invalid request"},
        {"storagePut", "{key: 'k', value: 1}", "failed Invalid request"},
        {"storagePut", "{storage: 'unused', key: 7, value: 1}", "failed Invalid request"},
        {"storagePut", "{storage: 'unused', key: 'k'}", "failed Invalid request"},
    };
    for (const auto& [event, arguments, answer] : cases)
        EXPECT_EQ(answerTo(event, arguments), answer) << event << arguments;

    const StoragePath file = QELEncryptedFilePersistence::suggestedFilePathForFileName("s");
    ASSERT_TRUE(ui.waitFor([&] { return file.exists(); }));
    settle();
    // The search starts one folder above the file's own, where '../escaped' would have landed.
    // Finding a single file there shows that the refused puts, and the get from 'other', left
    // nothing behind.
    for (QDirIterator files(file.parent().parent().toString(), QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        EXPECT_EQ(files.next(), file.toString());
}

TEST_F(IntegrationTest, LinksOpenTheBrowserGamesAndSharingAndLeaveThePage)
{
    const auto article = std::make_shared<Article>();
    controller->setDelegate(article);
    const LogCapture log;
    // The title is decoded twice: a+b%2520c becomes "a b%20c" and then "a b c". In 100%25+rett the
    // first round gives "100% rett", whose percent sign starts no valid escape and stays.
    page.evaluate(R"(document.body.innerHTML = `
        <a id=share href="app://open/sharing">Share</a>
        <a id=bad href="app://open/game/url?url=file%3A%2F%2F%2Fetc%2Fpasswd">Bad</a>
        <a id=game href="lumora://open/game/url?url=http%3A%2F%2Fa.example%2F&title=a+b%2520c">Game</a>
        <a id=quiz href="app://open/game/url?url=http%3A%2F%2Fa.example%2F&title=100%25+rett">Quiz</a>
        <a id=web href="http://a.example/b">Web</a>`)");
    page.tap("#share");
    ASSERT_TRUE(waitUntil([&] { return article->shareCount == 1; }));
    page.tap("#bad");
    ASSERT_TRUE(waitUntil([&] { return log.contains("Not opening a game"); }));
    page.tap("#game");
    ASSERT_TRUE(waitForRequests(1));
    page.tap("#quiz");
    ASSERT_TRUE(waitForRequests(2));
    page.tap("#web");
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_THAT(presenter->requests,
        ElementsAre("game http://a.example/ | a b c | a \"quoted\" place",
            "game http://a.example/ | 100% rett | a \"quoted\" place",
            "command app://open/site/url/?url=http%3A%2F%2Fa.example%2Fb"));
    // A refused navigation is reported as a start and then a stop, so the page may still be settling.
    EXPECT_TRUE(waitUntil([&] { return webView.loadState.get() == WebLoadState::Loaded; }));
    EXPECT_EQ(webView.activeRequests(), 0);
}

TEST_F(IntegrationTest, APageHearsTheCurrentStateOnceItIsReadyAndThenEachChange)
{
    // A minimal page: whatever is triggered has its argument values appended to heard, so the list
    // shows what arrived and in which order.
    const QString url = newsstand.serve("/late.html",
        "<script>heard = []; app = { event: { trigger: (name, args) => heard.push(...Object.values(args)) } }</script>",
        "text/html");
    const auto late = open<QELIntegrationViewController>(url);
    const PageDriver latePage(ui, *late->webView());
    Application::shared().launch();
    Application::shared().enterBackground();
    Application::shared().enterForeground();
    ASSERT_TRUE(latePage.waitFor("heard.length === 0"));

    // An event address is caught before it navigates, so the page stays and this counts as its
    // announcement.
    latePage.evaluate("location.href = 'event://%5B%22integrationLoaded%22%5D'");
    ASSERT_TRUE(latePage.waitFor("heard.length >= 2"));
    Application::shared().enterBackground();
    Application::shared().enterForeground();
    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    ASSERT_TRUE(latePage.waitFor("heard.includes('offline')"));
    // The changes before the announcement are not replayed: the page gets just the current pair,
    // active and online. Going to the background then gives inactive and background, coming back
    // gives active, and the override gives offline.
    EXPECT_EQ(latePage.evaluate("heard.join()").toString(), "active,online,inactive,background,active,offline");
}

TEST_F(IntegrationTest, WaitsEndAtOnceOnAnErrorACrashOrAMissingBundle)
{
    const LogCapture log;
    const auto endsIn
        = [](const Recorder<Unit>& wait) { return wait.waitForEnd() && wait.error() ? wait.error()->code : -1; };

    const Recorder untilError(controller->finiteErrorSignalDocumentNeedsToBeReloaded());
    page.evaluate("app.send('error', { reason: 'Oops' })");
    EXPECT_EQ(endsIn(untilError), 3);
    EXPECT_TRUE(log.contains("[JS->NATIVE] ERROR: Oops"));

    const Recorder untilCrash(controller->finiteErrorSignalDocumentNeedsToBeReloaded());
    // kill with 0 would signal the test's own process group, so the id must be a real one.
    ASSERT_GT(webView.rendererProcessId(), 0);
    kill(pid_t(webView.rendererProcessId()), SIGKILL);
    EXPECT_EQ(endsIn(untilCrash), 3);
    EXPECT_FALSE(controller->integrationLoaded.get());
    EXPECT_EQ(webView.activeRequests(), 0);

    webView.reload();
    const Recorder recovery(
        controller->finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(kLongerThanAnyTest));
    EXPECT_TRUE(recovery.waitForEnd() && recovery.completed());

    const auto missing = open<QELIntegrationViewController>(
        QELStorageFileHelper::pathForZipResourcesFolder().toUrlText() + "/none.html");
    EXPECT_EQ(
        endsIn(Recorder(missing->finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(kLongerThanAnyTest))),
        3);

    const auto silent = open<QELIntegrationViewController>(newsstand.siteUrl());
    // This page loads but does not announce itself. At 0.9 seconds the limit of 1 has not been
    // reached, and at 1.1 it has passed, with a code other than that of a failed load.
    const Recorder untilTimeOut(silent->finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(1));
    ui.wait(0.9);
    EXPECT_FALSE(untilTimeOut.error());
    ui.wait(0.2);
    EXPECT_EQ(endsIn(untilTimeOut), 6);
}

} // namespace
} // namespace lumora
