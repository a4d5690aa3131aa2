/*
 * Checks the grid as a whole: which rows are animated when its list changes, where the cells lie,
 * and how it moves between loading, failure and content. The archive tests go through the
 * newsstand, by publishing or withdrawing issues and refreshing the publication. The tests of the
 * favorites feed the favorite service or the store directly. In both cases a new list reaches the
 * screen through the store's viewModelObjects, and the grid applies it a little later, so tests
 * wait for the views and not just for the store.
 */
#include "archive_fixture.h"

#include "core/foundation/localization.h"
#include "core/services/offline/offline_service.h"
#include "core/services/publication_service.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/controls/switch.h"
#include "screens/archive/models/cover_changes.h"
#include "screens/archive/outline/outline_rows.h"
#include "screens/archive/outline/outline_view.h"
#include "ui/components/tutorial/tutorial_helper.h"
#include "ui/navigation/controller_transition_helper.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// One cover for each letter. A capital is the same issue under another title.
CoverListPtr covers(const QString& letters)
{
    CoverList list;
    for (const QChar letter : letters) {
        list.push_back(std::make_shared<QELIssueGroupViewModel>());
        list.back()->publicationId = sample::daily;
        // Identity and content are kept apart here: "b" and "B" both get the issue id "b", but
        // their titles differ, which makes B a changed cover and not a new one.
        list.back()->issueId = letter.toLower();
        list.back()->title = letter;
    }
    return std::make_shared<const CoverList>(std::move(list));
}

TEST(CoverChanges, AnimatesOnlyPureAdditionsAndRemovals)
{
    // Deletions are rows of the old list, insertions rows of the new one. In "ab" to "xaB", the
    // changed b leaves old row 1, x enters at 0 and B at 2. With a header, "ab" to "xab" also
    // replaces a, which moves from the header's row 0 to a plain cover at row 1, while b just
    // slides on. Swapped covers, a cover replaced by others, or a start from nothing give a
    // reload.
    const struct {
        const char* before;
        const char* after;
        bool hasHeader;
        const char* changes;
    } cases[] = {
        {"ab", "xab", false, "+0"},
        {"abc", "ac", false, "-1"},
        {"ab", "xaB", false, "-1+0+2"},
        {"ab", "xab", true, "-0+0+1"},
        {"abc", "bc", true, "-0-1+0"},
        {"abc", "ab", true, "-0-2+0"},
        {"", "ab", false, "reload"},
        {"ab", "ba", false, "reload"},
        {"ab", "xyb", false, "reload"},
        {"ab", "bax", false, "reload"},
    };
    for (const auto& each : cases) {
        const auto changes = changesBetweenCoverLists(
            *covers(each.before), *covers(each.after), [&](IndexPath path) { return each.hasHeader && path.row == 0; });
        // No value means that the whole grid must be reloaded. The loops below then run over empty
        // lists, so the text stays "reload".
        std::string text = changes ? "" : "reload";
        for (const IndexPath path : changes.value_or(CoverChanges()).deleted)
            text += '-' + std::to_string(path.row);
        for (const IndexPath path : changes.value_or(CoverChanges()).inserted)
            text += '+' + std::to_string(path.row);
        EXPECT_EQ(text, each.changes) << each.before << " to " << each.after;
    }
}

class GridTest : public ArchiveTest {
protected:
    void refreshPublication()
    {
        // Holding the old list keeps its address in use, so a new list can't be mistaken for it
        // when the pointers are compared.
        const CoverListPtr before = screen->store()->viewModelObjects.get();
        QELPublicationService::instance().remotePublicationWithId(sample::daily) | subscribeDetached();
        // This returns as soon as the store has its new list, without running the clock. The grid
        // may still show the old one, so callers wait for the cells themselves.
        ASSERT_TRUE(waitUntil([&] { return screen->store()->viewModelObjects.get() != before; }));
    }

    // Needs a header in the grid, as the result of header() is used unchecked. Conditions that may
    // run without one test header() first.
    QELIssueGroupArticleOutlineView& outline() { return *header()->issueArticleOutline(); }

    void awaitOutlineOf(const QString& id)
    {
        // The header may be replaced while this waits, so it is looked up afresh on each try. Its
        // outline has no issue until the articles have been loaded.
        await([&] { return header() && outline().issue() && outline().issue()->issueId == id; });
    }

    bool showsPopover() { return ui.find("offlineSwitch") != nullptr; }
};

TEST_F(GridTest, TheTabletArchiveHasItsHeaderOverLeftAlignedRows)
{
    // One more than the four issues of the fixture gives a header, a full row of three and a fifth
    // cover alone in its row.
    newsstand.publishIssue();
    openArchive();
    awaitOutlineOf(issueId());

    EXPECT_EQ(screen->title(), newsstand.publication(sample::daily)["title"].toString());
    // Columns are 300 wide with gaps of 25: 37 + 300 + 25 = 362, then 687, and the last ends at
    // 987 like the header. Rows are 20 apart: 105 + 474 + 20 = 599, and 599 + 290 + 20 = 909. The
    // fifth cover starts at 37 again and is not centered.
    const Rect frames[]
        = {{37, 105, 950, 474}, {37, 599, 300, 290}, {362, 599, 300, 290}, {687, 599, 300, 290}, {37, 909, 300, 290}};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(screen->collectionView()->attributesForItem({0, index})->frame, frames[index]);

    const auto rows = ui.findAll<QELIssueGroupArticleOutlineCell>();
    ASSERT_EQ(rows.size(), 3u);
    const auto last = std::static_pointer_cast<QELIssueGroupArticleOutlineCell>(outline().cellForRow({0, 2}));
    EXPECT_EQ(last->headline()->text(), newsstand.articles(issueId())[2].title);
    EXPECT_TRUE(last->separatorLine()->isHidden());

    QString picked;
    header()->selectedArticleCallback
        = [&](const IssuePtr&, const ArticleSummaryPtr& article) { picked = article->articleId; };
    ui.tap(*outline().cellForRow({0, 1}));
    EXPECT_EQ(picked, newsstand.articles(issueId())[1].id);
}

TEST_F(GridTest, ThePhoneHasOneCoverInEachRow)
{
    // The kind of device has to be set before the screen is built, since the layout and the header
    // depend on it.
    Device::setKind(DeviceKind::Phone);
    openArchive();
    EXPECT_FALSE(header());
    EXPECT_EQ(cell(0)->frame(), (Rect{10, 82, 300, 290}));
    EXPECT_EQ(cell(1)->frame(), (Rect{10, 392, 300, 290}));
    // With 310 from one row to the next, issue 3 lies well below the first two, so it must be
    // scrolled to before its cell can be had.
    EXPECT_EQ(screen->scrollToAndGettCellForIssueId(issueId(3))->context().issueId, issueId(3));
}

TEST_F(GridTest, AFailedLoadCanBeRetriedAndALaterFailureLeavesTheCovers)
{
    newsstand.addFault({.pattern = "/publications/"});
    open(QELIssueGroupViewType::Issues, sample::daily);
    awaitState(ContentState::Failed);
    const auto& states = *screen->loadFailAndContentView();
    EXPECT_FALSE(states.failView()->title().isEmpty());

    newsstand.clearFaults();
    // Holding the request leaves the load unfinished, so the loading state can be checked right
    // after the tap. Lifting the fault then lets the content arrive.
    newsstand.addFault({.pattern = "/publications/", .kind = Fault::Hold});
    ui.tap(*states.failView()->reloadContentButton());
    EXPECT_EQ(states.contentState(), ContentState::Loading);
    newsstand.clearFaults();
    awaitState(ContentState::Content);

    // Both an error and a running load are reported while covers are on screen. Neither may take
    // the covers away.
    screen->store()->loadError.set(Error{"Test", 1});
    screen->store()->isLoading.set(true);
    EXPECT_EQ(states.contentState(), ContentState::Content);
}

TEST_F(GridTest, AnArchiveWithoutAPublicationIdShowsAFailure)
{
    open(QELIssueGroupViewType::Issues);
    awaitState(ContentState::Failed);
    // Trying again can't help without an id, so the failure must stay and no request may go out.
    ui.tap(*screen->loadFailAndContentView()->failView()->reloadContentButton());
    EXPECT_TRUE(ui.findText("Kunne ikke vise utgaver"));
    EXPECT_EQ(newsstand.requestCount("/publications/"), 0);
}

TEST_F(GridTest, TheCoverOfAPublicationWithoutIssuesOpensNothing)
{
    openArchive();
    // The outline is loaded first, so that the test shows it being emptied and not just never
    // filled.
    awaitOutlineOf(issueId());
    for (const QString& id : newsstand.issueIds())
        newsstand.withdrawIssue(id);
    refreshPublication();
    ui.wait(0.5);

    // The grid keeps one cover, for the publication itself, and its issue id is empty. It has no
    // issue to open or to favorite, hence the empty menu.
    EXPECT_THAT(shownIssueIds(), ElementsAre(""));
    EXPECT_FALSE(outline().issue());
    EXPECT_FALSE(outline().activityIndicatorView()->isAnimating());
    EXPECT_TRUE(openMenu(cell(0)).isEmpty());
    choose();
    ui.tap(*cell(0)->coverImageView());
    EXPECT_FALSE(screen->transitionHelper()->isTransitioning.get());
}

TEST_F(GridTest, ANewIssueTakesTheHeaderWhileTheOthersSlideOn)
{
    openArchive();
    const QString formerNewest = issueId();
    awaitOutlineOf(formerNewest);
    // Kept to compare cell objects later: this cover must slide from row 1 to row 2 as the same
    // cell, without being made anew.
    const CoverCell slides = cell(1);

    newsstand.publishIssue();
    refreshPublication();
    // issueId() is read again here and now names the issue just published, not formerNewest.
    awaitOutlineOf(issueId());

    // There are five issues now, but only the header and the first row of three are visible. The
    // former header issue has become a plain cover at row 1.
    EXPECT_EQ(shownIssueIds(), newsstand.issueIds().first(4));
    EXPECT_EQ(cell(2), slides);
    EXPECT_EQ(ui.findAll<QELIssueGroupViewHeaderCell>().size(), 1u);

    newsstand.withdrawIssue(issueId());
    refreshPublication();
    awaitOutlineOf(formerNewest);
    EXPECT_EQ(shownIssueIds(), newsstand.issueIds());
}

TEST_F(GridTest, TheOutlineOfANewIssueShowsItsOwnFailureAndCanBeRefreshedAgainAndAgain)
{
    openArchive();
    awaitOutlineOf(issueId());
    // The pattern names only the new issue, so the publication still loads and just this outline
    // fails. The fault is set before the refresh that first asks for the issue.
    newsstand.addFault({.pattern = "/issues/" + newsstand.publishIssue()});
    refreshPublication();

    // Every refresh makes new models, for the same reused header.
    for (int attempt = 0; attempt < 2; ++attempt) {
        await([&] { return header() && !outline().refreshButton()->isHidden(); });
        EXPECT_FALSE(outline().issue());
        const CoverModelPtr failed = header()->model();
        // The first refresh meets the fault again and must bring the button back. Only the second
        // one finds the newsstand working.
        if (attempt == 1)
            newsstand.clearFaults();
        ui.tap(*outline().refreshButton());
        // The tap is answered by a new model in the header. Waiting for it keeps the next round
        // from reading the button of the old failure.
        await([&] { return header()->model() != failed; });
    }
    awaitOutlineOf(issueId());
    EXPECT_FALSE(header()->model()->mainIssueError.get());
}

TEST_F(GridTest, ShowsOnlyTheListThatItHasAppliedAndCatchesUp)
{
    open(QELIssueGroupViewType::Favorites);
    // The empty favorites have settled by now, so the lists set by hand below are not overwritten
    // by the first load.
    awaitState(ContentState::Failed);
    auto& list = screen->store()->viewModelObjects;
    list.set(covers("abc"));
    ui.wait(0.5);

    screen->transitionHelper()->isTransitioning.set(true);
    list.set(covers("c"));
    // During a transition the new list is held back. Even a forced reload must draw from the list
    // last applied, or the number of cells and their content would disagree.
    screen->collectionView()->reloadData();
    EXPECT_THAT(shownIssueIds(), ElementsAre("a", "b", "c"));

    screen->transitionHelper()->isTransitioning.set(false);
    ui.wait(0.1);
    list.set(covers("xc"));
    // Two lists come in without the clock running between them, so the grid still shows "c". It
    // then goes straight to the newest, without having to show "xc".
    list.set(covers("yxc"));
    EXPECT_THAT(shownIssueIds(), ElementsAre("c"));
    ui.wait(1);
    EXPECT_THAT(shownIssueIds(), ElementsAre("y", "x", "c"));
}

TEST_F(GridTest, TheFavoritesGoFromEmptyToCoversAndBackAnyNumberOfTimes)
{
    favorites().setFavoritesAvailableOffline(false);
    open(QELIssueGroupViewType::Favorites);
    // The second round starts from the emptiness that the first one left, so the way back to the
    // failure view is tested too.
    for (const QString& id : {issueId(0), issueId(1)}) {
        awaitState(ContentState::Failed);
        EXPECT_TRUE(ui.findText(QELLocalizedString("No favorite content")));
        favorites().addFavorite(sample::daily, id);
        awaitState(ContentState::Content);
        EXPECT_THAT(shownIssueIds(), ElementsAre(id));
        favorites().removeFavorite(sample::daily, id);
    }
}

TEST_F(GridTest, AFavoriteGetsItsSummaryWhenThatComesLate)
{
    open(QELIssueGroupViewType::Favorites);
    awaitState(ContentState::Failed);
    // This favorite knows only its ids. The cover is shown all the same, with an article count of
    // 0, until a summary arrives in a later list.
    FavoriteList list{{.publicationId = sample::daily, .issueId = issueId()}};
    favorites().favoriteSummariesSortedByDate.set(list);
    awaitState(ContentState::Content);
    EXPECT_EQ(cell(0)->infoLabel()->text(), "0 artikkel");

    list[0].summary = JsonMapper::build<QELIssue>(newsstand.issue(issueId()));
    favorites().favoriteSummariesSortedByDate.set(list);
    ui.wait(0.1);
    EXPECT_TRUE(ui.findText(list[0].summary->title));
}

TEST_F(GridTest, TheFavoritesAreRedrawnOnlyForAListThatShowsSomethingNew)
{
    open(QELIssueGroupViewType::Favorites);
    awaitState(ContentState::Failed);
    const IssuePtr issue = JsonMapper::build<QELIssue>(newsstand.issue(issueId()));
    ASSERT_TRUE(issue->cover);
    // A copy, so that the new identifier doesn't change the cover of the issue itself, which
    // earlier lists still share.
    const auto otherCover = std::make_shared<QELImage>(*issue->cover);
    otherCover->identifier += "-other";

    FavoriteList list{{.publicationId = sample::daily, .issueId = issueId(), .title = "Stored"}};
    // The changes add up, as each step alters the favorite that the last one left. The order
    // matters: from the fourth step on there is a summary to copy. A summary with equal content in
    // a new object must not redraw the grid, so content decides and not the pointer.
    const struct {
        const char* change;
        std::function<void(QELFavorite&)> apply;
        bool isRedrawn;
    } steps[] = {
        {"the first list", [](QELFavorite&) {}, true},
        {"the same again", [](QELFavorite&) {}, false},
        {"a stored title, which the grid does not show", [](QELFavorite& it) { it.title = "Renamed"; }, false},
        {"the summary fetched at last", [&](QELFavorite& it) { it.summary = issue; }, true},
        {"the summary fetched again",
            [](QELFavorite& it) { it.summary = std::make_shared<QELIssueSummary>(*it.summary); }, false},
        {"another title",
            [](QELFavorite& it) {
                // The list published before shares this summary. Changing it in place would change
                // the old list too, and no difference could be found.
                auto summary = std::make_shared<QELIssueSummary>(*it.summary);
                summary->title += " (ny)";
                it.summary = summary;
            },
            true},
        {"another article count",
            [](QELFavorite& it) {
                auto summary = std::make_shared<QELIssueSummary>(*it.summary);
                ++summary->numArticles;
                it.summary = summary;
            },
            true},
        {"another cover",
            [&](QELFavorite& it) {
                auto summary = std::make_shared<QELIssueSummary>(*it.summary);
                summary->cover = otherCover;
                it.summary = summary;
            },
            true},
        {"another issue", [&](QELFavorite& it) { it.issueId = issueId(1); }, true},
    };
    const auto& shown = screen->store()->viewModelObjects;
    for (const auto& [change, apply, isRedrawn] : steps) {
        apply(list[0]);
        // The store puts a new list object in place only when something shown has changed, so
        // comparing pointers tells whether the grid was redrawn.
        const CoverListPtr before = shown.get();
        favorites().favoriteSummariesSortedByDate.set(list);
        ui.wait(0.1);
        EXPECT_EQ(shown.get() != before, isRedrawn) << change;
    }
}

TEST_F(GridTest, ThePopoverOfTheFavoritesOpensByItselfOnlyOnceAndReadsItsSwitchEachTime)
{
    favorites().setFavoritesAvailableOffline(false);
    favorites().addFavorite(sample::daily, issueId());
    // The screen is opened twice with a favorite in it. Only the first opening may bring up the
    // popover by itself.
    for (const bool isFirstTime : {true, false}) {
        open(QELIssueGroupViewType::Favorites);
        awaitState(ContentState::Content);
        ui.wait(2);
        EXPECT_EQ(showsPopover(), isFirstTime);
    }

    screen->showPopover();
    ui.wait(1);
    EXPECT_TRUE(ui.findText(QELLocalizedString("Available offline")));
    ui.tap(*ui.find("offlineSwitch"));
    EXPECT_TRUE(favorites().favoritesAvailableOffline());

    ui.tap(Point{300, 600});
    // The switch was turned on above and the setting is now changed elsewhere. A switch that kept
    // its last position would still be on.
    favorites().setFavoritesAvailableOffline(false);
    screen->showPopover();
    ui.wait(1);
    EXPECT_FALSE(ui.find<Switch>()->isOn());
}

TEST_F(GridTest, FromTheSecondLaunchTheTutorialAndThenTheFirstFavoriteLeadToAutomaticDownload)
{
    // Two calls stand for two launches, as the tutorial is due only from the second one.
    QELTutorialHelper::applicationDidFinishLaunch();
    QELTutorialHelper::applicationDidFinishLaunch();
    favorites().setFavoritesAvailableOffline(false);
    openArchive();
    // The tutorial comes with a delay: it is absent right after the content has loaded and present
    // 1.5 seconds later.
    EXPECT_FALSE(screen->tutorialView());
    ui.wait(1.5);
    EXPECT_TRUE(screen->tutorialView());

    favorites().addFavorite(sample::daily, issueId());
    ui.wait(2);
    ASSERT_TRUE(showsPopover());
    // The popover has used up its one showing, so the helper must not offer it again.
    EXPECT_FALSE(QELTutorialHelper::showAutoDownloadPopover());
    ui.tap(*ui.find("offlineSwitch"));
    // In an archive the switch sets the download for this publication, whereas in the favorites
    // the same switch sets favoritesAvailableOffline.
    EXPECT_TRUE(QELOfflineService::instance()->autoDownloadForPublicationId(sample::daily));
}

TEST_F(GridTest, OnlyAPublicationThatMayDownloadItselfHasASettingsButton)
{
    for (const QString& publication : {sample::daily, sample::sport}) {
        open(QELIssueGroupViewType::Issues, publication);
        awaitState(ContentState::Content);
        EXPECT_EQ(ui.find<QELTopBarItemViewSettingsButton>() != nullptr, publication == sample::daily);
    }
}

TEST_F(GridTest, AClosedArchiveIsReleasedWithItsCells)
{
    openArchive();
    awaitOutlineOf(issueId());
    screen->showPopover();
    // Only weak pointers are kept, and the temporary strong ones end with this statement. A cell
    // held in a local variable would make the test fail. The popover is left open, so that its
    // hold on the screen is tested too.
    const std::weak_ptr<Object> parts[] = {screen, screen->store(), header(), cell(1)};
    // This replaces both the root controller and the fixture's own pointer to the old screen. The
    // three seconds then let delayed work and animations let go of it.
    open(QELIssueGroupViewType::Favorites);
    ui.wait(3);
    for (const auto& part : parts)
        EXPECT_TRUE(part.expired());
}

} // namespace
} // namespace lumora
