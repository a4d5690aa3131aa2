// Logging in and out through the user service, against the newsstand's identity service.

#include "core/account/quor/quor_provider.h"
#include "core/account/random_access_provider.h"
#include "core/account/user_service.h"
#include "keyring/private_keyring.h"
#include "newsstand/newsstand.h"
#include "platform/base/app_info.h"
#include "platform/base/folders.h"
#include "platform/net/keychain.h"
#include "platform/reactive/app_events.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/recorder.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace lumora {

class Account : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(newsstand.start());
        entry = newsstand.configuration()["plugins"].toObject()["quor"].toObject();
        launch();
    }

    // Acts out a restart of the app: posts the termination notification, then gives the service a
    // new provider made from entry. A test that changes entry has to call this again for the
    // change to reach the provider.
    void launch()
    {
        kApplicationWillTerminateNotification.post();
        provider = make<QELQUORProvider>(entry);
        service.setUpWithAuthenticators({provider}, {provider});
    }

    // Turns the service's two callbacks into one returned result. Both lambdas write to the local
    // answer by reference, so the wait has to end with one of them called; if neither came, the
    // expectation would fail and answer.value() would throw.
    Result<QELUser> logIn(
        const QString& username = sample::subscriber, const QString& password = sample::subscriberPassword)
    {
        std::optional<Result<QELUser>> answer;
        service.loginForProvider(
            "quor", username, password, [&](const QELUser& user) { answer = user; },
            [&](const Error& error) { answer = failure(error); });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value();
    }

    // Returns the error that ended the update, or nothing when it ended well, so
    // EXPECT_FALSE(updateAccess()) stands for success.
    std::optional<Error> updateAccess()
    {
        const Recorder update(service.updateUserAccess());
        EXPECT_TRUE(update.waitForEnd());
        return update.error();
    }

    // The default access lists two products of which the subscriber holds the second, so it also
    // shows that one match is enough.
    bool mayRead(const QJsonObject& access = {{"quor", QJsonArray{"other", sample::product}}}) const
    {
        return service.hasUserAccess(QELProductAccessInput::productAccessInputsFromDictionary(access));
    }

    // Compares raw bytes with the UTF-8 form of the secret, in hidden files too. A file that
    // cannot be opened counts as not holding it.
    static bool isInHomeFolder(const QString& secret)
    {
        for (QDirIterator files(homeFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext();) {
            if (QFile file(files.next()); file.open(QFile::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                return true;
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the log capture spans the life
    // of the newsstand, and changes is in place before SetUp() calls launch().
    const LogCapture log;
    Newsstand newsstand;
    QJsonObject entry;
    QELUserService& service = QELUserService::instance();
    std::shared_ptr<QELQUORProvider> provider;
    const Recorder<Unit> changes{kQELUserServiceUserAccessDidChangeNotification.signal()};
};

TEST_F(Account, ASubscriberReadsPaidArticlesAlsoOfflineUntilLoggingOut)
{
    const PrivateKeyring keyring;
    EXPECT_FALSE(mayRead());
    ASSERT_EQ(logIn().value().email, sample::subscriber);
    EXPECT_TRUE(mayRead());
    EXPECT_EQ(changes.values().size(), 1u);
    EXPECT_EQ(service.statisticsUser().productListPerProvider, (ProductLists{{"quor", {sample::product}}}));
    EXPECT_EQ(service.statisticsUser().providersAuthenticatedBy, QStringList{"quor"});

    // With the newsstand stopped before the relaunch, the new provider can know of the access only
    // from what was stored earlier. The update fails as unreachable and must leave that access
    // alone.
    newsstand.stop();
    launch();
    EXPECT_TRUE(isAccountError(updateAccess().value(), AccountError::ServiceUnreachable));
    EXPECT_TRUE(mayRead());

    // A keychain of its own has to ask the keyring.
    const auto storedToken = [] { return Keychain().read(AppInfo::identifier() + "-Quor", "AccessToken"); };
    const QString token = newsstand.issuedTokens().at(0);
    EXPECT_EQ(storedToken(), token.toUtf8());
    // The username is expected on disk, which also proves that the search looks in the right
    // place. Without this line the checks for the token and the password could pass by finding
    // nothing at all.
    EXPECT_TRUE(isInHomeFolder(sample::subscriber));
    for (const QString& secret : {token, sample::subscriberPassword})
        EXPECT_FALSE(isInHomeFolder(secret) || log.contains(secret));

    bool wasToldOfFailure = false;
    // The newsstand is still stopped. Access has to end at once, without waiting for an answer,
    // and the failure is reported afterwards.
    service.logoutForProvider("quor", {}, [&](const Error&) { wasToldOfFailure = true; });
    EXPECT_FALSE(mayRead());
    ASSERT_TRUE(waitUntil([&] { return wasToldOfFailure; }));
    EXPECT_EQ(changes.values().size(), 3u);
    // One more launch shows that the logout was stored: neither the user nor the token comes back,
    // although the newsstand could not be told.
    launch();
    EXPECT_FALSE(service.userForProvider("quor"));
    EXPECT_FALSE(storedToken());
}

TEST_F(Account, OnlyAHeldProductOfTheRightProviderOpensAnArticle)
{
    ASSERT_TRUE(logIn());
    // Each object maps providers to products. No entry at all leaves the article open, and one
    // matching provider is enough. The subscriber's product under another provider does not count,
    // and an entry that is empty, a bare string or null keeps the article closed instead of open.
    const std::pair<QJsonObject, bool> cases[] = {
        {{}, true},
        {{{"other", QJsonArray{"x"}}, {"quor", QJsonArray{sample::product}}}, true},
        {{{"other", QJsonArray{sample::product}}}, false},
        {{{"quor", QJsonArray{"other"}}}, false},
        {{{"quor", QJsonArray{}}}, false},
        {{{"quor", sample::product}}, false},
        {{{"quor", QJsonValue::Null}}, false},
    };
    for (const auto& [access, isOpen] : cases)
        EXPECT_EQ(mayRead(access), isOpen) << QJsonDocument(access).toJson().toStdString();

    // The login succeeds although the product request fails, and the new user must not inherit the
    // access that the subscriber held just before.
    newsstand.addFault({.pattern = "/product/", .kind = NewsstandFault::Kind::ServerError});
    ASSERT_TRUE(logIn(sample::nonSubscriber, sample::nonSubscriberPassword));
    EXPECT_FALSE(mayRead());
}

TEST_F(Account, EachWayForALoginToFailHasItsOwnMessage)
{
    // A blank username is turned down before any request goes out, hence the count of 0 below.
    EXPECT_EQ(logIn(" ", "x").error().failureReason, "Brukernavn eller passord mangler");
    EXPECT_EQ(newsstand.requestCount(), 0);
    // The password contains an ampersand and the right password after it. It has to arrive as one
    // value; unescaped, the ampersand would start a second password field holding the correct one.
    EXPECT_EQ(logIn(sample::subscriber, "x&password=" + sample::subscriberPassword).error().failureReason,
        "Feil brukernavn eller passord");
    newsstand.addFault({.pattern = "/me", .kind = NewsstandFault::Kind::Garbage});
    EXPECT_EQ(logIn().error().failureReason, "Innloggingstjenesten er ikke tilgjengelig");
    newsstand.stop();
    EXPECT_EQ(logIn().error().failureReason, "Fikk ikke kontakt med innloggingstjenesten");
    EXPECT_FALSE(service.userForProvider("quor"));
}

TEST_F(Account, OnlyTheServicesOwnWordTakesAccessAway)
{
    using enum NewsstandFault::Kind;
    ASSERT_TRUE(logIn());
    // A server error, garbage and a cut-off answer each make the update fail but say nothing about
    // the subscription, so access stays. Clearing the faults in each round keeps the kinds apart.
    for (const auto kind : {ServerError, Garbage, CutOff}) {
        newsstand.addFault({.pattern = "/product/", .kind = kind});
        EXPECT_TRUE(updateAccess());
        EXPECT_TRUE(mayRead());
        newsstand.clearFaults();
    }

    // A proper answer without the product takes the access but keeps the user logged in, whereas a
    // refused token further down ends the login as well.
    newsstand.setSubscribed(sample::subscriber, false);
    EXPECT_FALSE(updateAccess());
    EXPECT_FALSE(mayRead());
    EXPECT_TRUE(service.userForProvider("quor"));

    newsstand.revokeTokens();
    EXPECT_TRUE(isAccountError(updateAccess().value(), AccountError::TokenRefused));
    EXPECT_FALSE(service.userForProvider("quor"));
}

TEST_F(Account, AnAnswerThatArrivesAfterTheLogoutGrantsNothing)
{
    ASSERT_TRUE(logIn());
    newsstand.addFault({.pattern = "/logout", .kind = NewsstandFault::Kind::ServerError});
    // The update is started before the logout and ends after it, so its answer belongs to a user
    // who has left. The fault on the logout request shows that access ends even when the server
    // does not confirm.
    const Recorder update(service.updateUserAccess());
    service.logoutForProvider("quor");
    ASSERT_TRUE(update.waitForEnd());
    EXPECT_FALSE(mayRead());
}

TEST_F(Account, CredentialsNeverTravelInTheClear)
{
    for (const char* url : {"https://id.example.no", "http://localhost:1", "http://127.0.0.1", "http://[::1]:80"})
        EXPECT_TRUE(QuorClient::isSafeForCredentials(url)) << url;
    for (const char* url : {"", "http://id.example.no", "http://127.0.0.1.example.no", "http://localhost@example.no"})
        EXPECT_FALSE(QuorClient::isSafeForCredentials(url)) << url;

    // This reaches the newsstand, but is not a name of the loopback interface.
    entry["serverUrl"] = newsstand.baseUrl().replace("127.0.0.1", "0.0.0.0");
    launch();
    EXPECT_TRUE(isAccountError(logIn().error(), AccountError::NotConfigured));
    EXPECT_EQ(newsstand.requestCount(), 0);
}

TEST_F(Account, TheTermsAndTheTrackingNeedNoLogin)
{
    const Recorder terms(service.userTermsForProvider("quor"));
    ASSERT_TRUE(terms.waitForValues(1));
    EXPECT_TRUE(terms.values()[0].url.startsWith(newsstand.baseUrl()));

    entry["trackingUrl"] = newsstand.url("/statistics/quor");
    launch();
    QELStatPageInfo page;
    page.shareUrl = "https://example.no/a?b=c";
    page.accessibleWithProducts = {{"quor", {"pluss", "total"}}};
    // The page opens with pluss or total and the reader holds total, so the overlap is what gets
    // sent. The shared address has its own question mark and equals sign and must come back whole.
    provider->didReadArticle(page, {{{"quor", {"total"}}}, {}, {}});
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount("/statistics/quor") > 0; }));
    EXPECT_EQ(newsstand.requests("/statistics/quor")[0].query,
        (QMap<QString, QString>{{"url", page.shareUrl}, {"paywall", "0"}, {"products", "total"}}));
}

TEST_F(Account, TheDevelopmentProviderGrantsSomeProductsToAnyone)
{
    QJsonArray products;
    for (int index = 0; index < 100; ++index)
        products.append(index);
    const auto random = std::make_shared<QELRandomAccessProvider>(QJsonObject{{"productIds", products}});
    // This replaces the provider from launch(). The new one has to answer to quor as well, because
    // logIn() asks for that name.
    service.setUpWithAuthenticators({random}, {random});

    ASSERT_TRUE(logIn("anyone", "anything"));
    EXPECT_GT(service.productsForProvider("quor").size(), 0);
    EXPECT_LT(service.productsForProvider("quor").size(), 100);
    service.logoutForProvider("quor");
    EXPECT_EQ(service.productsForProvider("quor"), QStringList());
}

} // namespace lumora
