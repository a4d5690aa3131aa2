// The offline database: its migrations, items, asset routes and transfer tables.
#include "core/foundation/offline_helper.h"
#include "core/storage/download_operation.h"
#include "core/storage/transfer_storage.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "storage_fixture.h"
#include "support/waiting.h"

#include <thread>

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Transfers = QELTransferStorage;

// Works on two databases: the shared one from the base fixture, and a second file that a test
// fills by hand before opening a storage on it.
class OfflineDatabase : public StorageFixture {
protected:
    // A failing ASSERT leaves this helper but not the calling test, which goes on. The queue is
    // local, so it is gone before a storage opens the file.
    void prepareOldFile(std::initializer_list<const char*> statements) const
    {
        DatabaseQueue queue(oldFile);
        for (const char* sql : statements)
            ASSERT_TRUE(queue.executeUpdate(sql)) << sql;
    }

    static int tableCount(const QELOfflineStorage& storage)
    {
        return storage.dbQueue()->executeCount("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    }

    // Rows go under issue "i" and publication "p". The answer is set from inside the block, which
    // relies on inDatabase having run it before returning.
    static bool registerAsset(const QString& url, const QString& type = {}, const QString& fileName = {})
    {
        bool isNewlyQueued = false;
        Transfers::dbQueue()->inDatabase([&](Database& connection) {
            isNewlyQueued = Transfers::registerAssetTransfer(url, "i", "p", type, fileName, {}, connection);
        });
        return isNewlyQueued;
    }

    const QString oldFile = temporaryFolder() + "/old.sqlite3";
};

// Has no column for automatic retries, so the 0 which the migration test reads for them cannot
// come from the old row.
constexpr const char* kFirstIssuesTable = "CREATE TABLE Issues (pubId TEXT, issueId TEXT, newError INTEGER, "
                                          "status INTEGER, progress REAL, errorType INTEGER, errorMessage TEXT)";

TEST_F(OfflineDatabase, MigrationKeepsRowsAndAcceptsTablesThatExist)
{
    EXPECT_EQ(tableCount(*database), 6);
    prepareOldFile({kFirstIssuesTable, "CREATE TABLE Assets (hash)", "CREATE TABLE Publications (pubId, autoDownload)",
        "INSERT INTO Issues (pubId, issueId, status, progress) VALUES ('p', 'i', 4, 0.5)", "PRAGMA user_version = 1"});

    // Each pass leaves the version that the next one opens: the first finds 1, the second 9, the
    // third 0, and each must end at 3 with the row intact.
    for (const char* nextVersion : {"PRAGMA user_version = 9", "PRAGMA user_version = 0", "PRAGMA user_version = 3"}) {
        const QELOfflineStorage storage(oldFile);
        EXPECT_EQ(storage.databaseSchemaVersion(), 3);
        EXPECT_EQ(tableCount(storage), 6);
        const OfflineItemPtr item = storage.offlineItem("p", "i");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->status.get(), OfflineStatus::Downloaded);
        EXPECT_EQ(item->progressValue, 0.5);
        EXPECT_EQ(item->numberOfAutomaticRetries, 0);
        ASSERT_TRUE(storage.dbQueue()->executeUpdate(nextVersion));
    }
}

TEST_F(OfflineDatabase, OneFailedStatementRollsTheWholeMigrationBack)
{
    // Tables and indexes share one set of names in SQLite, so this index keeps a table called
    // ArticleTransfer from being created.
    prepareOldFile({kFirstIssuesTable, "CREATE INDEX ArticleTransfer ON Issues (status)", "PRAGMA user_version = 1"});
    const QELOfflineStorage storage(oldFile);
    EXPECT_EQ(storage.databaseSchemaVersion(), 1);
    EXPECT_EQ(tableCount(storage), 1);
}

TEST_F(OfflineDatabase, ACorruptOrUnopenableFileOnlyGivesFailures)
{
    // SQLite reads the header lazily, so this file fails at the first statement. The second path
    // lies in a missing folder and fails on opening. Both must give the same errors.
    const QByteArray rubbish(8192, 'x');
    ASSERT_TRUE(replaceFile(oldFile, rubbish));
    for (const QString& path : {oldFile, temporaryFolder() + "/missing/file"}) {
        QELOfflineStorage storage(path);
        EXPECT_TRUE(storage.insertOfflineItem({}).error().is("QELDownloadStorage", 1));
        EXPECT_TRUE(storage.removeOfflineItem("p", "i").error().is("QELOfflineStorage", 2));
        EXPECT_TRUE(storage.addAssetEntriesForUrlStrings({"url"}, "p", "i").error().is("QELAssetRoutingStorage", 1));
        EXPECT_FALSE(storage.updateProgress(1, "i", "p"));
        EXPECT_THAT(storage.listOfflineItemsThatShouldBeDownloaded(), IsEmpty());
    }
    EXPECT_TRUE(log.contains("Could not set progress"));
    EXPECT_EQ(readFile(oldFile).value(), rubbish);
}

TEST_F(OfflineDatabase, ACommitOnAFullDiskIsReportedAndLeavesTheDatabaseUsable)
{
    ASSERT_TRUE(database->addAssetEntryForUrl("kept", "p", "before"));
    Result<> added;
    {
        // The limit is the file's present size, so the 200,000 characters do not fit. The scope
        // ends before the next write, which lifts the limit again.
        const FullDisk disk(QFileInfo(database->dbPath()).size());
        added = database->addAssetEntriesForUrlStrings({QString(200'000, 'x')}, "p", "lost");
    }
    EXPECT_FALSE(added);
    EXPECT_TRUE(database->addAssetEntriesForUrlStrings({"url"}, "p", "later"));
    // The failed transaction left no "lost" row, and it did not stay open on the connection, or
    // "later" could not have been written.
    EXPECT_THAT(routedIssues(), testing::UnorderedElementsAre("before", "later"));
}

TEST_F(OfflineDatabase, TheDownloadQueueIsInOrderOfInsertion)
{
    // The last id would drop the table if it were pasted into the SQL text; it has to survive as
    // plain data.
    for (const char* issueId : {"z", "again", "done", "a'; DROP TABLE Issues; --"})
        addItem(issueId, OfflineStatus::Queued);
    // Adding an issue again neither moves it to the end nor, with Failed, takes it out of the
    // queue.
    addItem("z", OfflineStatus::Failed);
    database->updateOfflineItemToStatus(OfflineStatus::Downloaded, 1, "done", "p");
    EXPECT_TRUE(database->updateOfflineItemStatus(OfflineStatus::Queued, "unknown", "p"));
    // Removing and adding again gives up the old place, so "again" moves from second to last.
    ASSERT_TRUE(database->removeOfflineItem("p", "again"));
    addItem("again", OfflineStatus::None);

    QStringList queue;
    for (const OfflineItemPtr& item : database->listOfflineItemsThatShouldBeDownloaded())
        queue += item->issueId;
    EXPECT_THAT(queue, ElementsAre("z", "a'; DROP TABLE Issues; --", "again"));
    EXPECT_THAT(database->listOfflineItemsWithStatus(OfflineStatus::Downloaded), SizeIs(1));
}

TEST_F(OfflineDatabase, RoutesAreKeptForEachIssueAndAListStopsAtItsFirstFailure)
{
    // ABORT undoes just the one statement and leaves the transaction's earlier ones standing, so a
    // single URL fails in the middle of the list.
    ASSERT_TRUE(database->dbQueue()->executeUpdate(
        "CREATE TRIGGER refuse BEFORE INSERT ON Assets WHEN NEW.url = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(database->addAssetEntryForUrl("a", "p", "other"));
    // "a" is stored once though given twice, and "A" is a URL of its own. "bad" ends the list, so
    // two rows remain.
    const auto added = database->addAssetEntriesForUrlStrings({"a", "a", "A", "bad", "never"}, "p", "i");
    ASSERT_FALSE(added);
    EXPECT_TRUE(added.error().is("QELAssetRoutingStorage", 1));
    EXPECT_TRUE(log.contains("Could not make an cache entry for: bad"));
    EXPECT_THAT(database->assetEntriesForPublicationId("p", "i"), SizeIs(2));
    EXPECT_THAT(database->assetEntriesForHash(QELOfflineHelper::md5("a")), SizeIs(2));

    database->removeAssets("p", "i");
    EXPECT_THAT(routedIssues(), ElementsAre("other"));
}

TEST_F(OfflineDatabase, ConnectionsFromBeforeAndAfterAResetWaitForEachOther)
{
    QELStorageFactory::resetInstance();
    const auto write = [](QELOfflineStorage& storage, const QString& issueId) {
        for (int index = 0; index < 10; ++index)
            EXPECT_TRUE(storage.addAssetEntriesForUrlStrings({QString::number(index)}, "p", issueId));
    };
    // Each storage has its own connection, so the two writers are kept apart by the file's lock
    // alone: a blocked write has to wait, not fail.
    std::thread oldWriter([&] { write(*database, "old"); });
    write(*QELStorageFactory::offlineStorage(), "new");
    oldWriter.join();
    EXPECT_EQ(database->dbQueue()->executeCount("SELECT count(*) FROM Assets"), 20);
}

// Copying the log flushes the disk, which would hold up every file that a download writes meanwhile.
TEST_F(OfflineDatabase, TheLogIsCopiedIntoTheFileOnlyOnceTheDatabaseHasBeenQuiet)
{
    ManualClock clock;
    const QString file = temporaryFolder() + "/logged.sqlite3";
    const auto fileSize = [&] { return QFileInfo(file).size(); };
    DatabaseQueue queue(file);
    queue.executeCount("PRAGMA journal_mode = WAL");
    queue.checkpointInBackground();
    ASSERT_TRUE(queue.executeUpdate("CREATE TABLE t (b BLOB)"));
    // About 1,500 pages of 4 kB, each in a commit of its own.
    for (int index = 0; index < 75; ++index)
        ASSERT_TRUE(queue.executeUpdate("INSERT INTO t VALUES (zeroblob(80000))"));
    // 75 rows of 80,000 bytes are 6 MB, past the 1,000 pages at which SQLite by default copies the
    // log back. The file staying below 1 MiB shows that this is off.
    const qint64 before = fileSize();
    EXPECT_LT(before, 1 << 20);

    // This small write restarts the wait. At 0.11 it is 0.06 old and nothing may happen, though
    // the big rows are 0.11 old; at 0.16 it is 0.11 old and the copy is due.
    clock.advance(0.05);
    ASSERT_TRUE(queue.executeUpdate("INSERT INTO t VALUES (zeroblob(1))"));
    clock.advance(0.06);
    // The manual clock stands still here; real time lets a copy made too early show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fileSize(), before);

    clock.advance(0.05);
    EXPECT_TRUE(waitUntil([&] { return fileSize() > 75 * 80'000; }));
}

TEST_F(OfflineDatabase, ReenteringTheQueueThrowsAndRollsBackInsteadOfHanging)
{
    const auto reenter = [&](Database& connection) {
        // Without this row there would be nothing to roll back, and the empty list at the end
        // would prove nothing.
        QELOfflineStorage::addAssetEntryForHash("h", "p", "i", "url", connection);
        // Goes to the queue that is running this very block, so waiting for its turn would never
        // end.
        database->deleteAllAssets();
        return TransactionEnd::Commit;
    };
    EXPECT_THROW(database->dbQueue()->inTransaction(reenter), AssertionFailure);
    EXPECT_THAT(routedIssues(), IsEmpty());
}

TEST_F(OfflineDatabase, AnIssueTransferCountsItsAttemptsAndKeepsItsProgress)
{
    EXPECT_FALSE(Transfers::isWaitingForUncompletedIssueTransfers("i", "p"));
    Transfers::markIssueTransferRequested("i", "p");
    Transfers::increaseIssueTransferTotalCountBy(5, "i", "p");
    Transfers::increaseIssueTransferCompletedCount("i", "p");
    Transfers::setStep(TransferStep::Articles, "i", "p");
    Transfers::updateIssueTransfer("i", "p", TransferStatus::Queued);
    // A second request raises the attempts to 2 but keeps the counts, 5 and 1, and the step, so a
    // restart does not lose progress.
    Transfers::markIssueTransferRequested("i", "p");

    EXPECT_EQ(Transfers::listCurrentIssueTransfer().value().description(),
        "<QELIssueTransfer: self.attempts=2, self.pubId=p, self.issueId=i, self.status=1, self.message=Requesting "
        "issue json, self.totalCount=5, self.completedCount=1, self.errorCode=0, self.step=2>");
    EXPECT_EQ(Transfers::step("i", "p"), TransferStep::Articles);
    EXPECT_TRUE(Transfers::isWaitingForUncompletedIssueTransfers("i", "p"));
    // Waiting follows the status and not the counts: 1 of 5 is completed, yet a failed issue is no
    // longer waited for.
    Transfers::updateIssueTransfer("i", "p", TransferStatus::Failed);
    EXPECT_FALSE(Transfers::isWaitingForUncompletedIssueTransfers("i", "p"));
}

TEST_F(OfflineDatabase, RegisteringAnAssetSaysWhetherItIsNewlyQueued)
{
    EXPECT_FALSE(registerAsset(""));
    EXPECT_TRUE(registerAsset("url", {}, "first"));
    // The empty type above was stored as this one, so the row exists already. Another type makes a
    // row of its own for the same URL.
    EXPECT_FALSE(registerAsset("url", kAssetTransferType));
    EXPECT_TRUE(registerAsset("url", kIssueImageTransferType));

    const auto batch = Transfers::queuedAssets("i", "p", 50);
    ASSERT_THAT(batch, SizeIs(2));
    EXPECT_THAT(Transfers::queuedAssets("i", "p", 1), SizeIs(1));
    // The batch was read before this, so it is out of date. Marking it as started must go by the
    // stored status, or a finished asset would be fetched again.
    Transfers::updateAssetTransfer("url", "i", kIssueImageTransferType, "p", TransferStatus::Completed);
    Transfers::markAssetTransfersStarted(batch);
    EXPECT_THAT(Transfers::queuedAssets("i", "p", 50), IsEmpty());
    EXPECT_TRUE(Transfers::isWaitingForRequestedAssetTransfers("i", "p"));
    EXPECT_EQ(Transfers::assetTransfer("url", "i", "p", kIssueImageTransferType).value().attempts, 0);

    // A started row is queued again but not replaced: it keeps its one attempt and the file name
    // "first".
    EXPECT_TRUE(registerAsset("url", {}, "second"));
    const QELAssetTransfer again = Transfers::assetTransfer("url", "i", "p", kAssetTransferType).value();
    EXPECT_EQ(std::tie(again.status, again.attempts, again.fileName), std::tuple(TransferStatus::Queued, 1, "first"));
}

TEST_F(OfflineDatabase, QueuedAssetsGoOnAfterTheRowGiven)
{
    for (const QString url : {"a", "b", "c", "d"})
        ASSERT_TRUE(registerAsset(url));
    // Registered last yet returned right after "b/Asset", so the order is by URL and type, not by
    // insertion.
    ASSERT_TRUE(registerAsset("b", kIssueImageTransferType));
    const auto urlsOf = [](const std::vector<QELAssetTransfer>& rows) {
        QStringList urls;
        for (const QELAssetTransfer& row : rows)
            urls << row.url + '/' + row.type;
        return urls;
    };

    EXPECT_EQ(urlsOf(Transfers::queuedAssets("i", "p", 2)), QStringList({"a/Asset", "b/Asset"}));
    // Going on by URL alone would skip "b/IssueImage", so the key holds the type too.
    EXPECT_EQ(urlsOf(Transfers::queuedAssets("i", "p", 2, Transfers::AssetKey{"b", kAssetTransferType})),
        QStringList({"b/IssueImage", "c/Asset"}));
    Transfers::updateAssetTransfer("c", "i", kAssetTransferType, "p", TransferStatus::Completed);
    EXPECT_EQ(urlsOf(Transfers::queuedAssets("i", "p", 2, Transfers::AssetKey{"b", kIssueImageTransferType})),
        QStringList({"d/Asset"}));
    EXPECT_THAT(Transfers::queuedAssets("i", "p", 2, Transfers::AssetKey{"d", kAssetTransferType}), IsEmpty());
}

TEST_F(OfflineDatabase, OutcomesOfABatchAreSettledTogether)
{
    constexpr int kErrorCode = 1;
    for (const QString url : {"x", "y"})
        ASSERT_TRUE(registerAsset(url));
    const auto row
        = [](const QString& url) { return Transfers::assetTransfer(url, "i", "p", kAssetTransferType).value(); };
    ASSERT_TRUE(Transfers::settleAssetTransfers({{row("x"), TransferStatus::Completed, "Completed"},
        {row("y"), TransferStatus::Queued, "Not found", kErrorCode}}));
    EXPECT_EQ(std::tuple(row("x").status, row("x").message, row("x").errorCode),
        std::tuple(TransferStatus::Completed, "Completed", 0));
    EXPECT_EQ(std::tuple(row("y").status, row("y").message, row("y").errorCode),
        std::tuple(TransferStatus::Queued, "Not found", kErrorCode));

    // A failed attempt leaves its code when a later one succeeds, as each used to be written alone.
    ASSERT_TRUE(Transfers::settleAssetTransfers({{row("y"), TransferStatus::Completed, "Completed"}}));
    EXPECT_EQ(row("y").errorCode, kErrorCode);

    {
        const FullDisk disk(QFileInfo(database->dbPath()).size());
        // The outcome of x would fit by itself, but y's message does not. Both rows stay Completed
        // because the batch is one transaction.
        EXPECT_FALSE(Transfers::settleAssetTransfers({{row("x"), TransferStatus::Failed, "Gone", kErrorCode},
            {row("y"), TransferStatus::Failed, QString(200'000, 'x')}}));
    }
    EXPECT_EQ(
        std::tuple(row("x").status, row("y").status), std::tuple(TransferStatus::Completed, TransferStatus::Completed));
}

TEST_F(OfflineDatabase, TheSummaryCountsOneIssuesRows)
{
    Transfers::dbQueue()->inDatabase([](Database& connection) {
        for (const auto& [articleId, issueId] : {std::pair{"a", "i"}, {"b", "i"}, {"a", "other"}})
            Transfers::insertArticleTransfer(articleId, issueId, "p", TransferStatus::Queued, 0, {}, connection);
    });
    Transfers::markArticleTransferStarted("a", "i", "p");
    Transfers::updateArticleTransfer("a", "i", "p", TransferStatus::Completed, "done");
    EXPECT_EQ(Transfers::articleTransfer("a", "i", "p").value().attempts, 1);
    EXPECT_TRUE(Transfers::isWaitingForUncompletedArticleTransfers("i", "p"));
    int index = 0;
    // Three failures and three successes make 3/6. The code reported is 7, shared by two failures,
    // and not the 0 of the successes.
    for (const int code : {3, 7, 7, 0, 0, 0}) {
        const QString url = QString::number(++index);
        registerAsset(url);
        Transfers::registerErrorForAssetTransfer(code, "why", url, kAssetTransferType, "i", "p");
        Transfers::updateAssetTransfer(
            url, "i", kAssetTransferType, "p", code ? TransferStatus::Failed : TransferStatus::Completed);
    }

    const QELTransferSummary summary = Transfers::transferSummaryOfEntireProcess("i", "p");
    EXPECT_EQ(summary.debugDescription(), "Articles: 1/2 - Assets: 3/6");
    EXPECT_EQ(summary.assetErrorCode, 7);
    EXPECT_EQ(summary.articleErrorCode, 0);

    Transfers::removeAllTransferData("i", "p");
    EXPECT_EQ(Transfers::transferSummaryOfEntireProcess("i", "p").debugDescription(), "Articles: 0/0 - Assets: 0/0");
    EXPECT_THAT(Transfers::listArticles("other", "p"), SizeIs(1));
}

TEST(TransferSummary, NinetyPercentOfBothCountsAsDownloaded)
{
    // Articles and assets are judged apart: 44 of 50 is 88 percent and fails, though 54 of 60
    // together would be 90. Having no assets is fine; having no articles is not.
    const std::pair<QELTransferSummary, bool> cases[] = {{{9, 10, 45, 50}, true}, {{10, 10, 0, 0}, true},
        {{8, 9, 5, 5}, false}, {{10, 10, 44, 50}, false}, {{0, 0, 5, 5}, false}};
    for (const auto& [summary, isAcceptable] : cases)
        EXPECT_EQ(summary.acceptableCompletionRate(), isAcceptable) << summary.debugDescription().toStdString();
}

TEST_F(OfflineDatabase, QueueItemsTolerateMissingColumnsAndCancelledOperationsDoNotRun)
{
    // Columns are matched without regard to case, and the absent pubId reads as empty text.
    const auto items
        = database->dbQueue()->queryAll("SELECT 'i' AS ISSUEID", {}, QELDownloadQueueItem::mapFromResultSet);
    EXPECT_EQ(items.at(0).description(), "<QELDownloadQueueItem: self.issueId=i, self.pubId=>");

    int runs = 0;
    // The blocks add 1 and 10, so the sum tells which of them ran.
    QELDownloadOperation wanted(
        "p", "i", [&] { runs += 1; }, nullptr);
    QELDownloadOperation cancelled(
        "p", "i", [&] { runs += 10; }, nullptr);
    cancelled.cancel();
    wanted.main();
    cancelled.main();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace lumora
