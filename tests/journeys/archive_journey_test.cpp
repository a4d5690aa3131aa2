// Browsing the archive, keeping favourites and watching their downloads.
#include "core/foundation/localization.h"
#include "core/services/favorites/favorite_service.h"
#include "journeys/harness/journey.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "screens/archive/cells/header_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/archive/outline/outline_view.h"
#include "screens/contents/issue_toc_protocol.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/remote_image_view.h"

namespace lumora {
namespace {

using State = QELIssueGroupViewDownloadState;
using CoverCell = std::shared_ptr<QELIssueGroupViewSuperCell>;

class ArchiveJourney : public JourneyOnDevice {
protected:
    ArchiveJourney()
        : JourneyOnDevice({.issueCount = 7, .articleCount = 4})
    {
    }

    QString issueId(int index) const { return newsstand.issueIds().at(index); }

    void openGrid(const QString& menuTitle)
    {
        chooseMenuItem(menuTitle);
        grid = waitForScreen<QELIssueGroupViewController>();
    }

    void launchToArchive()
    {
        launchToFirstScreen();
        openGrid("Utgavearkiv");
        cover(issueId(0));
    }

    // Scrolls to the cover, and waits for its picture.
    CoverCell cover(const QString& id)
    {
        return waitFor("the cover of " + id, [&] {
            const CoverCell cell = grid->scrollToAndGettCellForIssueId(id);
            return cell && cell->coverImageView()->downloadedImage.get() ? cell : nullptr;
        });
    }

    void waitForState(const QString& id, State state)
    {
        waitFor(QString("download state %1 of %2").arg(int(state)).arg(id), [&] {
            const CoverCell cell = grid->scrollToAndGettCellForIssueId(id);
            return cell && cell->downloadState() == state && !cell->progressOverlayView()->animationInProgress();
        });
    }

    void chooseFromMenu(const QString& id, const QString& item)
    {
        ui().touchDown(centerOnScreen(*waitUntilTouchable("the cover", [&] { return cover(id)->coverImageView(); })));
        const ViewPtr icon = waitFor("the menu item " + item, [&] { return ui().find(item); });
        ui().touchMove(centerOnScreen(*icon));
        ui().wait(0.4);
        screenshot("menu-" + item);
        ui().touchUp();
        waitFor("the menu to close", [&] { return !icon->window(); });
    }

    std::shared_ptr<QELIssueGroupViewController> grid;
};
LUMORA_RUN_ON_BOTH_DEVICES(ArchiveJourney);

TEST_P(ArchiveJourney, OpensAnIssueFromItsCoverAndAnArticleFromTheOutline)
{
    launchToArchive();
    tapWhenTouchable("the cover", [&] { return cover(issueId(2))->coverImageView(); });
    waitForScreen<QELIssueTOCProtocol>();
    tapLeftBarButton();
    waitForScreen<QELIssueGroupViewController>();
    const CoverCell back = cover(issueId(2));
    waitUntilTouchable("the cover", [&] { return back->coverImageView(); });
    EXPECT_TRUE(back->coverImageView()->isDescendantOf(back.get()));

    const auto header = std::dynamic_pointer_cast<QELIssueGroupViewHeaderCell>(cover(issueId(0)));
    ASSERT_EQ(header != nullptr, isTablet());
    if (!header)
        return screenshot("archive");
    const ViewPtr row = waitUntilTouchable("a row", [&] { return header->issueArticleOutline()->cellForRow({0, 1}); });
    screenshot("archive");
    ui().tap(*row);
    const auto reader = waitForScreen<QELArticlePageScroller>();
    const QString articleId = newsstand.articles(issueId(0)).at(1).id;
    waitFor("the second article",
        [&] { return reader->currentPath() && reader->currentPath()->articleIdentifier == articleId; });
}

TEST_P(ArchiveJourney, FavoritesAreQueuedPausedWithoutANetworkAndThenAvailable)
{
    const QString first = issueId(1);
    const QString second = issueId(2);
    newsstand.addFault(
        {.pattern = "/articles/" + newsstand.articles(first).last().id, .kind = NewsstandFault::Kind::Hold});
    launchToArchive();

    chooseFromMenu(first, "Favorite");
    waitForState(first, State::Downloading);
    waitFor("some progress", [&] { return cover(first)->progressView()->progress() > 0.01f; });
    chooseFromMenu(second, "Favorite");
    waitForState(second, State::Waiting);
    screenshot("downloading");

    event(SystemEvent::Offline);
    waitForState(second, State::Paused);
    waitForState(first, State::Paused);
    screenshot("paused");

    newsstand.clearFaults();
    event(SystemEvent::WiFi);
    waitForState(first, State::AvailableOffline);
    waitForState(second, State::AvailableOffline);
    screenshot("available");

    // The newest favourite comes first. The first visit explains the offline switch.
    openGrid("Favoritter");
    waitUntilTouchable("the popover", [&] { return ui().find("offlineSwitch"); });
    screenshot("favorites");
    ui().tap(Point{20, 500});
    EXPECT_EQ(grid->indexPathForIssueId(second), (IndexPath{0, 0}));
    for (const QString& id : {second, first})
        chooseFromMenu(id, "Unfavorite");
    waitUntilTouchable("the empty view", [&] { return ui().findText(QELLocalizedString("No favorite content")); });
    screenshot("empty");
}

TEST_P(ArchiveJourney, RetriesAFailedDownload)
{
    const QString id = issueId(0);
    launchToArchive();
    newsstand.addFault({.pattern = "/articles/"});
    chooseFromMenu(id, "Favorite");
    waitForState(id, State::Failed);
    screenshot("failed-download");

    newsstand.clearFaults();
    chooseFromMenu(id, "Refresh");
    waitForState(id, State::AvailableOffline);
    EXPECT_TRUE(QELFavoriteService::instance().isFavorite(sample::daily, id));
}

TEST_P(ArchiveJourney, AutomaticDownloadFetchesTheNewestIssueAndOneThatSlidesIn)
{
    launchToArchive();
    tapWhenTouchable("the settings button", [&] { return ui().find<QELTopBarItemViewSettingsButton>(); });
    tapView("offlineSwitch");
    waitForState(issueId(0), State::AvailableOffline);
    screenshot("popover");
    ui().tap(Point{20, 500});
    EXPECT_EQ(cover(issueId(1))->downloadState(), State::None);

    const QString former = issueId(0);
    cover(former);
    const QString fresh = newsstand.publishIssue();
    pushCommand("sync-pub:" + sample::daily);
    waitFor("the new issue", [&] { return grid->indexPathForIssueId(fresh) == IndexPath{0, 0}; });
    waitForState(fresh, State::AvailableOffline);
    screenshot("new-issue");
    EXPECT_EQ(cover(former)->downloadState(), State::AvailableOffline);

    waitFor("the window to stop drawing", [&] {
        const auto before = ui().host().frameCount();
        ui().wait(0.5);
        return ui().host().frameCount() == before;
    });
}

} // namespace
} // namespace lumora
