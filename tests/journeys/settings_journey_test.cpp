// Logging in from the account page, and deleting stored content.
#include "core/account/user_service.h"
#include "core/services/favorites/favorite_service.h"
#include "core/services/issue_service.h"
#include "core/services/offline/status_service.h"
#include "core/storage/system_manager.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "journeys/harness/journey.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_field.h"
#include "screens/archive/cells/super_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/settings/settings_page.h"
#include "ui/components/remote_image_view.h"

namespace lumora {
namespace {

// Works the account and settings pages as a user would, and compares what they show with the state
// of the services behind them. The helpers read labels by identifier and wait for their text,
// since logging in and measuring storage finish some time after the tap. The first test goes
// through the login errors in one form without starting over; the second fills the cache and the
// downloads, then deletes in two steps to see what each one spares.
class SettingsJourney : public JourneyOnDevice {
protected:
    SettingsJourney()
        : JourneyOnDevice({.issueCount = 3, .articleCount = 3})
    {
    }

    QString textOf(const QString& identifier)
    {
        // A label that is not there gives an empty text, so the waits below can poll before it has
        // appeared.
        const auto label = ui().find<Label>(identifier);
        return label ? label->text() : QString();
    }

    void waitForLoginError(AccountError error)
    {
        const QString reason = accountError(error).failureReason;
        waitFor(reason, [&] { return textOf("loginMessage").startsWith(reason); });
    }

    void waitForSizes()
    {
        // A finished size ends in its unit, as in `0 kB`; any other text counts as still being
        // measured.
        waitFor("the sizes", [&] { return textOf("totalSize").endsWith('B'); });
    }

    void deleteAndConfirm(const QString& button)
    {
        tapView(button);
        tapText("Slett");
    }
};
LUMORA_RUN_ON_BOTH_DEVICES(SettingsJourney);

TEST_P(SettingsJourney, LogsInAfterEachKindOfMistakeAndOutAgain)
{
    launchToFirstScreen();
    chooseMenuItem("Abonnement");
    screenshot("form");
    tapView("login");
    waitForLoginError(AccountError::MissingCredentials);

    // Nothing is tapped first, so the failed attempt must have put the focus in the username
    // field. The first line break moves on to the password and the second one sends the form.
    ui().type(sample::subscriber + "\nfeil\n");
    waitForLoginError(AccountError::WrongCredentials);
    screenshot("wrong-password");

    event(SystemEvent::Offline);
    // Only the password is typed, so the focus must now be there, and the text must replace the
    // wrong one: the login further down succeeds with what is left in the form.
    ui().type(sample::subscriberPassword + '\n');
    // The password is right this time, so the message must blame the connection and not the
    // credentials.
    waitForLoginError(AccountError::ServiceUnreachable);
    EXPECT_EQ(ui().find<TextField>("username")->text(), sample::subscriber);

    event(SystemEvent::WiFi);
    tapView("login");
    waitUntilTouchable("the account", [&] { return ui().find("logout"); });
    screenshot("logged-in");
    EXPECT_TRUE(QELUserService::instance().hasUserAccess({{"quor", {sample::product}}}));
    EXPECT_FALSE(log.contains(sample::subscriberPassword));

    tapView("logout");
    waitFor("the form", [&] { return ui().find("login"); });
    EXPECT_FALSE(QELUserService::instance().hasUserAccess({{"quor", {sample::product}}}));
}

TEST_P(SettingsJourney, DeletesTemporaryContentAndThenEverything)
{
    const QString kept = newsstand.issueIds().at(1);
    launchToFirstScreen();
    // The same item is followed through the whole test, from downloaded to not offline, so its
    // status has to change in place.
    const OfflineItemPtr download = QELStatusService::offlineItemForIssueId(kept, sample::daily);
    QELFavoriteService::instance().addFavorite(sample::daily, kept);
    waitFor("the download", [&] { return download->status.get() == OfflineStatus::Downloaded; });

    chooseMenuItem("Utgavearkiv");
    // Puts something into the cache, without which deleting temporary content could not be seen to
    // shrink it.
    waitFor("a cover in the cache", [&] {
        const auto newest
            = waitForScreen<QELIssueGroupViewController>()->scrollToAndGettCellForIssueId(newsstand.latestIssueId());
        return newest && newest->coverImageView()->downloadedImage.get();
    });

    chooseMenuItem("Innstillinger");
    screenshot("settings");
    const auto page = ui().find<SettingsPage>();
    page->setContentOffset(page->maximumContentOffset());
    waitForSizes();
    EXPECT_NE(textOf("temporarySize"), "0 kB");
    // Taken before the deletion, to be compared with the folder itself and not only with the
    // label.
    const quint64 cacheBefore = QELSystemHelper::cacheFolderSize();

    deleteAndConfirm("deleteTemporary");
    waitFor("a smaller cache",
        [&] { return textOf("temporarySize").endsWith('B') && QELSystemHelper::cacheFolderSize() < cacheBefore; });
    // A downloaded issue is not temporary content and must still be readable.
    EXPECT_TRUE(QELIssueService::readFromDisk(kept, sample::daily));

    const QString sizeBefore = textOf("totalSize");
    deleteAndConfirm("deleteAll");
    waitFor("the download to go", [&] { return download->status.get() == OfflineStatus::NotOffline; });
    waitForSizes();
    EXPECT_NE(textOf("totalSize"), sizeBefore);
    // Deleting everything takes the web bundles as well, and the app has to fetch them again by
    // itself before articles can be shown.
    waitFor("the web bundles to return",
        [] { return QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get(); });

    // The favourite is kept, and its cover says whatever is true of its copy by now.
    chooseMenuItem("Favoritter");
    const auto grid = waitForScreen<QELIssueGroupViewController>();
    // The status may still change, so the cell is compared with the item's present status at each
    // poll and not with a fixed one.
    waitFor("the favourite's cover", [&] {
        const auto cell = grid->scrollToAndGettCellForIssueId(kept);
        return cell && cell->coverImageView()->downloadedImage.get()
            && cell->downloadState() == mapToDownloadState(download->status.get());
    });
}

} // namespace
} // namespace lumora
