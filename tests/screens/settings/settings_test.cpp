/*
 * Drives the settings screens as a user would, against real services and a fake newsstand, and
 * checks the outcome in the services as well as on screen. The fixture starts the services and
 * registers the login provider; open() then shows a page, tap() and submit() act on it, and
 * await() lets the work finish. The services are shared and outlive a page, so reopening one shows
 * what was really stored. Time comes from a manual clock that the driver is built with.
 */
#include "core/account/quor/quor_provider.h"
#include "core/account/user_service.h"
#include "core/services/favorites/favorite_service.h"
#include "core/services/issue_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/set_up_services.h"
#include "core/storage/system_manager.h"
#include "core/webservices/url_session_manager.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/net/reachability.h"
#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/controls/text_field.h"
#include "screens/settings/general_page.h"
#include "screens/settings/settings_controller.h"
#include "support/recorder.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

class SettingsTest : public testing::Test, public NewsstandFixture {
protected:
    SettingsTest()
        : NewsstandFixture({.issueCount = 2, .articleCount = 2})
    {
        EXPECT_TRUE(applyAppStylesheet());
        setUpServices();
        // The services must be set up before the provider is made, and the provider takes its
        // settings from the configuration loaded here. It is registered twice, once for logging in
        // and once for what the user may read.
        const auto provider = make<QELQUORProvider>(loadConfigurationAndBundles()->plugins["quor"].toObject());
        QELUserService::instance().setUpWithAuthenticators({provider}, {provider});
    }

    ~SettingsTest() override
    {
        // Going offline comes before the held requests are released.
        Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
        newsstand.clearFaults();
    }

    void open(QELSettingsType type)
    {
        // The old window is dropped first, so that two settings pages never exist at the same time
        // and the new one has to read the stored values.
        window.reset();
        window = showInWindow(make<QELSettingsController>(type));
    }

    // The clock stands still meanwhile, so that no request times out on a busy machine.
    template<typename Condition>
    void await(Condition condition)
    {
        // A failed ASSERT leaves just this function; the test that called it goes on.
        ASSERT_TRUE(waitUntil(condition));
        ui.wait(0.1);
    }

    void tap(const QString& identifier)
    {
        const ViewPtr view = ui.find(identifier);
        // Stops here if the view is missing, since it is dereferenced next.
        ASSERT_TRUE(view) << qPrintable(identifier);
        ui.tap(*view);
        ui.wait(0.5);
    }

    QString textOf(const QString& identifier)
    {
        const auto label = ui.find<Label>(identifier);
        // A missing label gives an empty text, so a condition can be polled while the page is
        // still building its rows.
        return label ? label->text() : QString();
    }

    bool showsProduct() const
    {
        return ui.find<Label>([](Label& label) { return label.text().startsWith(sample::product); }) != nullptr;
    }

    void submit(const QString& username, const QString& password)
    {
        // The fields are filled directly, without focus or key presses; the test that logs in once
        // covers typing.
        ui.find<TextField>("username")->setText(username);
        ui.find<TextField>("password")->setText(password);
        tap("login");
    }

    // The clock must be declared before the driver that refers to it. The window comes last and is
    // therefore destroyed first.
    ManualClock clock;
    UiDriver ui{clock};
    WindowPtr window;
};

TEST(ByteCount, NeverShowsAThousandOfAUnit)
{
    // The unit is chosen after rounding. 999 400 bytes round to 999 kB, but 999 600 would round to
    // 1000 kB and become 1,0 MB; likewise 999 960 000 would read 1000,0 MB and becomes 1,00 GB.
    // Megabytes have one decimal and gigabytes two.
    const std::pair<quint64, const char*> cases[]
        = {{0, "0 kB"}, {999'400, "999 kB"}, {999'600, "1,0 MB"}, {47'250'001, "47,3 MB"}, {999'960'000, "1,00 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(textForByteCount(bytes), text);
}

TEST_F(SettingsTest, EachSwitchChangesItsSettingAndShowsItNextTime)
{
    // Each switch is paired with a function that asks the service, so a switch that merely looks
    // different does not pass.
    const std::pair<QString, std::function<bool()>> switches[] = {
        {"cellular", &QELURLSessionManager::useCellularDataForDownload},
        {"favoritesOffline", [] { return QELFavoriteService::instance().favoritesAvailableOffline(); }},
        {"autoDownload.weekend",
            [] { return QELOfflineService::instance()->autoDownloadForPublicationId(sample::weekend); }},
    };
    open(QELSettingsType::General);
    for (const auto& [identifier, setting] : switches) {
        // The starting value is read and not assumed, so the test holds whichever way a setting
        // begins.
        const bool before = setting();
        tap(identifier);
        EXPECT_NE(setting(), before) << qPrintable(identifier);
        open(QELSettingsType::General);
        EXPECT_NE(ui.find<Switch>(identifier)->isOn(), before) << qPrintable(identifier);
    }
    // Switching weekend must not affect daily, and sport has no switch at all.
    EXPECT_FALSE(ui.find<Switch>("autoDownload.daily")->isOn());
    EXPECT_FALSE(ui.find("autoDownload.sport"));
    EXPECT_TRUE(ui.findText("Last ned dagens avis automatisk"));
}

TEST_F(SettingsTest, DeletesTemporaryContentOnlyOnceThatIsConfirmed)
{
    const QString issue = newsstand.latestIssueId();
    // Loads an issue to disk first, so that there is temporary content to delete.
    ASSERT_TRUE(Recorder(QELIssueService::instance().localOrRemoteIssueId(issue, sample::daily)).waitForEnd());
    open(QELSettingsType::General);
    await([&] { return textOf("temporarySize").endsWith('B'); });
    EXPECT_NE(textOf("temporarySize"), "0 kB");

    tap("deleteTemporary");
    // The first button leaves everything in place, and the second one, used further down,
    // confirms. Reading the issue from disk tells the two apart.
    Alert::current()->clickButton(0);
    settle();
    EXPECT_TRUE(QELIssueService::readFromDisk(issue, sample::daily));

    ui.wait(1);
    tap("deleteTemporary");
    Alert::current()->clickButton(1);
    await([&] { return textOf("temporarySize") == "0 kB"; });
    EXPECT_FALSE(QELIssueService::readFromDisk(issue, sample::daily));
    EXPECT_EQ(textOf("totalSize"), textForByteCount(QELSystemHelper::totalQELSize()));
}

TEST_F(SettingsTest, ExplainsEachFailedLoginAndKeepsTheUserName)
{
    // The last attempt has the right password but no network, so it must blame the connection and
    // not the user.
    const struct {
        QString password;
        NetworkStatus network;
        AccountError error;
    } attempts[] = {
        {"", NetworkStatus::WiFi, AccountError::MissingCredentials},
        {"feil", NetworkStatus::WiFi, AccountError::WrongCredentials},
        {sample::subscriberPassword, NetworkStatus::NotReachable, AccountError::ServiceUnreachable},
    };
    open(QELSettingsType::Subscriptions);
    for (const auto& attempt : attempts) {
        Reachability::shared().overrideStatus(attempt.network);
        submit(sample::subscriber, attempt.password);
        // Each reason differs from the one before, so a message left over from an earlier attempt
        // cannot end this wait.
        await([&] { return textOf("loginMessage").startsWith(accountError(attempt.error).failureReason); });
        // A change of access makes the page look at its state again, which must not clear the name
        // or take the focus from the password field.
        kQELUserServiceUserAccessDidChangeNotification.post();
        ui.wait(0.1);
        EXPECT_EQ(ui.find<TextField>("username")->text(), sample::subscriber);
        EXPECT_TRUE(ui.find<TextField>("password")->isEditing());
    }
}

TEST_F(SettingsTest, LogsInOnceShowsTheProductsAndLogsOutWithoutWaitingForTheService)
{
    open(QELSettingsType::Subscriptions);
    // Holding the token request keeps the login unfinished while more keys are pressed.
    newsstand.addFault({.pattern = "/oauth/token", .kind = NewsstandFault::Kind::Hold});
    tap("username");
    ui.type(sample::subscriber);
    // The first Return moves on to the password and the second one submits. The third arrives
    // while the login is still running and must not start another, hence the single request
    // counted below.
    ui.pressKey(Qt::Key_Return);
    ui.type(sample::subscriberPassword);
    ui.pressKey(Qt::Key_Return);
    ui.pressKey(Qt::Key_Return);
    newsstand.clearFaults();
    await([&] { return showsProduct(); });
    EXPECT_EQ(newsstand.requestCount("/oauth/token"), 1);

    // The service does not answer the logout, so the login form can appear only if the page does
    // not wait for it.
    newsstand.addFault({.pattern = "/logout", .kind = NewsstandFault::Kind::Hold});
    tap("logout");
    ASSERT_TRUE(ui.find("login"));
    EXPECT_TRUE(ui.find<TextField>("password")->text().isEmpty());
}

TEST_F(SettingsTest, FollowsALogoutThatHappensElsewhere)
{
    open(QELSettingsType::Subscriptions);
    submit(sample::nonSubscriber, sample::nonSubscriberPassword);
    await([&] { return ui.find("logout"); });
    // This user is logged in without owning a product, so the logout button appears but no product
    // does.
    EXPECT_FALSE(showsProduct());
    // The logout goes straight to the service and bypasses the page, which has to notice it by
    // itself.
    QELUserService::instance().logoutForProvider(QELQUORProvider::kPluginId);
    await([&] { return ui.find("login"); });
}

} // namespace
} // namespace lumora
