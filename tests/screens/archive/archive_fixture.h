// An issue grid as the root screen, on a manual clock, against a newsstand of its own.
#pragma once

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/status_service.h"
#include "core/services/set_up_services.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/net/reachability.h"
#include "screens/archive/cells/header_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/archive/models/model_stores.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/remote_image_view.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {

// Tests build on this by opening a screen, waiting on real events with the await helpers, and then
// running the manual clock for animations and delays. The main controller and the services are
// singletons, so what a test leaves in them outlives the fixture.
class ArchiveTest : public testing::Test, public NewsstandFixture {
protected:
    using Fault = NewsstandFault::Kind;
    using CoverCell = std::shared_ptr<QELIssueGroupViewSuperCell>;

    // The newsstand starts with four issues of three articles, so valid indexes for issueId() are
    // 0 to 3 until a test publishes or withdraws one.
    ArchiveTest()
        : NewsstandFixture({.issueCount = 4, .articleCount = 3})
    {
        // EXPECT is used because a fatal ASSERT contains a return statement, which a constructor
        // does not allow.
        EXPECT_TRUE(applyAppStylesheet());
        setUpServices();
        loadConfiguration();
    }

    ~ArchiveTest() override
    {
        Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
        newsstand.clearFaults();
        ui.wait(2);
        // The singleton would otherwise keep the last screen alive after the window and clock of
        // this test are gone.
        main().setRootController(nullptr);
    }

    static QELMainController& main() { return QELMainController::getInstance(); }
    static QELFavoriteService& favorites() { return QELFavoriteService::instance(); }
    static OfflineItemPtr offlineItem(const QString& id)
    {
        return QELStatusService::offlineItemForIssueId(id, sample::daily);
    }

    QString issueId(int index = 0) const { return newsstand.issueIds().at(index); }

    void open(QELIssueGroupViewType type, const QString& publicationId = {})
    {
        // The window is made on the first call only. Later calls swap the root controller inside
        // it, which is how a test closes one screen by opening another.
        if (!window)
            window = showInWindow(strong(&main()));
        screen = make<QELIssueGroupViewController>(type, publicationId);
        main().setRootController(screen);
        ui.wait(0.1);
    }

    void openArchive()
    {
        open(QELIssueGroupViewType::Issues, sample::daily);
        awaitState(ContentState::Content);
    }

    // The clock stands still while the network is awaited, so that no request times out on a busy machine.
    template<typename Condition>
    void await(Condition condition)
    {
        // A timeout here ends only this helper, as a fatal assertion returns from its own
        // function. The calling test carries on with its next line.
        ASSERT_TRUE(waitUntil(condition));
        // The condition may turn true before the views have followed, so half a second is then run
        // on the manual clock.
        ui.wait(0.5);
    }

    void awaitState(ContentState state)
    {
        await([&] { return screen->loadFailAndContentView()->contentState() == state; });
    }

    CoverCell cell(int index) const
    {
        return std::static_pointer_cast<QELIssueGroupViewSuperCell>(screen->collectionView()->cellForItem({0, index}));
    }

    std::shared_ptr<QELIssueGroupViewHeaderCell> header() const
    {
        // The cast gives null when the first cell is missing or is a plain cover, so callers can
        // use the result as a test for the header.
        return std::dynamic_pointer_cast<QELIssueGroupViewHeaderCell>(cell(0));
    }

    QStringList shownIssueIds() const
    {
        QStringList ids;
        for (const auto& shown : screen->collectionView()->visibleCells())
            ids << static_cast<QELIssueGroupViewSuperCell&>(*shown).context().issueId;
        return ids;
    }

    // Leaves the finger down, and answers the identifiers of the menu's items.
    QStringList openMenu(const CoverCell& cover)
    {
        ui.touchDown(frameOnScreen(*cover->coverImageView()).origin() + Point{150, 60});
        // The finger has to rest long enough for the menu to open, so the clock runs for 1.2
        // seconds before the items are collected.
        ui.wait(1.2);
        QStringList items;
        for (const auto& item : ui.findAll<QELContextMenuImageView>())
            items << item->identifier();
        return items;
    }

    // An empty identifier lets go beside the items.
    void choose(const QString& identifier = {})
    {
        if (!identifier.isEmpty()) {
            const auto item = ui.find(identifier);
            ASSERT_TRUE(item);
            ui.touchMove(centerOnScreen(*item));
        }
        ui.touchUp();
        ui.wait(0.4);
    }

    ManualClock clock;
    // Holds a reference to the clock, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    UiDriver ui{clock};
    WindowPtr window;
    std::shared_ptr<QELIssueGroupViewController> screen;
};

} // namespace lumora
