/*
 * Checks how a configuration is read, what it falls back on and how it gets loaded. The first
 * tests parse JSON literals straight into the model; the endpoint tests then fill URL templates
 * from a table that is global, so each sets the table it needs. The manager tests run the whole
 * path against a test server, for the configuration and the web bundles, with the server stopped
 * or made to fail at chosen steps. Loading goes on in the background, so they wait for a result or
 * settle before moving on.
 */
#include "core/webservices/configuration/configuration_manager.h"

#include "core/storage/storage_file_helper.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/version.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/reactive/app_events.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace lumora {

namespace {

using Fault = NewsstandFault::Kind;

ConfigurationPtr parse(const char* json) { return QELConfiguration::fromData(json).value(); }

TEST(Configuration, AValueOfTheWrongTypeCountsAsAbsent)
{
    // The 7 among the groups is dropped, which leaves one group, and "1" is text and so no id.
    // None of this fails the parse, whereas a top level that is an array does, as the last check
    // shows.
    const auto configuration
        = parse(R"({"endpoints": {"issue": 5}, "menu": {"groups": [7, {"id": "1", "items": {}, "action": []}]},
        "publications": {"default": [], "custom": {"a": 1}}, "zipResources": {"required": {"a": 1, "b": "http://b"}},
        "renderPageTimeoutInterval": "5", "issueRefreshInterval": 7.5, "plugins": [], "applicationUpdates": 3})");

    EXPECT_EQ(configuration->endpoints.issue, "");
    ASSERT_EQ(configuration->menu.groups.size(), 1u);
    EXPECT_FALSE(configuration->menu.groups[0].itemId || configuration->menu.groups[0].action);
    EXPECT_EQ(configuration->publications.publicationIds(), QStringList());
    EXPECT_FALSE(configuration->publications.tocConfigForPublicationId("a"));
    EXPECT_EQ(configuration->requiredZipResources().keys(), QStringList{"b"});
    EXPECT_EQ(configuration->renderPageTimeoutInterval, 60);
    EXPECT_EQ(configuration->issueRefreshInterval, 7.5);
    EXPECT_FALSE(QELConfiguration::fromData("[]"));
}

TEST(Configuration, EachPublicationLookupHasItsOwnFallback)
{
    const auto publications = parse(R"({"publications": {
        "default": {"toc": {"type": "usual"}, "articleNavigation": {"horizontal": "flat", "vertical": "fan"}, "offline": {"maxAutoDownloaded": 3}},
        "custom": {
            "whole": {"toc": {"type": "own"}, "articleNavigation": {"horizontal": "cubic", "vertical": "cards"}, "offline": {"maxAutoDownloaded": 1}},
            "half": {"toc": {"type": ""}, "articleNavigation": {"horizontal": "cubic"}}}}})")
                                  ->publications;

    const auto summary = [&](const QString& id) {
        const auto offline = publications.offlineConfigForPublicationId(id);
        return formatText("%@ %@ %i", publications.tocConfigForPublicationId(id)->type,
            publications.navigationConfigForPublicationId(id)->horizontal, offline ? *offline->maxAutoDownloaded : -1);
    };
    EXPECT_EQ(summary("whole"), "own cubic 1");
    // An empty toc type and a navigation without "vertical" are passed over as a whole, so both
    // come from the default. The missing offline part does not: a listed publication goes without,
    // and an unlisted one gets the default's 3.
    EXPECT_EQ(summary("half"), "usual flat -1");
    EXPECT_EQ(summary("unknown"), "usual flat 3");
}

TEST(Configuration, ANegativeNumberOfAutomaticDownloadsSetsNoLimit)
{
    const auto configuration = parse(R"({"publications": {"default": {"offline": {"maxAutoDownloaded": -1}}}})");
    EXPECT_EQ(configuration->publications.fallback.offline.value().maxAutoDownloaded, std::numeric_limits<int>::max());
}

TEST(Configuration, MenuItemsAreFoundDepthFirst)
{
    const auto menu = parse(R"({"menu": {"groups": [{"id": 1, "items": [{"id": 2}]},
        {"items": [{"id": 3, "items": [{"id": 7.0, "title": "Hjem", "action": {"type": "home"}}]}, {"id": 7, "title": "Hjem"}]}]}})")
                          ->menu;

    EXPECT_EQ(menu.indexPathForMenuItemWithId(1), std::vector{0});
    // Two items have the id 7. The search goes down into item 3 before it looks at the next
    // sibling, so the answer is 1, 0, 0 and not 1, 1. The 7.0 in the JSON equals 7.
    EXPECT_EQ(menu.indexPathForMenuItemWithId(7), std::vector({1, 0, 0}));
    EXPECT_EQ(menu.indexPathForMenuItemWithId(0), std::vector<int>());
    // The title is lowered for the comparison but the name is not, so the caller has to pass lower
    // case: "Hjem" finds nothing.
    EXPECT_EQ(menu.groups[1].subitemWithName("hjem"), &menu.groups[1].items[0].items[0]);
    EXPECT_EQ(menu.groups[1].subitemWithActionType("home"), &menu.groups[1].items[0].items[0]);
    EXPECT_EQ(menu.groups[1].subitemWithName("Hjem"), nullptr);
}

TEST(EndpointProvider, FillsAndCleansTemplates)
{
    // A template without a query gets a "?" at its end. In one that has a query, later "?" become
    // "&" and trailing ones go. Unknown placeholders become empty, and :deviceOS must not match
    // the start of :deviceOSVersion, which would give "iOSVersion".
    const std::pair<QString, QString> cases[] = {
        {"http://a:80/{{issueId}}", "http://a:80/42?"},
        {"/issues/:issueId/articles/:issueId", "/issues/42/articles/42?"},
        {"a{{x}}b{{y}}c", "ac?"},
        {"t?a=1&b={{deviceType}}", "t?a=1&b=ipad"},
        {"t?a=1?b=2??", "t?a=1&b=2"},
        {"/:deviceOS/:deviceOSVersion", "/iOS/8.0?"},
    };
    for (const auto& [format, url] : cases) {
        QELEndpointProvider::setUpEndpointProviderWithConfiguration({.endpoints = {.issue = format, .search = format}});
        EXPECT_EQ(QELEndpointProvider::urlForEndpointNamed("issue", {{"issueId", "42"}}), url);
    }
    const LogCapture log;
    EXPECT_FALSE(QELEndpointProvider::urlForEndpointNamed("search"));
}

TEST(EndpointProvider, TheConfigurationsAddressCarriesTheDeviceAndOutlivesEveryTable)
{
    // These characters must arrive escaped, the comma as %2C and the space as %20; even the dot
    // is.
    Settings::set("appIdentifier", "no.lumora, plus");
    QELEndpointProvider::setUpEndpointProviderWithConfigurationURL("http://a/config");
    // Replacing the table must not remove the address set before it: without that no new
    // configuration could be fetched.
    QELEndpointProvider::setUpEndpointProviderWithConfiguration({});
    EXPECT_THAT(QELEndpointProvider::urlForEndpointNamed("configuration").value().toStdString(),
        testing::MatchesRegex(
            "http://a/config\\?appId=no%2Elumora%2C%20plus&appVersion=[^&]+&deviceType=ipad&deviceOS=iOS"
            "&deviceOSVersion=8%2E0&deviceModel=Tablet&deviceIdentifier=[^&]+"));
}

TEST(Version, ComparesComponentsAsNumbers)
{
    // Missing components count as 0 and so do those that are not numbers, so "1.2b" equals "1.0".
    // What follows a plus is ignored, and a number too long for 64 bits must still come out larger
    // than 9 rather than wrap.
    const std::tuple<const char*, const char*, int> cases[]
        = {{"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"1.9.9", "2", -1}, {"1.2b", "1.0", 0}, {"1.2+b.9", "1.2", 0},
            {"", "0.0", 0}, {"1.-1", "1", 0}, {"99999999999999999999", "9", 1}};
    for (const auto& [left, right, order] : cases)
        EXPECT_EQ(QELVersion(left).compare(QELVersion(right)), order) << left << " against " << right;
}

TEST(Version, AForcedUpdateGoesBeforeASuggestedOne)
{
    Settings::set("clientVersion", "3.1.0");
    const Recorder forced(kForceApplicationUpdateNotification.signal());
    const Recorder suggested(kSuggestApplicationUpdateNotification.signal());
    const auto release = [](const char* version) { return QJsonObject{{"versionString", version}, {"title", "Ny"}}; };

    checkForApplicationUpdate({});
    // 3.1 equals the installed 3.1.0, so nothing is sent. Next 3.0 is older and 3.2 newer, which
    // gives a suggestion; in the last call both are newer and the forced one goes alone.
    checkForApplicationUpdate({release("3.1"), release("3.1")});
    checkForApplicationUpdate({release("3.0"), release("3.2")});
    checkForApplicationUpdate({release("3.1.1"), release("4")});
    EXPECT_EQ(suggested.values(), std::vector{release("3.2")});
    EXPECT_EQ(forced.values(), std::vector{release("3.1.1")});
}

class ConfigurationManagerTest : public testing::Test, public NewsstandFixture {
protected:
    void becomeActiveLater()
    {
        settle();
        clock.advance(10);
        kApplicationDidBecomeActiveNotification.post();
    }

    ManualClock clock;
    LogCapture log;
};

TEST_F(ConfigurationManagerTest, AFirstStartThatFailsCanBeRetried)
{
    newsstand.stop();
    const auto manager = QELConfigurationManager::instance();
    ASSERT_TRUE(waitUntil([&] { return manager->loadError.get(); }));
    EXPECT_EQ(manager->loadError.get()->failureReason, "Nettverksfeil");
    EXPECT_FALSE(manager->isLoadingNow());

    ASSERT_TRUE(newsstand.start());
    // Just one answer is bad, so the second retry gets the real configuration.
    newsstand.addFault({.kind = Fault::Garbage, .times = 1});
    manager->retryLoadNow();
    ASSERT_TRUE(waitUntil([&] { return manager->loadError.get(); }));
    EXPECT_FALSE(QELConfigurationManager::configuration());

    manager->retryLoadNow();
    loadConfigurationAndBundles();
    EXPECT_TRUE(QELPublicationOfflineConfiguration::isAutoDownloadAllowedForPubId(sample::daily));
    EXPECT_TRUE(QELStorageFileHelper::pathForIntegrationIndexFile().exists());
    EXPECT_TRUE(QELStorageFileHelper::pathForPaywallIndexFile().exists());
}

TEST_F(ConfigurationManagerTest, ALaterStartNeedsNoNetwork)
{
    loadConfigurationAndBundles();
    newsstand.stop();
    QELConfigurationManager::resetInstance();

    EXPECT_EQ(loadConfigurationAndBundles()->publications.publicationIds().size(),
        newsstand.configuration().value("publications")["custom"].toObject().size());
    // That a bundle cannot be refreshed is logged and is no load error: the stored ones still
    // count as downloaded.
    ASSERT_TRUE(waitUntil([&] { return log.contains("Could not load the web bundle"); }));
    settle();
    EXPECT_FALSE(QELConfigurationManager::instance()->loadError.get());
    EXPECT_TRUE(QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get());
}

TEST_F(ConfigurationManagerTest, AChangeIsPublishedWithItsEndpointsAlreadyInPlace)
{
    loadConfigurationAndBundles();
    Subject<QString> timeUrls;
    const Recorder seen(timeUrls.signal());
    Lifetime lifetime;
    // Subscribing gives the current configuration, and the change makes the second value. The URL
    // is looked up inside the callback, so a signal sent before the table was replaced would give
    // the old address.
    QELConfigurationManager::instance()->configurationSignal()
        | subscribe(lifetime, [timeUrls] { timeUrls.next(QELEndpointProvider::urlForEndpointNamed("time").value()); });

    newsstand.setConfigurationValue("endpoints.time", "http://clock.test/now");
    becomeActiveLater();
    ASSERT_TRUE(seen.waitForValues(2));
    EXPECT_EQ(seen.values()[1], "http://clock.test/now?");
}

TEST_F(ConfigurationManagerTest, ABundleThatFailedOnTheFirstStartIsFetchedOnRetry)
{
    newsstand.addFault({.pattern = "integration.zip", .times = 1});
    loadConfiguration();
    ASSERT_TRUE(waitUntil([&] { return log.contains("Could not load the web bundle integration"); }));
    settle();
    EXPECT_FALSE(QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get());

    QELConfigurationManager::instance()->retryLoadNow();
    loadConfigurationAndBundles();
    // The retry fetched the missing bundle without asking for the configuration again.
    EXPECT_EQ(newsstand.requestCount("configurations"), 1);
}

TEST_F(ConfigurationManagerTest, EverythingIsFetchedAgainAfterAllContentIsDeleted)
{
    const auto before = loadConfigurationAndBundles();
    // A download still running could write files after the deletion.
    settle();
    QELStorageFileHelper::deleteAllContent();
    EXPECT_NE(loadConfigurationAndBundles(), before);
    EXPECT_TRUE(QELStorageFileHelper::pathForIntegrationIndexFile().exists());
}

} // namespace

} // namespace lumora
