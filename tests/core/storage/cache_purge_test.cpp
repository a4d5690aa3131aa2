// The cache purge, and the disk monitor that drives it.
#include "core/foundation/offline_helper.h"
#include "core/model/publication.h"
#include "core/storage/cache_purge_service.h"
#include "core/storage/system_manager.h"
#include "platform/base/clock.h"
#include "platform/reactive/app_events.h"
#include "storage_fixture.h"
#include "support/waiting.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr qint64 kMebibyte = 1024 * 1024;
constexpr int kHour = 3600;
constexpr int kMonth = 30 * 24 * kHour;

// Ages are set against the manual clock. Articles and pictures must be added before their issue,
// because a new entry in a folder renews the folder's own date and would undo the age set by
// addIssue.
class CachePurge : public StorageFixture {
protected:
    void setAge(const StoragePath& path, int seconds) const
    {
        temp.setModificationDate(Clock::currentDate().addSecs(-seconds), path);
    }

    // The article needs one asset, whose address is made from the article's id.
    void addArticle(const QString& issueId, const QString& articleId, int age) const
    {
        const QString url = "https://assets/" + articleId;
        const auto json = QString(R"({"formats": {"ipad_landscape": {"assets": {"stylesheets": ["%1"]}}}})").arg(url);
        ASSERT_TRUE(temp.saveArticle(json.toUtf8(), {}, "p", issueId, articleId));
        // The asset's file name is the MD5 of its address. The same address stands in the
        // article's JSON and in the database, which lets the purge link the three.
        ASSERT_TRUE(temp.saveAsset("css", {}, QELOfflineHelper::md5(url), "p", issueId));
        ASSERT_TRUE(database->addAssetEntryForUrl(url, "p", issueId));
        // The age goes on the JSON file and must come last, since writing the file would give it a
        // new date.
        setAge(Paths::pathForArticleJson("p", issueId, articleId, temp.location()), age);
    }

    void addIssue(
        const QString& issueId, int age, const QByteArray& json = R"({"articles": [{"articleId": "a"}]})") const
    {
        ASSERT_TRUE(temp.saveIssue(json, {}, "p", issueId));
        setAge(Paths::pathForIssueDirectory("p", issueId, temp.location()), age);
    }

    // The file has a size but takes no room.
    void addPicture(const QString& issueId, const QString& key, qint64 size = 1) const
    {
        // With an empty issue id the picture lands in the publication's own image folder, outside
        // every issue.
        const StoragePath file = Paths::pathForImages(key, "p", issueId, temp.location()) / "file";
        ASSERT_TRUE(files::write({}, file));
        ASSERT_TRUE(QFile::resize(file.toString(), size));
    }

    ManualClock clock;
};

TEST_F(CachePurge, EachPassReachesHalfAsFarBack)
{
    // The start threshold is halved once per iteration: 60 minutes at iteration 2 is 3600 / 4 =
    // 900 seconds. Text with a unit is read as its number. Zero, negative, NaN and null values
    // fall back to seven days, or 604,800 seconds, so null at iteration 3 gives 604,800 / 8 =
    // 75,600.
    const std::tuple<const char*, int, int> cases[] = {{"60", 0, 3600}, {"60", 2, 900}, {"\" 1.5 min\"", 0, 90},
        {"0", 0, 604'800}, {"-5", 1, 302'400}, {"\"nan\"", 0, 604'800}, {"null", 3, 75'600}};
    for (const auto& [threshold, iteration, seconds] : cases) {
        const auto publication = dataObjectFromJsonData<QELPublication>(
            QByteArray(R"({"cachePurgeStrategy": {"startThresholdMinutes": )") + threshold + "}}")
                                     .value();
        EXPECT_EQ(
            QELCachePurgeService::nextDateLimit(publication.get(), iteration).secsTo(Clock::currentDate()), seconds)
            << threshold;
    }
}

TEST_F(CachePurge, ByIssueLooksOnlyAtTheIssuesOwnAge)
{
    ASSERT_TRUE(factory->publicationStorage()->savePublication(
        R"({"cachePurgeStrategy": {"type": "byIssue", "startThresholdMinutes": 120}})", {}, "p"));
    // The limit is two hours. Each issue's article has an age that contradicts the issue's own, so
    // a purge that looked at articles would keep the wrong issue.
    addArticle("recent", "a", kMonth);
    addIssue("recent", kHour);
    addArticle("old", "a", 0);
    addIssue("old", 3 * kHour);

    QELCachePurgeService::purgeOldDataFromCache(0);
    EXPECT_THAT(temp.listIssues("p"), ElementsAre("recent"));
    EXPECT_THAT(temp.listAllArticles("p", "recent"), ElementsAre("a"));
    EXPECT_THAT(routedIssues(), ElementsAre("recent"));
}

// No publication is stored here, and the purge then goes by article. The recent article stays with
// its asset. The old one goes, and so does the unlisted one, recent as it is, because the issue's
// contents do not name it.
TEST_F(CachePurge, ByArticleKeepsWhatRecentArticlesAndTheContentsNeed)
{
    // The card belongs to the old article, yet its picture must stay: the contents page still
    // shows it after the article itself is gone.
    const QStringList shownInContents{QELOfflineHelper::md5("cover"), QELOfflineHelper::md5("card")};
    for (const QString& key : shownInContents + QStringList{"inline"})
        addPicture("i", key);
    addPicture("bystander", "inline");
    addIssue("bystander", 0, "not JSON");
    addArticle("i", "recent", kHour);
    addArticle("i", "old", kMonth);
    addArticle("i", "unlisted", kHour);
    // The JSON claims the id of another issue. The purge has to go by the folder's name, or it
    // would take the inline picture from the bystander.
    addIssue("i", kMonth, R"({"id": "bystander", "publicationId": "p", "cover": {"identifier": "cover"},
        "articles": [{"articleId": "recent"}, {"articleId": "old", "formats": {"ipad_landscape":
            {"metaArticleCardPresentation": {"imagesPreSized": {"16_9": [{"url": "card"}]}}}}}]})");

    QELCachePurgeService::purgeOldDataFromCache(0);
    EXPECT_THAT(temp.listAllArticles("p", "i"), ElementsAre("recent"));
    EXPECT_THAT(temp.listAllAssets("p", "i"),
        ElementsAre(testing::Property(&StoragePath::fileName, QELOfflineHelper::md5("https://assets/recent"))));
    EXPECT_THAT(database->assetEntriesForPublicationId("p", "i"),
        ElementsAre(testing::Field(&QELAsset::url, "https://assets/recent")));
    EXPECT_THAT(temp.listImageFolders("p", "i"), testing::UnorderedElementsAreArray(shownInContents));
    EXPECT_THAT(temp.listImageFolders("p", "bystander"), ElementsAre("inline"));
}

TEST_F(CachePurge, AnOldIssueGoesWithItsLastArticleButOfflineCopiesKeepTheirRoutes)
{
    for (const char* issueId : {"old", "reopened", "offline old", "offline reopened"}) {
        addArticle(issueId, "a", kMonth);
        // Only ids ending in "old" get an old issue folder. The reopened ones lose their article
        // but keep the issue.
        addIssue(issueId, QString(issueId).endsWith("old") ? kMonth : kHour);
    }
    // Without readable contents a fresh article cannot save an old issue.
    addArticle("unreadable", "a", 0);
    addIssue("unreadable", kMonth, "not JSON");
    for (const char* issueId : {"offline old", "offline reopened"})
        ASSERT_TRUE(offline.saveIssue("{}", {}, "p", issueId));
    // This route belongs to an issue that is in neither store. The purge leaves it alone, and only
    // cleanUpAssets removes it.
    ASSERT_TRUE(database->addAssetEntryForUrl("url", "p", "nowhere"));

    QELCachePurgeService::purgeOldDataFromCache(0);
    EXPECT_THAT(temp.listIssues("p"), UnorderedElementsAre("reopened", "offline reopened"));
    EXPECT_THAT(routedIssues(), UnorderedElementsAre("offline old", "offline reopened", "nowhere"));
    QELCachePurgeService::cleanUpAssets();
    EXPECT_THAT(routedIssues(), UnorderedElementsAre("offline old", "offline reopened"));
}

TEST_F(CachePurge, PassesGoOnThroughFruitlessOnesAndStopAtTheTarget)
{
    // Counted from the default week, the limits run 168, 84, 42, 21, 10.5, 5.25 and 2.625 hours.
    // The first four reach nothing, the fifth takes the 16-hour issue and the seventh the 4-hour
    // one. A loop that gave up after a pass without deletions would stop too early.
    for (const int hours : {1, 4, 16}) {
        addPicture(QString::number(hours), "picture", 100 * kMebibyte);
        addIssue(QString::number(hours), hours * kHour, "not JSON");
    }
    QELSystemManager::deleteIssuesUntilCacheFolderSizeIsBelowThreshold();
    EXPECT_THAT(temp.listIssues("p"), ElementsAre("1"));
}

TEST_F(CachePurge, PassesEndWhenTheCacheCannotShrink)
{
    // Such a start lies beyond any date, yet the halving still has to get down to an issue two
    // seconds old.
    ASSERT_TRUE(factory->publicationStorage()->savePublication(
        R"({"cachePurgeStrategy": {"startThresholdMinutes": 1e300}})", {}, "p"));
    // This picture is in no issue, so the cache stays above the target whatever is purged, and the
    // loop needs another reason to end.
    addPicture("", "never purged", 300 * kMebibyte);
    addIssue("i", 2);
    ASSERT_TRUE(database->addAssetEntryForUrl("url", "p", "nowhere"));

    QELSystemManager::deleteIssuesUntilCacheFolderSizeIsBelowThreshold();
    EXPECT_THAT(temp.listIssues("p"), IsEmpty());
    // The stray route is gone too, so the asset clean-up is part of this run.
    EXPECT_THAT(routedIssues(), IsEmpty());
}

TEST_F(CachePurge, TheMonitorChecksAfterActivationAndEveryFiveMinutes)
{
    const auto cacheIssueOfSize = [&](qint64 size) {
        addPicture("i", "picture", size);
        addIssue("i", kMonth);
    };
    const auto isStillCachedAfter = [&](double seconds) {
        clock.advance(seconds);
        settle();
        return temp.isIssueFolderInStorage("p", "i");
    };
    QELSystemManager manager;
    manager.startMonitoringDiskUsage();

    cacheIssueOfSize(201 * kMebibyte);
    // The check comes a minute after activation: 59 seconds are too few, 61 are enough.
    kApplicationDidBecomeActiveNotification.post();
    EXPECT_TRUE(isStillCachedAfter(59));
    EXPECT_FALSE(isStillCachedAfter(2));

    cacheIssueOfSize(201 * kMebibyte);
    // The clock now stands at 61 seconds, so these waits lead to 299 and 301, on either side of
    // the five-minute check.
    EXPECT_TRUE(isStillCachedAfter(238));
    EXPECT_FALSE(isStillCachedAfter(2));

    cacheIssueOfSize(199 * kMebibyte);
    // The check at 600 seconds falls within this wait, but 199 MiB is below the threshold, so even
    // a month-old issue stays.
    EXPECT_TRUE(isStillCachedAfter(300));
}

} // namespace
} // namespace lumora
