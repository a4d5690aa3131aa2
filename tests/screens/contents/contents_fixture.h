// A table of contents pushed over a root screen, on a manual clock, with models that the test fills by hand.
// Its reader has blank pages, so no web engine starts.
#pragma once

#include "core/services/models/issue_model.h"
#include "core/statistics/statistics_service.h"
#include "fixtures/newsstand_fixture.h"
#include "kits/geometry/accessors.h"
#include "screens/contents/table_of_contents.h"
#include "screens/reader/article_page_scroller.h"
#include "support/recorder.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;

// A retry only raises isLoadingNow and sends no request. The model then stays in that state until
// the test sets an outcome.
class HandFedIssueModel final : public QELIssueModel {
public:
    HandFedIssueModel(const QString& issueId, const QString& publicationId)
        : QELIssueModel(issueId, publicationId)
    {
    }

    void retryLoadNow() override { isLoadingNow.set(true); }
};

// A page that reports itself loaded and displayed within the setup call, so nothing has to be
// awaited after a reader opens.
class BlankPage final : public QELPage {
public:
    void setupWithArticle(const QELArticlePageDO&, const QELPageRunObject& page) override
    {
        // The page info is set before the flags, so whoever observes them finds it in place.
        setInfo(page);
        loadedContent.set(true);
        displayingContent.set(true);
    }
    // The answer is no for any article, so a caller that asks first is never told to skip the
    // setup.
    bool isSetupWithArticle(const QELArticlePageDO&, const QELPageRunObject&) const override { return false; }
    void bumpLoadAllowance(LoadAllowance) override {}
    void updateWithPositionInfo(const QELPagePositionInfo&) override {}
};

template<typename Kind, typename... Arguments>
std::shared_ptr<Kind> makeContents(Arguments&&... arguments)
{
    auto contents = make<Kind>(std::forward<Arguments>(arguments)...);
    // The factory has to be replaced before the contents open a reader, so contents made without
    // this helper would not get blank pages.
    contents->pageFactory = [](Size, const QELPageRunKind&) { return make<BlankPage>(); };
    return contents;
}

// Notes the issue id of each opening in order, with repeats, so a test can check both how often
// and for which issue it was reported.
class OpeningCounter final : public QELStatisticsPlugin {
public:
    QString pluginId() const override { return "counter"; }
    void didOpenTableOfContents(
        const QString& issueId, const QString&, const QDateTime&, const QString&, const QELStatUser&) override
    {
        issueIds << issueId;
    }

    QStringList issueIds;
};

class ContentsTest : public NewsstandTest {
protected:
    // This is done here and not in a constructor because ASSERT_TRUE returns on failure, which a
    // constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(applyAppStylesheet());
        QELStatisticsService::instance().setUpWithStatisticsPlugins({openings});
    }
    ~ContentsTest() override { main.setRootController(nullptr); }

    void push(const ScreenPtr& screen)
    {
        // The first push also makes the window and an empty root, so the screen always has
        // something below it. Later pushes stack on top of what is there.
        if (!window) {
            window = showInWindow(strong(&main));
            main.setRootController(make<QELViewController>());
        }
        main.addViewController(screen, false);
        ui.wait(0.1);
    }

    IssuePtr latestIssue(const QString& publicationId) const
    {
        // Each call builds a new issue from the newsstand's current data, so two results are equal
        // in content but are not the same object.
        return JsonMapper::build<QELIssue>(newsstand.issue(newsstand.latestIssueId(publicationId)));
    }

    std::shared_ptr<QELArticlePageScroller> reader() const
    {
        return std::dynamic_pointer_cast<QELArticlePageScroller>(main.topVisibleController());
    }
    // Empty unless a reader is on top.
    QString openArticleId() const
    {
        // A reader can be on top before it has a current path, so both are checked.
        return reader() && reader()->currentPath() ? reader()->currentPath()->articleIdentifier : QString();
    }

    void pickInMenu(const QString& title)
    {
        ui.tap(*ui.find("sections"));
        // The drop-down menu needs time to open before its titles can be found and tapped.
        ui.wait(1);
        ui.tap(*ui.findText(title));
    }

    ManualClock clock;
    UiDriver ui{clock};
    QELMainController& main = QELMainController::getInstance();
    WindowPtr window;
    // Shared with the statistics service, which reports to it, while the test reads the recorded
    // ids here.
    const std::shared_ptr<OpeningCounter> openings = std::make_shared<OpeningCounter>();
};

} // namespace lumora
