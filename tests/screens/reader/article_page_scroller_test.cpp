// The reader with plain pages in place of web views. tests/journeys has it with real ones.
#include "screens/reader/article_page_scroller.h"

#include "sample_issues.h"

#include "core/statistics/statistics_service.h"
#include "platform/base/device.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/controls/button.h"
#include "screens/reader/paging/pager.h"
#include "support/log_capture.h"
#include "support/recorder.h"
#include "support/ui/ui_driver.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

// "a3.1" is the second page of the article "a3".
std::string nameOf(const QELPageRunObject& page)
{
    return page.articleIdentifier.toStdString() + '.' + std::to_string(page.subpage);
}

// Notes its name whenever it would begin to load, and to render. It wears out after so many articles, if given, and
// waits for content that the test hands it, if asked to.
class PlainPage final : public QELPage {
public:
    // The vectors are the fixture's and are shared by its pages, so they give the order of events
    // across pages. They must outlive each page.
    PlainPage(std::vector<std::string>& loads, std::vector<std::string>& renders, int wearsOutAfter, bool waits)
        : m_loads(loads)
        , m_renders(renders)
        , m_wearsOutAfter(wearsOutAfter)
        , m_waits(waits)
    {
    }

    // Counts changes of content, not calls: being set up again with the page it already holds adds
    // nothing.
    int setUps = 0;

    bool isSetupWithArticle(const QELArticlePageDO&, const QELPageRunObject& page) const override
    {
        // Compares identifier and subpage alone, so the same page out of a newer issue still
        // counts as already set up.
        return nameOf(page) == nameOf(info());
    }
    void setupWithArticle(const QELArticlePageDO& article, const QELPageRunObject& page) override
    {
        // The comparisons with the old page have to come before setInfo(), which would make them
        // all true.
        if (!isSetupWithArticle(article, page)) {
            ++setUps;
            waitingForContent.set(m_waits);
        }
        // Both flags survive a repeated setup and are cleared by a different page. That is why a
        // page returning from the pool with its old content notes no second load.
        m_isLoading &= isSetupWithArticle(article, page);
        m_isRendering &= isSetupWithArticle(article, page);
        setInfo(page);
    }
    bool isWornOut() const override { return m_wearsOutAfter > 0 && setUps >= m_wearsOutAfter; }
    void bumpLoadAllowance(LoadAllowance allowance) override
    {
        // The exchange notes a page once per content, however often the allowance is raised.
        // Anything above Nothing loads, but rendering needs Render, which therefore notes a load
        // first if there was none.
        if (allowance != LoadAllowance::Nothing && !std::exchange(m_isLoading, true))
            m_loads.push_back(nameOf(info()));
        if (allowance == LoadAllowance::Render && !std::exchange(m_isRendering, true))
            m_renders.push_back(nameOf(info()));
    }
    void updateWithPositionInfo(const QELPagePositionInfo& place) override
    {
        view()->layer()->setAnchorPoint(place.anchorPoint);
        view()->layer()->setPosition(place.position);
    }

private:
    std::vector<std::string>& m_loads;
    std::vector<std::string>& m_renders;
    const int m_wearsOutAfter;
    const bool m_waits;
    bool m_isLoading = false;
    bool m_isRendering = false;
};

class ScriptedModel final : public QELIssueModel {
public:
    ScriptedModel()
        : QELIssueModel("issue", "paper")
    {
    }

    // Shows that a retry was asked for and fetches nothing; the test delivers the issue or the
    // error itself.
    void retryLoadNow() override { isLoadingNow.set(true); }
};

class ArticlePageScrollerTest : public testing::Test {
protected:
    static constexpr Point kMiddle{512, 400};

    ~ArticlePageScrollerTest() override
    {
        // The main controller outlives the test. A reader left in it would keep a page factory
        // that captures this fixture, and pages that refer to its vectors.
        ui.wait(2);
        QELMainController::getInstance().setRootController(nullptr);
    }

    // Pages lie side by side when `vertical` is "disabled", and in a grid when it is "flat".
    void open(const char* vertical, const SampleSections& sections = {})
    {
        makeReader(vertical);
        QELMainController::getInstance().setRootController(reader);
        if (!sections.empty())
            deliver(sections);
    }

    // Separate from open() so that a test can act on the reader before it becomes the root
    // controller.
    void makeReader(const char* vertical)
    {
        const auto store = std::make_shared<QELArticlePageScrollerStoreSimple>(
            QELArticlePageScrollerStoreSimple::pageRunKindFor("flat", vertical));
        // The factory reads wearsOutAfter and pagesWaitForContent as it makes a page, so a test
        // sets them before it opens the reader. It notes pages weakly, or madePages itself would
        // keep them alive.
        reader = make<QELArticlePageScroller>(store, model, [this](Size, const QELPageRunKind&) {
            const auto page = make<PlainPage>(loads, renders, wearsOutAfter, pagesWaitForContent);
            madePages.push_back(page);
            return page;
        });
    }

    void deliver(const SampleSections& sections)
    {
        model->issue.set(sampleIssue(sections));
        ui.wait(0.5);
    }

    // By one page, with a drag that is let go well before the page has arrived.
    void turn(float across, float down)
    {
        // The finger moves against the direction of reading: turn(1, 0) drags 200 points to the
        // left and brings the next page from the right.
        ui.fling(kMiddle, kMiddle - Point{across, down} * 200);
        ui.wait(1);
    }

    void pickSection(const QString& title)
    {
        // The reader may be in full screen, where its bar with the sections button is hidden. The
        // scroll that the last tap starts is still under way on return, so callers choose how long
        // to wait.
        reader->setStyle(ScreenStyle::Standard);
        ui.tap(*ui.find("sections"));
        ui.wait(1);
        ui.tap(*ui.findText(title));
    }

    // The current page, provided that it exactly fills the screen.
    std::string shown() const
    {
        // A page caught between two places gives "askew a1.0", which fails a comparison and still
        // tells which page it was.
        const bool fills = frameOnScreen(*reader->currentPage()->view()) == Rect::ofSize(Device::screenSize());
        return (fills ? "" : "askew ") + nameOf(*reader->currentPath());
    }

    ContentState contentState() const { return ui.find<QELLoadFailAndContentView>()->contentState(); }

    // The order of these members matters: ui needs the clock, window follows ui, and the reader
    // comes last so that it is released before the vectors its pages write to.
    ManualClock clock;
    UiDriver ui{clock};
    const WindowPtr window = showInWindow(strong(&QELMainController::getInstance()));
    const std::shared_ptr<ScriptedModel> model = make<ScriptedModel>();
    std::vector<std::string> loads;
    std::vector<std::string> renders;
    int wearsOutAfter = 0;
    bool pagesWaitForContent = false;
    std::vector<std::weak_ptr<QELPage>> madePages;
    std::shared_ptr<QELArticlePageScroller> reader;
};

TEST_F(ArticlePageScrollerTest, ReportsProgressUntilTheArticleShows)
{
    open("disabled");
    // Asked before there is an issue, the reader remembers the article and reports 0.2 until one
    // arrives.
    const Signal<float> display = reader->displayArticleWithId("a2");
    const Recorder progress(display);
    const Recorder missing(reader->displayArticleWithId("nowhere"));
    EXPECT_THAT(progress.values(), ElementsAre(0.2f));

    deliver({sampleArticles(5, 2)});
    EXPECT_EQ(shown(), "a2.0");
    // With the issue, "a2" gets as far as 0.8 and then waits for its page's content. "nowhere"
    // ends with an error at 0.4, since the issue does not have it.
    EXPECT_THAT(progress.values(), ElementsAre(0.2f, 0.4f, FloatEq(0.7f), FloatEq(0.8f)));
    EXPECT_THAT(missing.values(), ElementsAre(0.2f, 0.4f));
    EXPECT_TRUE(missing.error());

    reader->currentPage()->loadedContent.set(true);
    reader->currentPage()->displayingContent.set(true);
    EXPECT_EQ(progress.values().back(), 1);
    // The value 1 comes at once, but completion follows a little later, within 0.06 seconds.
    EXPECT_FALSE(progress.completed());
    ui.wait(0.06);
    EXPECT_TRUE(progress.completed());

    turn(1, 0);
    // The second subscriber gets the values already reported. Had it started the display anew, the
    // reader would have gone back to "a2.0".
    EXPECT_EQ(Recorder(display).values(), progress.values());
    ui.wait(0.1);
    EXPECT_EQ(shown(), "a2.1") << "A second subscriber must not jump again";
}

TEST_F(ArticlePageScrollerTest, OpeningTheLastOfManyArticlesLoadsOnlyThePagesAroundIt)
{
    open("disabled");
    // The signal is dropped here: the jump takes place without a subscriber.
    reader->displayArticleWithId("a149", false);
    deliver({sampleArticles(150, 3)});
    EXPECT_EQ(shown(), "a149.0");
    // The page in view comes first, then the one after it, the one before it, and the second one
    // ahead.
    EXPECT_THAT(loads, ElementsAre("a149.0", "a149.1", "a148.2", "a149.2"));
    EXPECT_LE(madePages.size(), 5u);
}

// Side by side, the neighbours would share the web engine's turns of the main thread with the page in view.
TEST_F(ArticlePageScrollerTest, NeighboursRenderOnceThePageInViewHasItsContent)
{
    pagesWaitForContent = true;
    open("disabled", {sampleArticles(6, 1)});
    // Loading does not wait for the page in view, rendering does. The first page has none before
    // it, so a third one ahead takes that place.
    EXPECT_THAT(loads, ElementsAre("a0.0", "a1.0", "a2.0", "a3.0"));
    EXPECT_THAT(renders, ElementsAre("a0.0"));

    reader->currentPage()->waitingForContent.set(false);
    EXPECT_THAT(renders, ElementsAre("a0.0", "a1.0", "a2.0", "a3.0"));

    // These pages are still alive, so lock() can be used unchecked. The flags are cleared so that
    // whichever page comes into view no longer holds its neighbours back.
    for (const auto& made : madePages)
        made.lock()->waitingForContent.set(false);
    loads.clear();
    renders.clear();
    turn(1, 0);
    turn(1, 0);
    EXPECT_EQ(shown(), "a2.0");
    // At "a1" the live pages are still "a0" to "a3". At "a2" they are "a1" to "a4", so a single
    // page is new.
    EXPECT_THAT(loads, ElementsAre("a4.0"));
    EXPECT_EQ(renders, loads) << "The page in view has its content already";
}

// A step in between, here a fast one, holds them back no further than a step at rest would have.
TEST_F(ArticlePageScrollerTest, NeighboursGetWhatTheyWereDueWhileThePageInViewWaited)
{
    pagesWaitForContent = true;
    open("disabled", {sampleArticles(6, 1)});
    Pager& pager = reader->pager();
    // Reports a fast step to the pager by hand. The scroll view itself stays where it is, with
    // "a0.0" in view.
    pager.scrollViewDidMove(*pager.scrollView(), QELScrollVelocity::Fast, pager.scrollView()->direction(), {});
    EXPECT_THAT(renders, ElementsAre("a0.0"));

    reader->currentPage()->waitingForContent.set(false);
    EXPECT_THAT(renders, ElementsAre("a0.0", "a1.0", "a2.0", "a3.0"));
}

TEST_F(ArticlePageScrollerTest, WhereAScrollIsHeadingRendersWhileThePageInViewWaits)
{
    pagesWaitForContent = true;
    open("disabled", {sampleArticles(30, 2), {{"z", 3}}});
    // Removes the note of the first page, so that what remains is due to the jump.
    renders.clear();
    pickSection("Section 1");
    ui.wait(0.2);
    EXPECT_NE(reader->currentPath()->articleIdentifier, "z") << "It has not arrived yet";
    // The destination renders although "a0.0" never got its content, and the pages flown past do
    // not render at all.
    EXPECT_THAT(renders, ElementsAre("z.0"));
}

TEST_F(ArticlePageScrollerTest, ComingBackToAPooledPageLoadsNothing)
{
    open("flat", {sampleArticles(4, 3)});
    for (int round = 0; round < 3; ++round) {
        // Cleared in each round, so the check below concerns the last one, when both pages have
        // been visited before.
        loads.clear();
        turn(0, 1);
        turn(0, -1);
    }
    EXPECT_THAT(loads, ElementsAre());
}

TEST_F(ArticlePageScrollerTest, PagesThatHaveHeldManyArticlesAreMadeAnew)
{
    wearsOutAfter = 2;
    open("disabled", {sampleArticles(30, 1)});
    for (int article = 1; article <= 20; ++article)
        turn(1, 0);
    EXPECT_EQ(shown(), "a20.0");

    int alive = 0;
    for (const auto& made : madePages) {
        // An expired entry is a page that was let go, so this counts the ones still live or
        // pooled.
        if (const auto page = std::static_pointer_cast<PlainPage>(made.lock())) {
            ++alive;
            EXPECT_LE(page->setUps, wearsOutAfter);
        }
    }
    // At two articles a page, "a0" to "a20" need at least eleven pages, so worn ones must have
    // been replaced rather than used again.
    EXPECT_GT(madePages.size(), 7u);
    EXPECT_LE(alive, 7) << "No more than four live pages and three pooled ones";
}

TEST_F(ArticlePageScrollerTest, EachColumnKeepsItsPlace)
{
    open("flat", {{{"a", 3}, {"b", 1}, {"c", 2}, {"d", 2}}});
    turn(0, 1);
    turn(0, 1);
    EXPECT_EQ(shown(), "a.2");
    turn(1, 0);
    EXPECT_EQ(shown(), "b.0");
    turn(1, 0);
    turn(0, 1);
    EXPECT_EQ(shown(), "c.1");

    // Neither does a jump across a column disturb it.
    reader->displayArticleWithId("d", false);
    // Index 1 is "b". The way from "d" to "b" leads across "c", which must still be at its second
    // page afterwards, as "a" must be at its third.
    reader->displayArticleAtIndex(1, false);
    ui.wait(0.1);
    turn(-1, 0);
    EXPECT_EQ(shown(), "a.2");
    turn(1, 0);
    turn(1, 0);
    EXPECT_EQ(shown(), "c.1");
}

TEST_F(ArticlePageScrollerTest, ADragMayChangeAxisAsSoonAsATurnLooksFinished)
{
    open("flat", {sampleArticles(3, 3)});
    ui.fling(kMiddle, kMiddle - Point{0, 200});
    // Waits for the offset rather than for a fixed time, so that the sideways drag starts while
    // the downward turn is coming to its end.
    ASSERT_TRUE(ui.waitFor([&] { return reader->pager().scrollView()->contentOffset().y > 740; }));
    turn(1, 0);
    EXPECT_EQ(shown(), "a1.0");
    // Coming back finds the second page: the downward turn was completed and not undone by the
    // drag that cut into it.
    turn(-1, 0);
    EXPECT_EQ(shown(), "a0.1");
}

TEST_F(ArticlePageScrollerTest, APlainWheelReadsDownEachColumnAndOnToTheNext)
{
    open("flat", {{{"a", 2}, {"b", 1}, {"c", 2}}});
    // "b" has one page, so the wheel goes straight on to "c". The repeated "c.1" is a step at the
    // very end, which leads nowhere.
    for (const char* page : {"a.1", "b.0", "c.0", "c.1", "c.1"}) {
        ui.wheel(kMiddle, {0, 60});
        ui.wait(1);
        EXPECT_EQ(shown(), page);
    }
}

TEST_F(ArticlePageScrollerTest, ANewIssueWaitsUntilTheReaderLetsGo)
{
    open("disabled", {sampleArticles(3, 2)});
    const IssuePtr first = reader->issue();
    const LogCapture log;
    // The finger stays down after drawing the second page in, which keeps the reader busy while
    // two issues arrive.
    ui.drag(kMiddle + Point{400, 0}, kMiddle - Point{400, 0}, 0.3, Release::Never);
    deliver({{{"skipped"}}});
    deliver({{{"breaking"}}, sampleArticles(3, 2)});
    EXPECT_EQ(reader->issue(), first);

    ui.touchUp();
    ui.wait(1.5);
    EXPECT_EQ(reader->issue(), model->issue.get());
    EXPECT_EQ(shown(), "a0.1");
    // One update for two deliveries: the issue that was replaced before the release is never laid
    // out.
    EXPECT_EQ(log.text().count("Updated with issue"), 1);
    // "breaking" now comes first, so "a0" moves from index 0 to 1. The reader follows the article
    // and its subpage, not the number.
    EXPECT_TRUE(log.contains(R"(Was positioned at 0.1 ("a0"). Is now at 1.1 ("a0"))"));
}

TEST_F(ArticlePageScrollerTest, AnArticleThatShrankDoesNotOpenPastItsEnd)
{
    setSubscribed(true);
    open("flat", {{{"paid", 3, true}, {"free"}, {"also paid", 3, true}}});
    // Leaves "paid" at its second page and "also paid" at its third, and ends on "free" between
    // them. Without the subscription the remembered third page no longer exists, so the column
    // opens at its first.
    for (const Point step : {Point{0, 1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, 0}})
        turn(step.x, step.y);
    setSubscribed(false);
    ui.wait(0.1);
    EXPECT_EQ(shown(), "free.0");
    turn(1, 0);
    EXPECT_EQ(shown(), "also paid.0");
    EXPECT_FALSE(std::static_pointer_cast<TopBarButtonItem>(reader->topBar()->rightItem())->enabled());
}

TEST_F(ArticlePageScrollerTest, FailuresShowOnlyUntilAnIssueIsLaidOut)
{
    const LogCapture log;
    open("disabled");
    model->loadError.set(Error{.failureReason = "Ingen forbindelse"});
    ui.wait(0.5);
    EXPECT_TRUE(ui.findText("Ingen forbindelse"));
    EXPECT_TRUE(reader->isTopBarVisible());
    // Opened again from a table of contents, which hides the bars, it keeps the one that is its only way back.
    reader->setStyle(ScreenStyle::FullScreen);
    ui.wait(0.5);
    EXPECT_TRUE(reader->isTopBarVisible());
    // The tap reaches retryLoadNow(), whose loading flag replaces the failure with the loading
    // state.
    ui.tap(*ui.find<QELLoadingFailedView>()->reloadContentButton());
    EXPECT_EQ(contentState(), ContentState::Loading);

    // An issue without articles has nothing to lay out and counts as a failure too.
    deliver({{}});
    EXPECT_EQ(contentState(), ContentState::Failed);
    deliver({{{"a"}}});
    EXPECT_EQ(contentState(), ContentState::Content);

    // From here on there are pages to read, so neither an error nor an empty issue may take them
    // away.
    model->loadError.set(Error{});
    deliver({{}});
    EXPECT_EQ(contentState(), ContentState::Content);
    EXPECT_EQ(shown(), "a.0");
}

// A table of contents hides the bars of a reader it has not shown yet, which loads its view to do so; an issue that
// has already failed shows its failure right then, and the bar must stay for it.
TEST_F(ArticlePageScrollerTest, AReaderWhoseIssueFailedBeforeItsViewLoadedKeepsItsTopBar)
{
    const LogCapture log;
    // Set before the reader exists, so the failure is already there when its view loads.
    model->loadError.set(Error{.failureReason = "Ressurs finnes ikke"});
    makeReader("disabled");
    reader->setStyle(ScreenStyle::FullScreen);
    QELMainController::getInstance().setRootController(reader);
    ui.wait(0.5);
    EXPECT_EQ(contentState(), ContentState::Failed);
    EXPECT_TRUE(reader->isTopBarVisible());
    EXPECT_FALSE(reader->topBar()->isHidden());
}

TEST_F(ArticlePageScrollerTest, TheSectionMenuScrollsToTheFirstArticleOfASection)
{
    // The last section lists an article that the first has too.
    open("disabled", {sampleArticles(30, 2), {}, {{"a0", 2}, {"z", 3}}});
    const auto menu = std::dynamic_pointer_cast<QELDropDownMenu>(reader->children().front());
    // This section is empty, so choosing it moves neither the reader nor the selection.
    pickSection("Section 1");
    ui.wait(1);
    EXPECT_EQ(reader->currentPath()->page, 0);
    EXPECT_EQ(menu->currentlySelectedIndex(), 0);

    loads.clear();
    pickSection("Section 2");
    ui.wait(1);
    // The first section fills pages 0 to 59 with 30 articles of two pages. The section's own copy
    // of "a0" starts at 60, and going by identifier alone would have led to page 0.
    EXPECT_EQ(reader->currentPath()->page, 60);
    EXPECT_EQ(menu->currentlySelectedIndex(), 2);
    // Pages 59 to 62 are allowed and nothing in between. It is a subset because a page that is
    // still held need not load again.
    EXPECT_THAT(loads, testing::IsSubsetOf({"a0.0", "a0.1", "a29.1", "z.0"}));
    turn(-1, 0);
    EXPECT_EQ(menu->currentlySelectedIndex(), 0);
}

TEST_F(ArticlePageScrollerTest, ATouchThatStopsAScrollLeavesAWholePage)
{
    open("disabled", {sampleArticles(30, 1)});
    // Stays empty until the callback runs, which tells a missing call from one that reports no
    // interruption.
    std::optional<bool> wasInterrupted;
    reader->pager().scrollToArticle(29, 0, true, [&](bool interrupted) { wasInterrupted = interrupted; });
    ui.wait(0.17);
    ui.touchDown(kMiddle);
    ui.wait(0.3);
    ui.touchUp();
    ui.wait(1);
    EXPECT_EQ(wasInterrupted, true);
    // Any article from "a0" to "a19" will do, as long as the scroll stopped short of "a29" and
    // settled on a whole page.
    EXPECT_THAT(shown(), testing::MatchesRegex("a1?[0-9].0"));
    EXPECT_THAT(loads, testing::Contains(shown()));
    EXPECT_FALSE(reader->pager().isBusy());
}

TEST_F(ArticlePageScrollerTest, ReportsThePagesOnWhichTheReaderRests)
{
    struct Listener final : QELStatisticsPlugin {
        QString pluginId() const override { return "listener"; }
        void didReadArticle(const QELStatPageInfo& page, const QELStatUser&) override
        {
            pages.push_back(page.pageNumberOfPagesInIssue);
        }
        std::vector<int> pages;
    };
    const auto listener = std::make_shared<Listener>();
    QELStatisticsService::instance().setUpWithStatisticsPlugins({listener});

    open("disabled", {sampleArticles(4, 1)});
    // Opening rests on page 1 for half a second. Article 1 is left after 0.3 seconds and goes
    // unreported, while the stays of 0.5 seconds give 3 and then 1 again.
    for (const auto& [article, pause] : {std::pair{1, 0.3}, {2, 0.5}, {0, 0.5}}) {
        reader->displayArticleAtIndex(article, false);
        ui.wait(pause);
    }
    EXPECT_THAT(listener->pages, ElementsAre(1, 3, 1));
}

TEST_F(ArticlePageScrollerTest, TheTopBarAnswersToTapsAndToFullScreenContent)
{
    open("disabled", {{{"a"}}});
    // Content in full screen hides the bar while it lasts, and its end restores what was there
    // before: hidden the first time, visible after the tap.
    const auto showFullScreenContent = [&] {
        reader->pageContentGoesFullscreen(*reader->currentPage());
        EXPECT_FALSE(reader->isTopBarVisible());
        reader->pageContentEndsFullscreen(*reader->currentPage());
    };
    showFullScreenContent();
    EXPECT_FALSE(reader->isTopBarVisible());
    ui.tap(kMiddle);
    ui.wait(0.5);
    showFullScreenContent();
    EXPECT_TRUE(reader->isTopBarVisible());
    // There is no other page to turn to, and a drag must not be taken for a tap that hides the
    // bar.
    turn(1, 0);
    EXPECT_TRUE(reader->isTopBarVisible());
    ui.tap(kMiddle);
    EXPECT_FALSE(reader->isTopBarVisible());
}

TEST_F(ArticlePageScrollerTest, LetsGoOfItsPages)
{
    const auto pagesInMemory
        = [&] { return std::ranges::count_if(madePages, [](const auto& page) { return !page.expired(); }); };
    open("disabled", {sampleArticles(9, 1)});
    kMemoryWarningNotification.post();
    turn(1, 0);
    // After the memory warning three pages are live, the current one and its two neighbours,
    // instead of up to four.
    EXPECT_EQ(reader->pager().activePages().size(), 3u);
    EXPECT_EQ(shown(), "a1.0");

    // The recorder stays subscribed to a display that has not completed. That must not keep the
    // reader or its pages alive once the main controller and the fixture have let go.
    const Recorder progress(reader->displayArticleWithId("a5"));
    ui.wait(0.1);
    QELMainController::getInstance().setRootController(nullptr);
    reader.reset();
    ui.wait(1);
    EXPECT_EQ(pagesInMemory(), 0);
}

} // namespace
} // namespace lumora
