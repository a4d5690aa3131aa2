// The path scheme, the folder stores and the factory that owns them.
#include "core/storage/issue_image_lists.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "storage_fixture.h"

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using FolderStores = StorageFixture;

TEST_F(FolderStores, PathsFollowTheScheme)
{
    // Temporary content lies under Caches and offline content under QELDocuments, but
    // configuration is in QELDocuments for both. An empty issue id leaves out the issue level.
    // Folder names are case-sensitive: "Offline" is not the offline store and lands in Caches.
    const std::pair<StoragePath, QString> cases[] = {
        {Paths::pathForArticleJson("p", "i", "a b.ø", temp.location()),
            "Caches/temp/publications/p/issues/i/articles/a b.ø.json"},
        {Paths::pathForImages("k", "p", "i", offline.location()),
            "QELDocuments/offline/publications/p/issues/i/images/k"},
        {Paths::pathForImages("k", "p", "", temp.location()), "Caches/temp/publications/p/images/k"},
        {Paths::pathForConfigName("n", "temp"), "QELDocuments/temp/config/n"},
        {Paths::pathForZipMetaFile("fonts"), "QELDocuments/offline/config/fonts.zip.meta"},
        {Paths::pathForPaywallIndexFile(), "QELDocuments/offline/config/resources/paywall/index.html"},
        {Paths::pathForPublicationJson("p", StorageLocation::forFolder("Offline")),
            "Caches/Offline/publications/p/publication.json"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(path.toString(), libraryFolder() + '/' + expected);
        // The space and the "ø" make this round trip depend on correct escaping.
        EXPECT_EQ(StoragePath::fromUrlText(path.toUrlText()), path);
    }
}

TEST_F(FolderStores, UnsafeIdsTouchNothing)
{
    ASSERT_TRUE(temp.saveIssue("kept", {}, "p", "i"));
    const QString source = downloaded("x");
    // Some of the calls below return nothing, so the total size of the home folder is what shows
    // that they wrote and deleted nothing.
    const quint64 sizeBefore = files::folderSize(StoragePath(homeFolder()));

    // An empty id, a dot or a trailing slash would resolve to a real folder. The id with a null
    // character would be cut to "i" by the system's file calls and so reach the stored issue.
    for (const QString& id : QStringList{"", ".", "..", "../p", "i/", "/", QString("i") + QChar::Null}) {
        EXPECT_FALSE(temp.saveIssue("x", {}, id, "i"));
        EXPECT_FALSE(temp.saveArticle("x", {}, "p", "i", id));
        EXPECT_FALSE(temp.moveToStoreIssue(source, {}, "p", id));
        EXPECT_FALSE(temp.moveToStoreAsset(source, {}, id, "p", "i"));
        EXPECT_FALSE(temp.loadIssue("p", id));
        EXPECT_FALSE(temp.deletePublicationId("p", id));
        EXPECT_FALSE(Paths::pathForZipFile(id).isValid());
        EXPECT_THAT(temp.listIssues(id), IsEmpty());
        temp.deleteImageFolder(id, "p", "i");
        temp.copyPublicationId("p", id, offline);
    }
    EXPECT_EQ(files::folderSize(StoragePath(homeFolder())), sizeBefore);
    EXPECT_EQ(shown(temp.loadIssue("p", "i")), "kept|");
}

TEST_F(FolderStores, ContentLoadsWhateverBecameOfItsMeta)
{
    EXPECT_TRUE(temp.loadIssue("p", "i").error().is("QELIssueStorage", 2));
    ASSERT_TRUE(temp.saveIssue("json", etag("V1"), "p", "i"));
    EXPECT_EQ(temp.loadIssueMeta("p", "i").value(), (StorageMeta{{"etag", "V1"}}));

    const StoragePath meta = QELBaseStorage::metaPath(Paths::pathForIssueJson("p", "i", temp.location()));
    // Zero stands for no error here, because a default Error takes the place of a missing one.
    const auto metaErrorCode = [&] { return temp.loadIssue("p", "i").value().metaError.value_or(Error()).code; };
    // Broken, empty or trailing input gives code 3. A bare string is valid JSON and passes without
    // an error, though it holds no headers.
    for (const auto& [content, code] : {std::pair{"{\"etag\":", 3}, {"", 3}, {"1,2", 3}, {"\"bare\"", 0}}) {
        ASSERT_TRUE(files::write(content, meta));
        EXPECT_EQ(metaErrorCode(), code) << content;
    }
    ASSERT_TRUE(files::remove(meta));
    // A missing meta file has its own code, 2, and the content still loads with empty meta.
    EXPECT_EQ(metaErrorCode(), 2);
    EXPECT_EQ(shown(temp.loadIssue("p", "i")), "json|");
}

TEST_F(FolderStores, MetaKeepsEveryHeaderAsItCame)
{
    const StorageMeta headers{{"ETag", R"("quoted" \ back\slash)"}, {"X-Odd", QString("tab\tnew\nline\x01 end")},
        {"Content-Disposition", "attachment; filename=\"Østlandet – 1€.jpg\""}, {"X-Empty", ""}};
    ASSERT_TRUE(temp.saveIssue("json", headers, "p", "i"));
    // Only the keys change, to lower case; the values must come back character for character.
    EXPECT_EQ(temp.loadIssueMeta("p", "i").value(), QELBaseStorage::convertToLowerCaseKeys(headers));

    ASSERT_TRUE(temp.saveIssue("json", {}, "p", "i"));
    // Saving with empty meta replaces the earlier headers, so none of them can be taken for those
    // of the new content.
    EXPECT_EQ(temp.loadIssueMeta("p", "i").value(), StorageMeta());
}

TEST_F(FolderStores, DownloadsReplaceTheStoredCopy)
{
    for (const QString version : {"old", "new"}) {
        ASSERT_TRUE(offline.moveToStoreIssue(downloaded(version.toUtf8()), etag(version), "p", "i"));
        ASSERT_TRUE(offline.moveToStoreArticle(downloaded(version.toUtf8()), etag(version), "p", "i", "a"));
        const QString asset = downloaded(version.toUtf8());
        ASSERT_TRUE(offline.moveToStoreAsset(asset, etag(version), "hash", "p", "i"));
        // Unlike its name, the asset call leaves the source file in place.
        EXPECT_TRUE(QFile::exists(asset));
    }
    EXPECT_EQ(shown(offline.loadIssue("p", "i")), "new|new");
    EXPECT_EQ(shown(offline.loadArticle("p", "i", "a")), "new|new");
    EXPECT_EQ(shown(offline.loadAsset("hash", "p", "i")), "new|new");
}

// Content and meta are replaced together or not at all. The old pair must still load after each
// failure, and the folder, hidden entries included, must hold no half-written file.
TEST_F(FolderStores, AFailedWriteIsReportedAndCostsNoStoredCopy)
{
    ASSERT_TRUE(temp.saveAsset("old", etag("old"), "hash", "p", "i"));
    const QByteArray large(50'000, 'x');
    const auto expectOldCopyAfter = [&](const Result<>& result) {
        // A failed ASSERT in a lambda leaves only the lambda, so the remaining cases still run.
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().is("QELIssueStorage", 1));
        EXPECT_EQ(shown(temp.loadAsset("hash", "p", "i")), "old|old");
        EXPECT_THAT(files::list(Paths::pathForIssueAssetsDirectory("p", "i", temp.location()), files::Hidden::Included),
            UnorderedElementsAre("hash", "hash.meta"));
    };
    const auto onAFullDisk = [](const auto& write) {
        // The limit ends with this scope, so the checks that follow run with room on the disk.
        const FullDisk disk(1000);
        return write();
    };

    // The download is made before the limit applies; otherwise the set-up itself would fail.
    const QString source = downloaded(large);
    expectOldCopyAfter(onAFullDisk([&] { return temp.saveAsset(large, etag("new"), "hash", "p", "i"); }));
    expectOldCopyAfter(onAFullDisk([&] { return temp.moveToStoreAsset(source, etag("new"), "hash", "p", "i"); }));
    expectOldCopyAfter(
        onAFullDisk([&] { return temp.moveToStoreAsset(downloaded("new"), etag(large), "hash", "p", "i"); }));
    expectOldCopyAfter(temp.moveToStoreAsset("/missing", etag("new"), "hash", "p", "i"));
}

TEST_F(FolderStores, AKilledWriterLeavesEveryFileWhole)
{
    const QByteArrayList versions{QByteArray(300'000, 'a'), QByteArray(200'000, 'b')};
    const QString source = downloaded(versions[1]);
    const auto writeBothVersions = [&] {
        for (const QByteArray& version : versions)
            temp.saveAsset(version, etag(version), "hash", "p", "i");
        temp.moveToStoreAsset(source, etag(versions[0]), "hash", "p", "i");
    };
    // One full write comes before the first fork, so even the round with a limit of zero bytes has
    // a whole copy to find.
    writeBothVersions();

    // The kernel ends the writer in the very call that takes a file past the limit, or else at a moment of its own.
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // SIGKILL cannot be caught, so the writer gets no chance to tidy up. Signal handlers
            // and the size limit belong to the child process and do not touch the test.
            std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
            // The limit grows from 0 to 585,039 bytes in steps of 15,001, so the cut falls at many
            // places in the 200,000 and 300,000 byte files.
            const rlimit size{rlim_t(round) * 15'001, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &size);
            std::signal(SIGALRM, [](int) { raise(SIGKILL); });
            // Above 310,000 bytes even the largest file fits, meta included, so from round 21 on a
            // timer kills the writer after 6,657 to 12,363 microseconds. In earlier rounds 0.9
            // seconds is only a fallback.
            ualarm(size.rlim_cur > 310'000 ? round * 317 : 900'000, 0);
            for (;;)
                writeBothVersions();
        }
        int status = 0;
        waitpid(writer, &status, 0);
        // Any other ending would mean that the writer was not interrupted as planned, and the
        // round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const QELStorageObject stored = temp.loadAsset("hash", "p", "i").value();
        EXPECT_TRUE(versions.contains(stored.data)) << round;
        // Data and meta are checked separately because a kill may fall between the two files. Each
        // must be whole, but they need not belong to the same write.
        EXPECT_TRUE(versions.contains(stored.meta.value("etag").toUtf8())) << round;
        EXPECT_EQ(temp.listAllAssets("p", "i").size(), 1u);
    }
}

TEST_F(FolderStores, MovingAnIssueNeverCostsTheTargetItsOnlyCopy)
{
    ASSERT_TRUE(offline.saveArticle("stale", {}, "p", "i", "a"));
    ASSERT_TRUE(temp.saveIssue("fresh", {}, "p", "i"));
    // Despite its name the call moves the folder. It replaces the target as a whole and does not
    // merge, so the stale article disappears.
    temp.copyPublicationId("p", "i", offline);
    EXPECT_FALSE(temp.isIssueFolderInStorage("p", "i"));
    EXPECT_FALSE(offline.loadArticle("p", "i", "a"));

    // The source is gone by now, and the next call has the same folder as source and target.
    // Clearing the target before looking at the source would lose the only copy in either case.
    temp.copyPublicationId("p", "i", offline);
    offline.copyPublicationId("p", "i", offline);
    EXPECT_EQ(shown(offline.loadIssue("p", "i")), "fresh|");
    EXPECT_THAT(offline.listIssues("p"), ElementsAre("i"));
}

TEST_F(FolderStores, AFolderMoveThatFailsPutsTheOldFolderBack)
{
    // Nothing can be moved into itself, which shows only after the old folder has been set aside.
    const StoragePath outer = StoragePath(temporaryFolder()) / "outer";
    ASSERT_TRUE(files::write("old", outer / "inner" / "file"));
    EXPECT_FALSE(files::move(outer, outer / "inner"));
    // The inner folder is the target, so it is the one set aside. Its file can be read under the
    // old path only if it was put back.
    EXPECT_EQ(files::read(outer / "inner" / "file").value(), "old");
}

TEST_F(FolderStores, AFolderMovesBetweenFileSystems)
{
    // A rename cannot cross file systems, so moving from shared memory to the home folder has to
    // copy and then delete.
    const QTemporaryDir elsewhere("/dev/shm/lumora-test-XXXXXX");
    if (!elsewhere.isValid())
        GTEST_SKIP() << "There is no second file system to write to";
    const StoragePath source = StoragePath(elsewhere.path()) / "issue";
    ASSERT_TRUE(files::write("moved", source / "articles" / "a.json"));
    ASSERT_TRUE(offline.saveIssue("replaced", {}, "p", "i"));

    ASSERT_TRUE(files::move(source, Paths::pathForIssueDirectory("p", "i", offline.location())));
    EXPECT_FALSE(source.exists());
    EXPECT_FALSE(offline.loadIssue("p", "i"));
    EXPECT_EQ(shown(offline.loadArticle("p", "i", "a")), "moved|");
    // No helper folder from the copy may be left where it would be listed as an issue.
    EXPECT_THAT(offline.listIssues("p"), ElementsAre("i"));
}

TEST_F(FolderStores, ListsByLastAccess)
{
    ManualClock clock;
    // The dot in the second id shows that only the ".json" ending is cut from file names.
    for (const char* articleId : {"old", "re.read"}) {
        ASSERT_TRUE(temp.saveArticle("{}", {}, "p", "i", articleId));
        temp.touchArticleId(articleId, "i", "p");
    }
    temp.touchIssueId("i", "p");
    const QDateTime touched = Clock::currentDate();
    clock.advance(10);
    // Reading an article renews the article's date but not that of its issue, which is why the
    // issue still counts as old below.
    temp.touchArticleId("re.read", "i", "p");

    EXPECT_THAT(temp.listAllArticles("p", "i"), UnorderedElementsAre("old", "re.read"));
    EXPECT_THAT(temp.listArticlesNotReadAfter(touched.addSecs(1), "p", "i"), ElementsAre("old"));
    EXPECT_THAT(temp.listIssuesLastAccessedBeforeDate(touched.addSecs(1), "p"), ElementsAre("i"));
    // Both comparisons are strict: an issue touched at exactly the given moment is neither before
    // it nor read after it.
    EXPECT_THAT(temp.listIssuesLastAccessedBeforeDate(touched, "p"), IsEmpty());
    EXPECT_FALSE(temp.isReadAfter(touched, "p", "i"));
    EXPECT_TRUE(temp.isReadAfter(touched.addSecs(-1), "p", "i"));

    // Touching a missing issue is logged and must not create its folder, or an empty issue would
    // appear in the lists.
    temp.touchIssueId("missing", "p");
    EXPECT_TRUE(log.contains("Could not touch"));
    EXPECT_FALSE(temp.isIssueFolderInStorage("p", "missing"));
}

TEST_F(FolderStores, TheOfflineStatusChoosesTheStore)
{
    // An issue without a database entry belongs to the temporary store.
    EXPECT_TRUE(factory->issueStorage("i", "p")->isTempStorage());
    addItem("i", OfflineStatus::None);
    for (int status = 0; status <= 7; ++status) {
        database->updateOfflineItemStatus(OfflineStatus(status), "i", "p");
        // Only statuses 0 and 3 keep an issue in the temporary store. The loop ends on 7, so the
        // issue is in the offline store for the map below.
        EXPECT_EQ(factory->issueStorage("i", "p")->isTempStorage(), status == 0 || status == 3) << status;
        EXPECT_EQ(factory->imageStorage<QELBaseStorage>("i", "p")->isTempStorage(), status == 0 || status == 3);
    }

    // The map's key is made of publication and issue, so the two routes to "i" from different
    // hosts share one entry.
    const auto stores = factory->storageMapForRoutes({{"h", "p", "i"}, {"h", "p", "other"}, {"g", "p", "i"}});
    EXPECT_THAT(stores.keys(), ElementsAre("p_i", "p_other"));
    EXPECT_THAT(stores.values(), ElementsAre(factory->issueOfflineStorage(), factory->issueTempStorage()));
}

TEST_F(FolderStores, DeletingContentKeepsTheSwitchesAndResetsTheSharedObjects)
{
    const auto resets = std::make_shared<int>(0);
    Paths::addResetHandler([resets] { ++*resets; });
    // The factory is fetched anew on each call, because deleting everything replaces the shared
    // objects. Within one factory the service is created once and then reused.
    const auto service
        = [] { return QELStorageFactory::instance()->offlineService<int>([] { return std::make_shared<int>(); }); };
    // Holding the old service keeps its address taken, so a new one cannot compare equal by
    // chance.
    const auto serviceBefore = service();
    addItem("kept", OfflineStatus::Downloaded);
    database->setAutoDownload(true, "p");
    for (const char* issueId : {"kept", "cached"}) {
        ASSERT_TRUE(factory->issueStorage(issueId, "p")->saveIssue("{}", {}, "p", issueId));
        ASSERT_TRUE(database->addAssetEntryForUrl("url", "p", issueId));
    }

    Paths::deleteTempContent();
    EXPECT_FALSE(temp.loadIssue("p", "cached"));
    EXPECT_TRUE(offline.loadIssue("p", "kept"));
    EXPECT_THAT(routedIssues(), ElementsAre("kept"));
    // Deleting temporary content leaves the shared objects as they are.
    EXPECT_EQ(service(), serviceBefore);

    Paths::deleteAllContent();
    // The database file stays, along with SQLite's write-ahead log and shared-memory file, because
    // the switches such as automatic download are kept in it. The routes and offline items are
    // removed from its tables.
    EXPECT_THAT(files::list(Paths::pathForBaseDirectory(StorageBase::Permanent), files::Hidden::Included),
        testing::UnorderedElementsAre("offlineDB.sqlite3", "offlineDB.sqlite3-wal", "offlineDB.sqlite3-shm"));
    EXPECT_THAT(routedIssues(), IsEmpty());
    EXPECT_FALSE(database->offlineItem("p", "kept"));
    EXPECT_TRUE(QELStorageFactory::offlineStorage()->autoDownload("p"));
    EXPECT_NE(service(), serviceBefore);
    // Of the two deletions only one calls the reset handlers.
    EXPECT_EQ(*resets, 1);
}

TEST_F(FolderStores, ListsAnIssuesPicturesAtTheScreensWidth)
{
    Device::setKind(DeviceKind::Phone);
    Device::setPixelDensity(2);
    // The data holds the awkward cases: a section without content, an article with only a tablet
    // format, a section cover without dimensions and a card in two sizes.
    const auto issue = dataObjectFromJsonData<QELIssue>(R"({"id": "i", "publicationId": "p",
        "cover": {"baseUrl": "https://i/", "identifier": "c", "originalDimensions": {"width": 1200, "height": 800}},
        "sections": [{"mainArticleId": "a", "items": [{"id": "a", "type": "article"}]}, {}],
        "articles": [{"articleId": "tablet", "formats": {"ipad_landscape": {"coverImage": {}}}}, {"articleId": "a", "formats": {
            "section_cover": {"coverImage": {"baseUrl": "https://i/", "identifier": "no dimensions"}},
            "iphone": {"coverImage": {"originalDimensions": {"width": 1, "height": 1}}, "metaArticleCardPresentation":
                {"imagesPreSized": {"16_9": [{"width": 1600, "height": 900, "url": "wide"},
                                             {"width": 640, "height": 360, "url": "fit"}]}}}}}]})")
                           .value();
    const auto named = [](const char* name) { return testing::Field(&QELAssetTransfer::fileName, name); };

    const auto covers = listOfCoverImages(*issue, offline);
    // A file name is made of ratio, width and height. 1200 by 800 gives 1.50, and at 640 pixels
    // wide the height is 426.67, rounded to 427 in the name but cut to 426 in the address.
    ASSERT_THAT(covers, ElementsAre(named("1.50_640_427")));
    EXPECT_TRUE(covers[0].url.contains("width=640,height=426,"));
    EXPECT_EQ(StoragePath::fromUrlText(covers[0].fileFolder),
        Paths::pathForImages(issue->cover->imageIdentifier(), "p", "i", offline.location()));
    // Without dimensions the ratio and the height become zero, and the picture is still listed.
    // The empty section adds nothing.
    EXPECT_THAT(listOfSectionCoverImages(*issue, offline), ElementsAre(named("0.00_640_0")));

    const auto cards = listOfArticleCardPresentationImages(*issue, offline);
    // The 640-pixel version is taken over the 1600-pixel one because it already matches the width;
    // 640 / 360 gives the 1.78 in its name.
    ASSERT_THAT(cards, ElementsAre(named("1.78_640_360"), named("1.00_320_320")));
    EXPECT_EQ(cards[0].url, "fit");
}

} // namespace
} // namespace lumora
