// A table of contents pushed over a root screen, on a manual clock, with models that the test fills by hand.
// Nothing here opens an article; the journeys do that.
#pragma once

#include "core/services/models/issue_model.h"
#include "core/statistics/statistics_service.h"
#include "fixtures/newsstand_fixture.h"
#include "kits/geometry/accessors.h"
#include "support/recorder.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;

class HandFedIssueModel final : public QELIssueModel {
public:
    HandFedIssueModel(const QString& issueId, const QString& publicationId)
        : QELIssueModel(issueId, publicationId)
    {
    }

    void retryLoadNow() override { isLoadingNow.set(true); }
};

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
    void SetUp() override
    {
        ASSERT_TRUE(applyAppStylesheet());
        QELStatisticsService::instance().setUpWithStatisticsPlugins({openings});
    }
    ~ContentsTest() override { main.setRootController(nullptr); }

    void push(const ScreenPtr& screen)
    {
        if (!window) {
            window = showInWindow(strong(&main));
            main.setRootController(make<QELViewController>());
        }
        main.addViewController(screen, false);
        ui.wait(0.1);
    }

    IssuePtr latestIssue(const QString& publicationId) const
    {
        return JsonMapper::build<QELIssue>(newsstand.issue(newsstand.latestIssueId(publicationId)));
    }

    void pickInMenu(const QString& title)
    {
        ui.tap(*ui.find("sections"));
        ui.wait(1);
        ui.tap(*ui.findText(title));
    }

    ManualClock clock;
    UiDriver ui{clock};
    QELMainController& main = QELMainController::getInstance();
    WindowPtr window;
    const std::shared_ptr<OpeningCounter> openings = std::make_shared<OpeningCounter>();
};

} // namespace lumora
