// The hits that the two measuring plug-ins send, as a server receives them.

#include "core/foundation/date_texts.h"
#include "core/statistics/plugins/tns_plugin.h"
#include "core/statistics/plugins/xiti_plugin.h"
#include "newsstand/newsstand.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "support/printers.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

namespace lumora {

class Plugins : public testing::Test {
protected:
    using Query = QMap<QString, QString>;

    void SetUp() override
    {
        ASSERT_TRUE(newsstand.start());
        Settings::set("xitiAddress", newsstand.url("/statistics/xiti"));
        Settings::set("xitiSiteId", "77");
        entry["endpoint"] = newsstand.url("/statistics/tns?host={{subdomain}}&cp=:cp&again={{cp}}&url=:url");
    }

    static QELStatShareInfo page(const QString& articleId, const QString& pubId = "daily", int daysFromNow = 0)
    {
        QELStatShareInfo page;
        page.articleId = articleId;
        page.articleTitle = "Ny bro & ferje";
        page.publicationId = pubId;
        page.issueDate = Clock::currentDate().addDays(daysFromNow);
        page.articleLiveDate = dateWithISO8601String("2014-10-06T23:30:00Z");
        return page;
    }

    // The one hit that is sent within the delay.
    NewsstandRequest nextHit()
    {
        clock.advance(2);
        EXPECT_TRUE(waitUntil([&] { return newsstand.requestCount() > 0; }));
        const auto hits = newsstand.requests();
        newsstand.clearRequests();
        EXPECT_EQ(hits.size(), 1);
        return hits.value(0);
    }

    Newsstand newsstand;
    ManualClock clock;
    const QString today = computeDateOnlyISO8601String(Clock::currentDate());
    QJsonObject entry = QJsonDocument::fromJson(R"({
        "feedPubId": "feed", "dailyPubId": "daily", "recommendedPubId": "picks", "articleIdReplace": "urn:",
        "shareMapping": {"mail": "E-post"}, "subdomain": "avis", "cpTablet": "brett/", "cpMobile": "mobil/",
        "XiTiLevel2s": {"XiTiLevel2TodaysIssue": 11, "XiTiLevel2Recommended": 12, "XiTiLevel2NewsNow": "13",
                        "XiTiLevel2Archive": 14, "XiTiLevel2Homescreen": 15}})")
                            .object();
};

TEST_F(Plugins, XiTiNamesThePageAndTheReader)
{
    QELXiTiStatisticsPlugin plugin(entry);
    plugin.didReadArticle(page("urn:7"), {{{"quor", {"pluss"}}}, {"quor"}, "device"});
    EXPECT_EQ(nextHit().query,
        (Query{{"s", "77"}, {"s2", "11"}, {"pid", "urn:7"}, {"pchap", "Relatert Artikkel"}, {"pidt", "2014-10-06"},
            {"p", "7_Ny_bro_&_ferje_Relatert Artikkel_" + today}, {"an", "device"}, {"ac", "3"}}));

    plugin.didEnterHomeScreenNamed("main", {{}, {"quor"}, "device"});
    EXPECT_EQ(nextHit().query,
        (Query{{"s", "77"}, {"s2", "15"}, {"pid", "homescreen_main"}, {"pchap", "Hjem"}, {"pidt", today}, {"p", "Hjem"},
            {"an", "device"}, {"ac", "2"}}));

    const std::pair<QString, QString> contents[]
        = {{"feed", "Nyhetsbildeforsiden_Siste"}, {"daily", "Avisforsiden_2014-10-06"}, {"FEED", "Unknown_ToC"}};
    for (const auto& [pubId, name] : contents) {
        plugin.didOpenTableOfContents("i", "Siste", dateWithISO8601String("2014-10-06"), pubId, {});
        EXPECT_EQ(nextHit().query["p"], name);
    }
}

TEST_F(Plugins, EditionsAreToldApart)
{
    const std::tuple<QString, int, QString, QString> cases[] = {
        {"feed", 0, "13", "brett/nyhetsbildet/"},
        {"FEED", 0, "13", "brett/ukjent/"},
        {"daily", 1, "11", "brett/dagens/"},
        {"daily", -2, "14", "brett/utgavearkiv/"},
        {"picks", 0, "12", "brett/anbefalt/"},
        {"other", 0, "0", "brett/ukjent/"},
    };
    for (const auto& [pubId, days, level2, contentPath] : cases) {
        QELXiTiStatisticsPlugin(entry).didReadArticle(page("a", pubId, days), {});
        EXPECT_EQ(nextHit().query["s2"], level2);
        TNSStatisticsPlugin(entry, {}).didReadArticle(page("a", pubId, days), {});
        EXPECT_EQ(nextHit().query["cp"], contentPath);
    }

    entry.remove("feedPubId");
    QELXiTiStatisticsPlugin(entry).didReadArticle(page("a", ""), {});
    EXPECT_EQ(nextHit().query["s2"], "0");
}

TEST_F(Plugins, OnlyThePageThatTheReaderStaysOnIsCountedAndOnlyOnce)
{
    QELXiTiStatisticsPlugin plugin(entry);
    plugin.didReadArticle(page("passed"), {});
    clock.advance(1.9);
    plugin.didReadArticle(page("read"), {});
    EXPECT_EQ(nextHit().query["pid"], "read");

    plugin.didReadArticle(page("read"), {});
    clock.advance(5);
    plugin.didReadArticle(page("passed"), {});
    EXPECT_EQ(nextHit().query["pid"], "passed");
}

TEST_F(Plugins, AShareIsAClickThatIsDatedByItsIssuesLiveDate)
{
    QELStatShareInfo share = page("urn:7");
    share.issueLiveDate = std::exchange(share.issueDate, {});
    share.shareMedium = "mail";
    share.sectionTitle = "Nyheter";
    QELXiTiStatisticsPlugin(entry).didShareArticle(share, {});
    EXPECT_EQ(nextHit().query,
        (Query{{"s", "77"}, {"s2", "11"}, {"p", "shareArticle_E-post_7_Ny bro & ferje_Nyheter"}, {"clic", "A"},
            {"an", ""}, {"ac", "1"}}));
}

TEST_F(Plugins, TnsFillsItsTemplate)
{
    Device::setKind(DeviceKind::Phone);
    entry["publicationIdToTrackForTOC"] = QJsonArray{"daily"};
    TNSStatisticsPlugin plugin(entry, "Browser/1");
    plugin.didOpenTableOfContents("i", "Lørdag :cp #1", {}, "daily", {});
    plugin.didOpenTableOfContents("i", "Ikke med", {}, "feed", {});
    const auto hit = nextHit();
    EXPECT_EQ(hit.query,
        (Query{{"host", "avis"}, {"cp", "mobil/utgavearkiv/"}, {"again", "mobil/utgavearkiv/"},
            {"url", "Lørdag :cp #1"}}));
    EXPECT_EQ(hit.headers["user-agent"], "Browser/1 _app_");

    entry.remove("cpMobile");
    TNSStatisticsPlugin(entry, {}).didReadArticle(page("no-share-url"), {});
    EXPECT_EQ(
        nextHit().query, (Query{{"host", "avis"}, {"cp", "dagens/"}, {"again", "dagens/"}, {"url", "no-share-url"}}));
}

TEST_F(Plugins, NothingIsSentWithoutAnAddress)
{
    Settings::set("xitiAddress", "");
    QELXiTiStatisticsPlugin(entry).didEnterHomeScreenNamed("main", {});
    TNSStatisticsPlugin(entry, {}).appDidLaunch();
    for (const char* key : {"endpoint", "subdomain"}) {
        QJsonObject broken = entry;
        broken[key] = 5;
        TNSStatisticsPlugin(broken, {}).didReadArticle(page("a"), {});
    }
    clock.advance(5);

    Settings::set("tnsAddress", newsstand.url("/statistics/tns"));
    TNSStatisticsPlugin(entry, {}).appDidBecomeInactive();
    EXPECT_EQ(
        nextHit().query, (Query{{"site", "lumora"}, {"app", "missingApplicationName"}, {"ac", "app.background"}}));
}

} // namespace lumora
