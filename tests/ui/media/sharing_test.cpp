/*
 * Runs the share sheet on a tablet and on a phone and checks what the reader is told against what
 * statistics hears. outcomeOf() opens the sheet, picks a row or closes it, and folds the alert and
 * the recorded shares into one string. The URL opener is replaced, so the tests see the address
 * and decide whether opening succeeds.
 */
#include "core/statistics/statistics_service.h"
#include "platform/base/device.h"
#include "platform/ui/controls/alert.h"
#include "support/ui/ui_driver.h"
#include "ui/media/share_helper.h"
#include "ui/navigation/main_controller.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace lumora {

namespace {

struct ShareCounter : QELStatisticsPlugin {
    QString pluginId() const override { return "counter"; }
    void didShareArticle(const QELStatShareInfo& info, const QELStatUser&) override
    {
        // One entry reads medium, article id, title, as in "mail a1 Tittel".
        shares << info.shareMedium + ' ' + info.articleId + ' ' + info.articleTitle;
    }

    QStringList shares;
};

class SharingTest : public testing::TestWithParam<DeviceKind> {
protected:
    SharingTest()
    {
        // Must come first. The window and anchor are assigned in this body, not where they are
        // declared, so that they are built for the right device.
        Device::setKind(GetParam());
        window = showInWindow(strong(&QELMainController::getInstance()));
        anchor = window->add<View>(Rect{250, 20, 44, 44});
        QELStatisticsService::instance().setUpWithStatisticsPlugins({counter});
        // The comma stores the address and then answers with desktopOpens, so a test can make
        // opening fail.
        Application::shared().setUrlOpener([this](const QUrl& url) { return opened = url, desktopOpens; });
    }

    // Chooses a row, or closes the sheet. Answers the alert that follows, and what statistics heard.
    QString outcomeOf(const QELShareDO& share, const QString& row = {})
    {
        QELShareHelper::displayShareModalWithShareObject(share, *anchor);
        ui.wait(0.5);
        // Without a valid address no sheet appears and there is nothing to tap. With one, an empty
        // row means a tap outside the sheet.
        if (ui.find("share sheet"))
            row.isEmpty() ? ui.tap({5, 25}) : ui.tap(*ui.findText(row));
        ui.wait(0.5);
        // Kept in a variable because its texts are read after every alert has been dismissed.
        const AlertPtr alert = Alert::current();
        Alert::dismissAll();
        ui.wait(0.5);
        // The alert stands before the bar and the shares after it, so "|" means neither. The
        // exchange empties the list, and no outcome carries over into the next.
        return (alert ? alert->title() + ": " + alert->message() : "") + '|'
            + std::exchange(counter->shares, {}).join(',');
    }

    ManualClock clock;
    UiDriver ui{clock};
    WindowPtr window;
    ViewPtr anchor;
    const std::shared_ptr<ShareCounter> counter = std::make_shared<ShareCounter>();
    QUrl opened;
    bool desktopOpens = true;
};

} // namespace

TEST_P(SharingTest, TellsTheReaderAndStatisticsHowItWent)
{
    QELShareDO share = QELShareDO::shareDOWithURLString("http://127.0.0.1:1/a", "Tittel");
    share.articleId = "a1";
    share.customActivities = {openInBrowserActivity()};

    EXPECT_EQ(outcomeOf(share, "Send på e-post"), "Deling: Artikkelen ble delt|mail a1 Tittel");
    EXPECT_EQ(QUrlQuery(opened).queryItemValue("subject", QUrl::FullyDecoded), "Delt fra Lumora+");
    // Opening the browser counts as a share but shows no alert.
    EXPECT_EQ(outcomeOf(share, "Åpne i nettleser"), "|browser a1 Tittel");
    EXPECT_EQ(outcomeOf(share), "|");
    // From here on opening fails: the reader gets an alert and statistics hears nothing.
    desktopOpens = false;
    EXPECT_EQ(outcomeOf(share, "Send på e-post"), "Ikke delt: Artikkelen ble ikke delt|");

    EXPECT_EQ(outcomeOf(share, "Skriv ut"), "|");
    EXPECT_TRUE(ui.find("print dialog"));
}

TEST_P(SharingTest, NeedsAnAddressButNoTitle)
{
    // Neither an empty text nor one with a space passes as an address.
    for (const char* address : {"", "no address"})
        EXPECT_EQ(outcomeOf(QELShareDO::shareDOWithURLString(address, "Tittel")), "Feil: Ingen url å dele|");

    outcomeOf(QELShareDO::shareDOWithURLString("http://127.0.0.1:1/a", {}), "Send på e-post");
    // With no title, the body is the bare address.
    EXPECT_EQ(QUrlQuery(opened).queryItemValue("body", QUrl::FullyDecoded), "http://127.0.0.1:1/a");
}

INSTANTIATE_TEST_SUITE_P(Devices, SharingTest, testing::Values(DeviceKind::Tablet, DeviceKind::Phone),
    [](const auto& info) { return info.param == DeviceKind::Tablet ? "Tablet" : "Phone"; });

} // namespace lumora
