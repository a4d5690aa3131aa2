/*
 * Checks what the app delegate does to the shared services when the app becomes active, when its
 * configuration changes and when background session events come early. It also covers the text of
 * push tokens and the application's status bar signals. The activation tests build on
 * NewsstandTest, while the session test makes its own fixture so that it can hold the
 * configuration back before there is a delegate.
 */
#include "app/app_delegate.h"

#include "app/application.h"
#include "app/lumora_delegate.h"
#include "app/push/push_registration.h"
#include "app/url_api.h"
#include "core/account/quor/quor_provider.h"
#include "core/account/random_access_provider.h"
#include "core/account/user_service.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/url_session_manager.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/clock.h"
#include "platform/reactive/operators.h"
#include "support/log_capture.h"

namespace lumora {
namespace {

using AppDelegateTest = NewsstandTest;

// Its access updates end when the test says so.
struct SlowAccessDelegate final : QELAppDelegate {
    struct Provider final : QELAuthorizationProvider {
        QString pluginId() const override { return "slow"; }
        QStringList productIdentifiers() const override { return {}; }
        // Each call adds a subject, so the size of updates counts the updates begun, and a test
        // can end each one by its index.
        Signal<Unit> updateUserAccess() override { return updates.emplace_back().signal(); }

        std::vector<Subject<>> updates;
    };

    // Replaces the delegate's own set-up, which leaves the slow provider as the one whose updates
    // are counted.
    void setUpAuthenticationAndAuthorizationModules(const QELConfiguration&) override
    {
        QELUserService::instance().setUpWithAuthenticators({}, {provider});
    }

    const std::shared_ptr<Provider> provider = std::make_shared<Provider>();
};

TEST_F(AppDelegateTest, EveryActivationUpdatesTheAccessUnlessAnUpdateIsRunning)
{
    const LogCapture log;
    const auto delegate = make<SlowAccessDelegate>();
    // Refers to the vector and not to an element, as a new update may move the elements.
    auto& updates = delegate->provider->updates;
    // The first settle() lets the end of an earlier update arrive, the second lets the activation
    // begin a new one before the count is read.
    const auto activate = [&] {
        settle();
        delegate->applicationDidBecomeActive();
        settle();
        return updates.size();
    };

    EXPECT_EQ(activate(), 1u);
    // The first update is still running, so the count stays at 1. An error ends an update just as
    // completion does, which is why the later counts are 2 and 3.
    EXPECT_EQ(activate(), 1u);
    updates[0].error(accountError(AccountError::ServiceFailed));
    // Asserted, because updates[1] is used below.
    ASSERT_EQ(activate(), 2u);
    EXPECT_TRUE(log.contains("Could not update user access!"));
    updates[1].complete();
    EXPECT_EQ(activate(), 3u);
}

TEST_F(AppDelegateTest, ThePlatformsOwnProviderIsLoggedInUntilFiveSecondsAfterTheLogoutCommand)
{
    ManualClock clock;
    const auto delegate = make<QELAppDelegate>();
    delegate->applicationDidBecomeActive();
    QELURLAPI::setupRoutes();
    EXPECT_FALSE(QELURLAPI::routeURL("lumora://provider/quor/login"));
    EXPECT_TRUE(QELURLAPI::routeURL("lumora://provider/quor/logout"));

    // The two steps stop on either side of the five seconds, at 4.9 and 5.1.
    clock.advance(4.9);
    EXPECT_TRUE(QELUserService::instance().userForProvider(QELRandomAccessProvider::kPluginId));
    clock.advance(0.2);
    EXPECT_FALSE(QELUserService::instance().userForProvider(QELRandomAccessProvider::kPluginId));
}

// The provider holds the reader's session, so it is made from the first configuration and kept, settings and all.
TEST_F(AppDelegateTest, LoginGoesThroughTheProviderOfTheFirstConfigurationWhateverALaterOneSays)
{
    ManualClock clock;
    const auto delegate = make<AppDelegate>();
    delegate->applicationDidBecomeActive();
    settle();

    // The configuration is fetched again when the app becomes active, unless it was fetched moments ago.
    const QString elsewhere = newsstand.url("/elsewhere");
    newsstand.setConfigurationValue("plugins.quor.serverUrl", elsewhere);
    // Takes the clock well past the first fetch, so that coming to the foreground fetches the
    // configuration again.
    clock.advance(60);
    Application::shared().launch();
    Application::shared().enterBackground();
    Application::shared().enterForeground();
    // The new address must have arrived before the login, or the checks at the end would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] {
        return QELConfigurationManager::configuration()->plugins["quor"]["serverUrl"].toString() == elsewhere;
    }));
    // Gives the delegate the occasion to set up its providers again, now with the later
    // configuration at hand.
    delegate->applicationDidBecomeActive();
    settle();

    // Stays empty until one of the two callbacks has run, and keeps the error's text if the login
    // fails.
    std::optional<QString> outcome;
    QELUserService::instance().loginForProvider(
        QELQUORProvider::kPluginId, sample::subscriber, sample::subscriberPassword,
        [&](const QELUser&) { outcome = "logged in"; }, [&](const Error& error) { outcome = error.toString(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, "logged in");
    // The login alone could succeed at either address; the count shows that the later one was not
    // used.
    EXPECT_EQ(newsstand.requestCount("/elsewhere"), 0);
}

TEST(AppDelegate, SessionEventsKeepTheirHandlerUntilThereIsAConfiguration)
{
    NewsstandFixture fixture;
    // Held before the delegate is made, so that no configuration can reach it early.
    fixture.newsstand.addFault({.pattern = "/configurations/", .kind = NewsstandFault::Kind::Hold});
    const auto delegate = make<QELAppDelegate>();
    const auto takeHandler = [] { return QELURLSessionManager::instance().takeSessionCompletionHandler("session"); };

    delegate->handleEventsForBackgroundURLSession("session", [] {});
    settle();
    EXPECT_FALSE(takeHandler());
    fixture.newsstand.clearFaults();
    // The handler itself serves as the condition: the wait ends once a non-empty one is handed
    // out.
    EXPECT_TRUE(waitUntil(takeHandler));
}

TEST(AppDelegate, ATokensTextHoldsTheBytesThatAreThereAndAtMost32)
{
    // The length is given because the first byte is zero, where a plain C string would end. Each
    // byte gives two digits, so 0a keeps its leading zero.
    EXPECT_EQ(pushTokenText(QByteArray("\x00\x0a\xff", 3)), "000aff");
    // Of 40 bytes the first 32 count, which makes 64 digits.
    EXPECT_EQ(pushTokenText(QByteArray(40, '\x11')), QString(64, '1'));
}

TEST(QELApplication, AnnouncesOnlyRealChangesAndDropsNestedOnes)
{
    const auto application = make<QELApplication>();
    int announcements = 0;
    Lifetime lifetime;
    kApplicationDidHideStatusBarNotification.signal() | subscribe(lifetime, [&] { ++announcements; });
    // After the first value, this answers each one with a change of its own, made while the change
    // is still being announced. If such a nested call were obeyed, the strip would be showing
    // again at the end.
    application->statusBarSignal() | skip(1) | subscribe(lifetime, [&] { application->setStatusBarHidden(false); });

    application->setStatusBarStyle(StatusBarStyle::LightContent);
    application->setStatusBarHidden(true);
    application->setStatusBarHidden(true);
    EXPECT_TRUE(application->isStatusBarHidden());
    // The style change announces no hiding, the first hiding counts as 1, and the repeated one
    // adds nothing.
    EXPECT_EQ(announcements, 1);
}

} // namespace
} // namespace lumora
