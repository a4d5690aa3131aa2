/*
 * Checks the covers of the grid: their info line, dimming, progress bar, star, picture and press
 * menu. The fixture opens the archive of one publication before each test. Tests then either set
 * an issue's shared offline item by hand, which the cover observes, or make the newsstand fail
 * requests so that a real download or picture load goes wrong. Waiting on the manual clock lets
 * the cover finish its animations before its views are read.
 */
#include "archive_fixture.h"

#include "core/services/offline/offline_service.h"
#include "core/storage/database.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "screens/archive/cells/cover_cell.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/navigation/controller_transition_helper.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using State = QELIssueGroupViewDownloadState;

constexpr Color kBlue = Color::hex(0x3498ff);
constexpr Color kOrange = Color::hex(0xf5a623);
constexpr Color kRed = Color::hex(0xd0071b);

class CoverTest : public ArchiveTest {
protected:
    CoverTest()
    {
        favorites().setFavoritesAvailableOffline(false);
        openArchive();
    }

    // A visible overlay counts as dimming only while its radius is 0. Once the radius has grown,
    // the overlay is clearing and the answer is already false.
    static bool isDimmed(const QELIssueGroupViewSuperCell& cover)
    {
        const auto& overlay = *cover.progressOverlayView();
        return !overlay.isHidden() && overlay.currentRadius() == 0;
    }

    static bool hasStar(const CoverCell& cover)
    {
        // The star fades, so its opacity is compared with the halfway mark instead of an exact end
        // value.
        return cover->favoriteIndicatorView()->starImageView()->alpha() > 0.5f;
    }

    static void setOnline(bool isOnline)
    {
        Reachability::shared().overrideStatus(isOnline ? NetworkStatus::WiFi : NetworkStatus::NotReachable);
    }

    void failDownloadOf(const QString& id)
    {
        // The fault has to be in place before the download is requested, and is lifted only after
        // the failure is recorded, so that a later retry can succeed.
        newsstand.addFault({.pattern = "/articles/"});
        QELOfflineService::instance()->addToOfflineIssueId(id, sample::daily);
        await([&] { return offlineItem(id)->status.get() == OfflineStatus::Failed; });
        newsstand.clearFaults();
    }
};

TEST_F(CoverTest, ShowsEachStatusAlikeWhetherItWatchedItComeOrIsSetUpWithIt)
{
    // The rows run in order on one issue, so each also tests the change from the row before.
    // Downloading comes up three times: after the queue, after a pause without network and after a
    // failure. Its bar stands at 0.01 although no unit is complete, so a started download shows a
    // sliver.
    const struct {
        OfflineStatus status;
        bool isOnline;
        const char* line;
        bool isDimmed;
        Color bar;
        float progress;
    } steps[] = {
        {OfflineStatus::NotOffline, true, "3 artikler", false, kBlue, 0},
        {OfflineStatus::Queued, true, "3 artikler", true, kBlue, 0},
        {OfflineStatus::Downloading, true, "3 artikler. Laster ned …", true, kBlue, 0.01f},
        {OfflineStatus::Downloading, false, "3 artikler. Uten nett, nedlasting på pause.", false, kOrange, 0.01f},
        {OfflineStatus::Downloading, true, "3 artikler. Laster ned …", true, kBlue, 0.01f},
        {OfflineStatus::Failed, true, "3 artikler. Nedlastingen mislyktes. Prøv igjen.", false, kRed, 0},
        {OfflineStatus::Downloading, true, "3 artikler. Laster ned …", true, kBlue, 0.01f},
        {OfflineStatus::Downloaded, false, "3 artikler. Tilgjengelig uten nett.", false, kBlue, 0},
        {OfflineStatus::MovingToTemp, true, "3 artikler", false, kBlue, 0},
    };
    // This cell never sits in the grid. It is cleared and set up again in each round, so it meets
    // a status that is already there, while cell(1) has watched the same status arrive.
    const auto reused = make<QELIssueGroupViewCell>(Size{300, 290});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        setOnline(step.isOnline);
        offlineItem(issueId(1))->status.set(step.status);
        // Three seconds let the watched cover finish its animation. The freshly set up one is read
        // without any wait, so it must be right at once.
        ui.wait(3);
        reused->prepareForReuse();
        reused->setupUsingIssueModel(cell(1)->model());
        for (const CoverCell& cover : {cell(1), CoverCell(reused)}) {
            EXPECT_EQ(cover->infoLabel()->text(), step.line);
            EXPECT_EQ(isDimmed(*cover), step.isDimmed);
            EXPECT_EQ(cover->progressView()->progressColor(), step.bar);
            EXPECT_EQ(cover->progressView()->progress(), step.progress);
            EXPECT_EQ(cover->favoriteIndicatorView()->starState() == QELFavoriteIndicatorView::State::Failed,
                step.status == OfflineStatus::Failed);
        }
    }
}

TEST_F(CoverTest, IsDimmedAgainWhenTheNetworkReturnsWhileItClears)
{
    offlineItem(issueId(1))->status.set(OfflineStatus::Downloading);
    ui.wait(3);
    setOnline(false);
    // Only 0.3 seconds pass, so the overlay is still clearing when the network comes back. If the
    // end of that first animation still took effect, the overlay would be gone after the last
    // wait.
    ui.wait(0.3);
    setOnline(true);
    ui.wait(4);
    EXPECT_TRUE(isDimmed(*cell(1)));
}

TEST_F(CoverTest, ForgetsTheIssueThatItShowedBefore)
{
    const CoverCell cover = cell(1);
    const OfflineItemPtr former = offlineItem(issueId(1));
    // The cell gets another model without prepareForReuse(), so the setup itself has to drop the
    // subscriptions to the former issue.
    cover->setupUsingIssueModel(cell(2)->model());
    former->status.set(OfflineStatus::Downloading);
    former->progressObject->setTotalUnitCount(2);
    // One of two units makes a progress of 0.5. Had the cover still followed the former item, its
    // bar would leave 0.
    former->progressObject->setCompletedUnitCount(1);
    ui.wait(1);
    EXPECT_EQ(cover->downloadState(), State::None);
    EXPECT_EQ(cover->progressView()->progress(), 0);
}

TEST_F(CoverTest, TheReloadButtonOfAMissingPictureLoadsItAndOpensNothing)
{
    // The fault comes before the screen opens because the pictures are requested then. The test
    // uses another publication, since the constructor has already opened the first one without any
    // fault.
    newsstand.addFault({.pattern = "/thumbnails/"});
    open(QELIssueGroupViewType::Issues, sample::sport);
    awaitState(ContentState::Content);
    const auto picture = cell(0)->coverImageView();
    await([&] { return picture->downloadError.get(); });

    newsstand.clearFaults();
    ui.tap(*picture->refreshButton());
    // The button lies on a cover that opens its issue when tapped, so the tap must not reach the
    // cover as well.
    ASSERT_FALSE(screen->transitionHelper()->isTransitioning.get());
    await([&] { return picture->downloadedImage.get(); });
}

TEST_F(CoverTest, TheMenuFavoritesWithoutOpeningAndIsNeverStale)
{
    EXPECT_THAT(openMenu(cell(1)), ElementsAre("Favorite"));
    choose("Favorite");
    EXPECT_TRUE(favorites().isFavorite(sample::daily, issueId(1)));
    EXPECT_TRUE(hasStar(cell(1)));

    EXPECT_THAT(openMenu(cell(1)), ElementsAre("Unfavorite"));
    choose();
    EXPECT_FALSE(screen->transitionHelper()->isTransitioning.get());

    // The favorite and the status are changed behind the cover's back. The next menu must follow
    // both: the first item turns back to Favorite, and the failure adds Refresh.
    favorites().removeFavorite(sample::daily, issueId(1));
    offlineItem(issueId(1))->status.set(OfflineStatus::Failed);
    EXPECT_THAT(openMenu(cell(1)), ElementsAre("Favorite", "Refresh"));
    choose();
}

TEST_F(CoverTest, GetsNoStarWhenTheFavoriteCannotBeStored)
{
    DatabaseQueue database(QELFavoriteStorage::databasePath());
    // The trigger makes SQLite refuse each insert into the table, while reading from it still
    // works. So only the storing of the favorite fails.
    ASSERT_TRUE(
        database.executeUpdate("CREATE TRIGGER full BEFORE INSERT ON Favorites BEGIN SELECT RAISE(FAIL, 'full'); END"));
    openMenu(cell(1));
    choose("Favorite");
    // The wait gives a star that was shown early time to be taken back.
    ui.wait(2);
    EXPECT_FALSE(hasStar(cell(1)));
}

TEST_F(CoverTest, AFailedDownloadIsRetriedFromTheInfoLineOrTheMenuAndThenFollowed)
{
    // Without a failure the info line is no button, so the tap must leave the status as it was.
    ui.tap(*cell(0)->infoLabel());
    EXPECT_EQ(offlineItem(issueId(0))->status.get(), OfflineStatus::NotOffline);

    // Issue 0 is retried by its info line and issue 1 by its menu. Both must end in the same
    // state.
    for (const int index : {0, 1}) {
        failDownloadOf(issueId(index));
        if (index == 0) {
            ui.tap(*cell(index)->infoLabel());
        } else {
            openMenu(cell(index));
            choose("Refresh");
        }
        await([&] { return cell(index)->downloadState() == State::AvailableOffline; });
        // A real download completes its progress object, so the bar ends at 1. In the table of
        // statuses above it stays at 0 for Downloaded, because there only the status is set.
        EXPECT_EQ(cell(index)->progressView()->progress(), 1);
        EXPECT_FALSE(favorites().isFavorite(sample::daily, issueId(index)));
    }
}

} // namespace
} // namespace lumora
