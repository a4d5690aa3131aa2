// What one does in an article: opening it, following its links, sharing it, and reading on when things go wrong.
#include "journeys/reader_journey.h"

#include "core/services/offline/status_service.h"
#include "platform/base/files.h"
#include "platform/media/printing/print_dialog.h"
#include "platform/ui/controls/button.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "screens/webcontent/html_game_controller.h"
#include "ui/cards/card_view.h"
#include "ui/components/states/load_fail_and_content_view.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>

namespace lumora {
namespace {

// Opens articles by link, by card and from other articles, and checks each time that the reader
// comes to rest on the right page, also behind a paywall, without a server and after the renderer
// has failed. The helpers end in `expectPage`, so a test can go on as soon as they return.
// `articles` is the newest issue of the default publication in reading order, which lets the tests
// name neighbours by index. A second fixture at the end has one very long issue, to see which
// articles get fetched.
class ReadingJourney : public ReaderJourney<JourneyOnDevice> {
protected:
    void read(const NewsstandArticle& article)
    {
        openArticle(article.id);
        expectPage(article);
    }

    // Opens the article that has such a link, and taps it.
    NewsstandArticle followLink(const QString& kind)
    {
        // Matches an article whose links are exactly this one kind. The sample issue must have
        // one, since the result is used unchecked.
        const auto article = std::ranges::find(articles, QStringList{kind}, &NewsstandArticle::links);
        // The first link of a test needs a reader to be opened; later ones move the reader that is
        // already there, so the stack does not grow.
        if (root().pushStack().empty())
            openArticle(article->id);
        else
            reader()->displayArticleWithId(article->id, true);
        expectPage(*article);

        ScrollView& scrollView = *webView().scrollView();
        // Scrolls again at each poll, because the greatest offset grows while the page is still
        // being laid out. It ends when the lower edge of the link is inside the window.
        waitFor("the end of the article", [&] {
            scrollView.setContentOffset(scrollView.maximumContentOffset(), false);
            return content()
                .evaluate("document.querySelector('a.link').getBoundingClientRect().bottom <= innerHeight")
                .toBool();
        });
        content().tap("a.link");
        return *article;
    }

    void retryOnceFailed()
    {
        // The button is handed out only in the failed state, so the tap waits for the failure
        // itself and cannot hit a view that is still loading.
        tapWhenTouchable("the failed view", [&]() -> ViewPtr {
            const auto& states = *page().loadFailAndContentView();
            const bool hasFailed = states.contentState() == ContentState::Failed;
            if (hasFailed)
                screenshot("failed-view");
            return hasFailed ? states.failView()->reloadContentButton() : nullptr;
        });
    }

    const QList<NewsstandArticle> articles = articlesOf();
};

LUMORA_RUN_ON_BOTH_DEVICES(ReadingJourney);

TEST_P(ReadingJourney, OpensACardChangesSectionAndGoesBack)
{
    launchToFirstScreen();
    chooseMenuItem("Dagens avis");
    // Kept to check at the end that going back leads to this very screen and not to a new one.
    const ScreenPtr contents = root().topVisibleController();
    // A card can exist below the visible part, so its middle must also be above the lower edge of
    // the screen.
    const auto firstCard = [&] {
        return ui().find<QELArticleCPView>([&](QELArticleCPView& card) {
            return card.articleSummary() && card.articleSummary()->articleId == articles[0].id
                && frameOnScreen(card).midY() < Device::screenSize().height;
        });
    };
    // Scrolls a little at a time and pauses, then looks the card up again, as scrolling may have
    // replaced the view.
    waitFor("the first card", [&] {
        if (!firstCard())
            ui().wheel(Rect::ofSize(Device::screenSize()).center(), {0, 120});
        ui().wait(0.3);
        return firstCard();
    });
    tapWhenTouchable("the first card", firstCard);
    expectPage(articles[0]);
    waitFor("the page to be reported", [&] { return newsstand.requestCount("/statistics/quor") > 0; });

    // Choosing a section should lead to its first article, which is the first one here with
    // another section than the opening article.
    const auto other = std::ranges::find_if(
        articles, [&](const NewsstandArticle& each) { return each.sectionId != articles[0].sectionId; });
    showTopBar();
    tapView("sections");
    const QString title = reader()->issue()->sections()[1]->title;
    const auto row
        = [&] { return ui().find<Button>([&](Button& button) { return button.titleLabel()->text() == title; }); };
    waitUntilTouchable(title, row);
    screenshot("sections");
    // The list takes no choice until it has stopped bouncing.
    waitFor("the section", [&] {
        // Taps only while the first section is still current, so that a choice that has been taken
        // is not followed by a stray tap.
        if (const ViewPtr button = row(); button && reader()->currentPath()->section == 0)
            ui().tap(*button);
        ui().wait(0.5);
        return reader()->currentPath()->section == 1;
    });
    expectPage(*other);

    tapLeftBarButton();
    waitFor("the contents", [&] { return root().topVisibleController() == contents; });
}

TEST_P(ReadingJourney, FollowsLinksAndComesBack)
{
    launchToFirstScreen();
    NewsstandArticle from = followLink("article");
    // A linked article opens in a reader of its own, as a modal. `expectPage` looks at the topmost
    // reader, so it checks this one now and the first one again after the modal is closed.
    waitFor("another article", [&] { return root().getTopModalController(); });
    expectPage(articles[1]);
    screenshot("article");
    // A weak pointer, so that the test does not keep alive the web view it expects to be freed.
    const auto otherWebView = weak(&webView());
    showTopBar();
    tapLeftBarButton();
    expectPage(from);

    waitFor("the other article's web view to be freed", [&] { return otherWebView.expired(); });

    from = followLink("site");
    const auto browser = waitForScreen<QELClosedBrowserController>();
    // The controller is on screen before its web view has the address, hence a second wait.
    waitFor("the site", [&] { return browser->webView()->url() == newsstand.siteUrl(); });
    tapLeftBarButton();
    expectPage(from);

    from = followLink("video");
    // The player's view alone could be empty; the request shows that the film is being fetched
    // too.
    waitFor("the film", [&] { return ui().find("movie player") && newsstand.requestCount("/video/") > 0; });
    ui().pressKey(Qt::Key_Escape);
    waitFor("the film to go", [&] { return !ui().find("movie player"); });
    expectPage(from);

    from = followLink("game");
    const PageDriver game(ui(), *waitForScreen<QELHTMLGameController>()->webView());
    EXPECT_TRUE(game.waitFor("document.querySelector('#choices button')"));
    // The game must be told which article it was opened from.
    EXPECT_TRUE(newsstand.requests("/game/index").at(0).headers["qel-referer-info"].contains(from.id));
    tapLeftBarButton();
    expectPage(from);
    // Every link was handled inside the app, so nothing was passed on to another program.
    EXPECT_EQ(externalUrls, QList<QUrl>());
}

TEST_P(ReadingJourney, ThePaywallCoversOnlyItsOwnArticle)
{
    const Size screen = Device::screenSize();
    const auto dragAcross = [&] {
        ui().drag({screen.width * 0.9f, screen.height * 0.3f}, {screen.width * 0.2f, screen.height * 0.3f});
    };
    // The test walks from article 1 over the paid 2 to 3, so it makes sense only if 2 is paid.
    ASSERT_TRUE(articles[2].isPaid);
    launchToFirstScreen();
    read(articles[1]);
    dragAcross();
    waitUntilTouchable("the paywall", [&] { return ui().find("paywall"); });

    // The paywall must not swallow the drag that leaves its article.
    dragAcross();
    expectPage(articles[3]);
    waitFor("the paywall to go", [&] { return !ui().find("paywall"); });

    // On a phone, the article is one long page that scrolls within the reader.
    ui().drag({screen.width / 2, screen.height * 0.8f}, {screen.width / 2, screen.height * 0.5f});
    // Checks both devices at once: a phone must have scrolled more than 100, and a tablet must
    // not.
    EXPECT_EQ(webView().scrollView()->contentOffset().y > 100, !isTablet());
}

TEST_P(ReadingJourney, SharesByMailAndPrintsToPdf)
{
    launchToFirstScreen();
    read(articles[0]);
    showTopBar();
    const auto shareButton = [&] { return reader()->topBar()->rightItem(); };

    tapWhenTouchable("the share button", shareButton);
    waitUntilTouchable("the share sheet", [&] { return ui().findText("Send på e-post"); });
    screenshot("sheet");
    tapText("Send på e-post");
    waitForText("Artikkelen ble delt");
    tapText("OK");
    ASSERT_EQ(externalUrls.size(), 1);
    // Compared in decoded form, since the article's address is escaped inside the mail link.
    EXPECT_TRUE(externalUrls[0].toString(QUrl::PrettyDecoded).contains(articles[0].id));

    tapWhenTouchable("the share button", shareButton);
    tapText("Skriv ut");
    const QTemporaryDir documents;
    // The folder is set before the save button is tapped, so the file lands in a directory that is
    // removed with `documents` at the end of the test.
    waitFor("the print dialog", [&] { return ui().find<PrintDialog>(); })->setSaveFolder(documents.path());
    waitForText("Lagre som PDF");
    screenshot("print");
    tapText("Lagre som PDF");
    tapText("Ferdig");
    const QFileInfoList files = QDir(documents.path()).entryInfoList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Every PDF begins with these four characters, so an empty or failed print is caught.
    EXPECT_TRUE(readFile(files[0].filePath()).value().startsWith("%PDF"));
}

TEST_P(ReadingJourney, ReadsADownloadedIssueWhileTheServerIsStopped)
{
    launchToFirstScreen();
    const QString issueId = newsstand.latestIssueId(sample::sport);
    pushCommand("add-issue:" + sample::sport + '|' + issueId);
    // The server may be stopped only when the whole issue is on disk; earlier, the pages below
    // would depend on how far the download had come.
    waitFor("the download", [&] {
        const OfflineItemPtr item = QELStatusService::offlineItemForIssueId(issueId, sample::sport);
        return item && item->status.get() == OfflineStatus::Downloaded;
    });
    newsstand.stop();
    event(SystemEvent::Offline);

    const QList<NewsstandArticle> sport = articlesOf(sample::sport);
    openArticle(sport[0].id, sample::sport);
    expectPage(sport[0]);
    const std::vector<QELPageRunObject> pages = reader()->pager().pageRunList()->objects();
    for (const QELPageRunObject& each : {pages[0], pages[1], pages.back()}) {
        reader()->displayArticleAtIndex(each.article, each.subpage, true);
        expectPage(sport[each.article], each.subpage);
        // An image that failed to load has a natural width of 0. The length comes first because
        // `every` is true for an empty list, so a page without images would pass.
        EXPECT_EQ(
            content().evaluate("document.images.length && [...document.images].every(i => i.naturalWidth)"), true);
        // One loaded font is enough, as browsers leave unused ones unloaded, but none may have
        // failed.
        EXPECT_EQ(content().evaluate("[...document.fonts].some(font => font.status == 'loaded')"), true);
        EXPECT_EQ(content().evaluate("[...document.fonts].some(font => font.status == 'error')"), false);
        // The browser's own value is not `none`, so this one can only come from the stylesheet.
        EXPECT_EQ(content().evaluate("getComputedStyle(document.body).userSelect"), "none") << "No stylesheet";
    }
    screenshot("offline");
}

TEST_P(ReadingJourney, ASilentRendererEndsInTheFailedViewAndRetryWorks)
{
    newsstand.setConfigurationValue("renderPageTimeoutInterval", 10);
    // Holds the article back so that the renderer can be silenced before it has anything to
    // report.
    newsstand.addFault({.pattern = "/articles/" + articlesOf(sample::sport)[0].id, .kind = NewsstandFault::Kind::Hold});
    launchToFirstScreen();
    openArticle(articlesOf(sample::sport)[0].id, sample::sport);
    waitFor("the renderer", [&] { return page().integrationController()->integrationLoaded.get(); });
    // Replaces the page's channel to the app with a function that does nothing, and keeps the real
    // one for later. The article then arrives, but the app never hears of it.
    content().evaluate("window.send = app.send; app.send = () => {}");
    newsstand.clearFaults();

    waitFor("the time-out", [&] { return page().loadFailAndContentView()->failView()->text().contains("6)"); });
    // Put back before the retry, which would otherwise time out as well.
    content().evaluate("app.send = window.send");
    newsstand.clearRequests();
    retryOnceFailed();
    expectPage(articlesOf(sample::sport)[0]);
    // The article did arrive the first time, so the retry has to use that copy and not ask the
    // server again.
    EXPECT_EQ(newsstand.requestCount("/articles/" + articlesOf(sample::sport)[0].id), 0);
}

TEST_P(ReadingJourney, AKilledRendererEndsInTheFailedViewAndRetryWorks)
{
    launchToFirstScreen();
    read(articles[0]);
    // `kill` with a process id of 0 would signal the whole process group, this test included.
    ASSERT_GT(webView().rendererProcessId(), 0);
    kill(pid_t(webView().rendererProcessId()), SIGKILL);
    retryOnceFailed();
    expectPage(articles[0]);
    // The text checked by `expectPage` comes from the document, which can be right while nothing
    // is painted; the colours show that the new renderer draws.
    waitFor("the page to be drawn", [&] { return coloursIn({0.1f, 0.2f, 0.8f, 0.6f}) > 20; });
}

class LongIssueJourney : public ReaderJourney<> {
protected:
    LongIssueJourney()
        : ReaderJourney(DeviceKind::Tablet, {.issueCount = 1, .articleCount = 150})
    {
    }
};

TEST_F(LongIssueJourney, OpensTheLastArticleWithoutFetchingThoseBeforeIt)
{
    // This publication downloads nothing by itself.
    const QList<NewsstandArticle> articles = articlesOf(sample::sport);
    launchToFirstScreen();
    openArticle(articles.last().id, sample::sport);
    expectPage(articles.last());

    // The pager keeps some pages around the current one, and those may be fetched. Any other
    // article asked for fails the test.
    QStringList neighbours;
    for (const PagePtr& each : reader()->pager().activePages())
        neighbours << each->info().articleIdentifier;
    const QList<NewsstandRequest> requests = newsstand.requests("/articles/sport");
    // Without a request the loop below would check nothing and pass.
    EXPECT_FALSE(requests.empty());
    for (const NewsstandRequest& request : requests)
        EXPECT_TRUE(neighbours.contains(request.path.section('/', -1))) << qPrintable(request.path);
}

} // namespace
} // namespace lumora
