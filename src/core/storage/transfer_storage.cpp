/*
 * Keeps the record of downloads in three tables, for issues, articles and assets, whose rows are
 * found by publication and issue and, below that, by article id or by url and type. A transfer is
 * registered, then marked as started, which adds an attempt, and later given a closing status,
 * message or error code; the waiting queries and the summary read the progress from these rows.
 * Methods that take a Database run inside the caller's block or transaction, while the others go
 * through dbQueue() themselves. The ids are plain strings whose order differs between methods, so
 * check each call against its signature.
 */
#include "core/storage/transfer_storage.h"

#include "core/storage/storage_factory.h"

namespace lumora {

namespace {

using enum TransferStatus;

// Table names cannot be bound, so statements that serve several tables are put together from these.
constexpr const char* kIssueTable = "IssueTransfer";
constexpr const char* kArticleTable = "ArticleTransfer";
constexpr const char* kAssetTable = "AssetTransfer";

// Begins with a space so that it can follow "SELECT *" or "DELETE", and ends in a condition that
// callers extend with " AND ...". The values must be bound with pubId first, then issueId, ahead
// of those for any added condition.
std::string rowsOfIssue(const char* table)
{
    return std::string(" FROM ") + table + " WHERE pubId = ? AND issueId = ?";
}

// True says that the statement ran, not that a row matched. Where that matters, ask changes(), as
// registerAssetTransfer() does.
bool update(std::string_view sql, const SqlValues& values)
{
    return QELTransferStorage::dbQueue()->executeUpdate(sql, values).has_value();
}

// Commits whatever the statements returned and tells the caller nothing about failures. Use
// isAllOnRecord() where the outcome counts.
void inOneTransaction(const std::function<void(Database&)>& work)
{
    QELTransferStorage::dbQueue()->inTransaction([&](Database& database) {
        work(database);
        return TransactionEnd::Commit;
    });
}

// Whether every statement of the work took and the whole was committed. Nothing of it stays otherwise.
bool isAllOnRecord(const std::function<bool(Database&)>& work)
{
    bool didAllTake = false;
    const auto committed = QELTransferStorage::dbQueue()->inTransaction([&](Database& database) {
        didAllTake = work(database);
        return didAllTake ? TransactionEnd::Commit : TransactionEnd::RollBack;
    });
    // The two flags cover different failures: a commit can still fail after every statement took.
    return committed.has_value() && didAllTake;
}

template<QELTransferMapping Row>
std::vector<Row> queryAll(std::string_view sql, const SqlValues& values)
{
    return QELTransferStorage::dbQueue()->queryAll(sql, values, Row::mapFromResultSet);
}

template<QELTransferMapping Row>
std::optional<Row> queryFirst(std::string_view sql, const SqlValues& values)
{
    // Reads every matching row before it takes the first, so keep it to queries that match few.
    const auto rows = queryAll<Row>(sql, values);
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

bool hasUnfinishedRows(const char* table, const QString& issueId, const QString& pubId)
{
    // One row that is neither Completed nor Failed is enough, hence the LIMIT. Failed counts as
    // finished, so a broken download does not keep an issue waiting, and an issue without rows in
    // the table is not waiting either.
    const std::string sql = "SELECT 1" + rowsOfIssue(table) + " AND status NOT IN (?, ?) LIMIT 1";
    return QELTransferStorage::dbQueue()->executeCount(sql, {pubId, issueId, Completed, Failed}) > 0;
}

} // namespace

// Asks the factory at each call and keeps no copy, because deleteAllContent() resets the factory
// and a kept queue would outlive that.
std::shared_ptr<DatabaseQueue> QELTransferStorage::dbQueue() { return QELStorageFactory::offlineStorage()->dbQueue(); }

bool QELTransferStorage::markIssueTransferRequested(const QString& issueId, const QString& pubId)
{
    // The insert makes sure that there is a row for the update to count on. On a repeated request
    // the insert is ignored and the update alone adds the attempt and sets Requested again. In one
    // transaction, no row can stay behind without its attempt.
    return isAllOnRecord([&](Database& database) {
        return registerIssueTransfer(issueId, pubId, Requested, "Requesting issue json", database)
            && increaseIssueTransferAttempts(issueId, pubId, database);
    });
}

bool QELTransferStorage::registerIssueTransfer(
    const QString& issueId, const QString& pubId, TransferStatus status, const QString& message, Database& database)
{
    constexpr auto sql = "INSERT OR IGNORE INTO IssueTransfer (pubId, issueId, status, message) VALUES (?, ?, ?, ?)";
    // A row that already exists keeps its status and message, and this still succeeds.
    return database.executeUpdate(sql, {pubId, issueId, status, message}).has_value();
}

bool QELTransferStorage::increaseIssueTransferAttempts(const QString& issueId, const QString& pubId, Database& database)
{
    return database
        .executeUpdate("UPDATE IssueTransfer SET attempts = (attempts + 1), status = ? WHERE pubId = ? AND issueId = ?",
            {Requested, pubId, issueId})
        .has_value();
}

// Takes pubId first, unlike its neighbours. Both are strings, so the compiler will not notice a
// swap; the issue would simply not be found.
std::optional<QELIssueTransfer> QELTransferStorage::issueTransfer(const QString& pubId, const QString& issueId)
{
    return queryFirst<QELIssueTransfer>("SELECT *" + rowsOfIssue(kIssueTable), {pubId, issueId});
}

std::optional<QELIssueTransfer> QELTransferStorage::listCurrentIssueTransfer()
{
    return queryFirst<QELIssueTransfer>("SELECT * FROM IssueTransfer", {});
}

void QELTransferStorage::updateIssueTransferCompletedCount(
    int completed, unsigned total, const QString& issueId, const QString& pubId)
{
    update("UPDATE IssueTransfer SET completedCount = ?, totalCount = ? WHERE pubId = ? AND issueId = ?",
        {completed, total, pubId, issueId});
}

bool QELTransferStorage::increaseIssueTransferTotalCountBy(int amount, const QString& issueId, const QString& pubId)
{
    // The addition is done in SQL, so two callers that raise the count at the same time cannot
    // overwrite each other's result, as they could by reading it and writing back a sum.
    return update("UPDATE IssueTransfer SET totalCount = (totalCount + ?) WHERE pubId = ? AND issueId = ?",
        {amount, pubId, issueId});
}

bool QELTransferStorage::increaseIssueTransferCompletedCount(const QString& issueId, const QString& pubId)
{
    return update("UPDATE IssueTransfer SET completedCount = (completedCount + 1) WHERE pubId = ? AND issueId = ?",
        {pubId, issueId});
}

void QELTransferStorage::updateIssueTransfer(const QString& issueId, const QString& pubId, TransferStatus status)
{
    update("UPDATE IssueTransfer SET status = ? WHERE pubId = ? AND issueId = ?", {status, pubId, issueId});
}

bool QELTransferStorage::isWaitingForUncompletedIssueTransfers(const QString& issueId, const QString& pubId)
{
    return hasUnfinishedRows(kIssueTable, issueId, pubId);
}

void QELTransferStorage::registerErrorForIssue(
    int code, const QString& message, const QString& issueId, const QString& pubId)
{
    // Leaves the status alone. Until updateIssueTransfer() sets Failed or Completed, the issue
    // still counts as unfinished.
    update("UPDATE IssueTransfer SET errorCode = ?, message = ? WHERE pubId = ? AND issueId = ?",
        {code, message, pubId, issueId});
}

void QELTransferStorage::setStep(TransferStep step, const QString& issueId, const QString& pubId)
{
    update("UPDATE IssueTransfer SET step = ? WHERE pubId = ? AND issueId = ?", {step, pubId, issueId});
}

TransferStep QELTransferStorage::step(const QString& issueId, const QString& pubId)
{
    // The stored number is cast straight to the enum, so renumbering TransferStep would change the
    // meaning of rows already on disk.
    return TransferStep(dbQueue()->executeCount("SELECT step" + rowsOfIssue(kIssueTable), {pubId, issueId}));
}

bool QELTransferStorage::insertArticleTransfer(const QString& articleId, const QString& issueId, const QString& pubId,
    TransferStatus status, int attempts, const QString& message, Database& database)
{
    constexpr auto sql = "INSERT OR IGNORE INTO ArticleTransfer (pubId, issueId, articleId, status, attempts, message) "
                         "VALUES (?, ?, ?, ?, ?, ?)";
    // Registering an article again changes nothing: the existing row keeps its status, attempts
    // and message, and the values passed here are dropped.
    return database.executeUpdate(sql, {pubId, issueId, articleId, status, attempts, message}).has_value();
}

bool QELTransferStorage::markArticleTransferStarted(
    const QString& articleId, const QString& issueId, const QString& pubId)
{
    // Stays false if the block never gets to run, so the caller does not take the start as
    // recorded.
    bool isOnRecord = false;
    dbQueue()->inDatabase(
        [&](Database& database) { isOnRecord = increaseArticleTransferAttempts(articleId, issueId, pubId, database); });
    return isOnRecord;
}

bool QELTransferStorage::increaseArticleTransferAttempts(
    const QString& articleId, const QString& issueId, const QString& pubId, Database& database)
{
    // Has no condition on the status, unlike markAssetTransfersStarted(): a Completed or Failed
    // article becomes Requested again and counts as unfinished from then on.
    return database
        .executeUpdate("UPDATE ArticleTransfer SET attempts = (attempts + 1), status = ? "
                       "WHERE pubId = ? AND issueId = ? AND articleId = ?",
            {Requested, pubId, issueId, articleId})
        .has_value();
}

std::optional<QELArticleTransfer> QELTransferStorage::articleTransfer(
    const QString& articleId, const QString& issueId, const QString& pubId)
{
    return queryFirst<QELArticleTransfer>(
        "SELECT *" + rowsOfIssue(kArticleTable) + " AND articleId = ?", {pubId, issueId, articleId});
}

std::vector<QELArticleTransfer> QELTransferStorage::listArticles(const QString& issueId, const QString& pubId)
{
    return queryAll<QELArticleTransfer>("SELECT *" + rowsOfIssue(kArticleTable), {pubId, issueId});
}

void QELTransferStorage::updateArticleTransfer(
    const QString& articleId, const QString& issueId, const QString& pubId, TransferStatus status, Database& database)
{
    database.executeUpdate("UPDATE ArticleTransfer SET status = ? WHERE pubId = ? AND issueId = ? AND articleId = ?",
        {status, pubId, issueId, articleId});
}

void QELTransferStorage::updateArticleTransfer(
    const QString& articleId, const QString& issueId, const QString& pubId, TransferStatus status)
{
    // Inside a block that already has the database, call the overload that takes it instead, so
    // that the change belongs to the same transaction.
    dbQueue()->inDatabase(
        [&](Database& database) { updateArticleTransfer(articleId, issueId, pubId, status, database); });
}

void QELTransferStorage::updateArticleTransfer(const QString& articleId, const QString& issueId, const QString& pubId,
    TransferStatus status, const QString& message)
{
    update("UPDATE ArticleTransfer SET status = ?, message = ? WHERE pubId = ? AND issueId = ? AND articleId = ?",
        {status, message, pubId, issueId, articleId});
}

// The only one of these overloads that reports success, which lets a caller's transaction roll
// back when the status was not written.
bool QELTransferStorage::updateArticleTransfer(const QString& articleId, const QString& issueId, const QString& pubId,
    TransferStatus status, const QString& message, Database& database)
{
    constexpr auto sql
        = "UPDATE ArticleTransfer SET status = ?, message = ? WHERE pubId = ? AND issueId = ? AND articleId = ?";
    return database.executeUpdate(sql, {status, message, pubId, issueId, articleId}).has_value();
}

bool QELTransferStorage::isWaitingForUncompletedArticleTransfers(const QString& issueId, const QString& pubId)
{
    return hasUnfinishedRows(kArticleTable, issueId, pubId);
}

void QELTransferStorage::registerErrorForArticle(
    int code, const QString& message, const QString& articleId, const QString& issueId, const QString& pubId)
{
    // As with issues, only the code and message change; the status has to be set separately.
    update("UPDATE ArticleTransfer SET errorCode = ?, message = ? WHERE pubId = ? AND issueId = ? AND articleId = ?",
        {code, message, pubId, issueId, articleId});
}

bool QELTransferStorage::registerAssetTransfer(
    const QString& url, const QString& issueId, const QString& pubId, const QString& type, Database& database)
{
    // Leaves the file name and folder empty. If the row exists, those it already has are kept.
    return registerAssetTransfer(url, issueId, pubId, type, {}, {}, database);
}

bool QELTransferStorage::registerAssetTransfer(const QString& url, const QString& issueId, const QString& pubId,
    const QString& type, const QString& fileName, const QString& fileFolder, Database& database)
{
    if (url.isEmpty())
        return false;
    // A row that exists keeps everything but its status, and counts as changed only if that was another.
    constexpr auto sql = "INSERT INTO AssetTransfer (pubId, issueId, url, type, status, fileName, fileFolder) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?) "
                         "ON CONFLICT DO UPDATE SET status = excluded.status WHERE status != excluded.status";
    // An empty type is stored as kAssetTransferType. Later lookups and updates compare the type as
    // given, so they must pass that constant; an empty type would not find the row.
    const QString rowType = type.isEmpty() ? kAssetTransferType : type;
    // True means that the asset now needs fetching. A url met twice in an issue gives true for the
    // insert, then false, since the row is already Queued; a Failed or Completed one goes back to
    // Queued and gives true. False can also mean that the statement failed. changes() speaks of
    // the latest statement, so nothing may run between the two.
    return database.executeUpdate(sql, {pubId, issueId, url, rowType, Queued, fileName, fileFolder})
        && database.changes() > 0;
}

// Here the type stands between issueId and pubId, whereas registerAssetTransfer() and
// assetTransfer() take it last or after both ids.
void QELTransferStorage::updateAssetTransfer(
    const QString& url, const QString& issueId, const QString& type, const QString& pubId, TransferStatus status)
{
    update("UPDATE AssetTransfer SET status = ? WHERE pubId = ? AND issueId = ? AND url = ? AND type = ?",
        {status, pubId, issueId, url, type});
}

bool QELTransferStorage::updateAssetTransfer(const QString& url, const QString& issueId, const QString& type,
    const QString& pubId, TransferStatus status, const QString& message)
{
    return update(
        "UPDATE AssetTransfer SET status = ?, message = ? WHERE pubId = ? AND issueId = ? AND url = ? AND type = ?",
        {status, message, pubId, issueId, url, type});
}

std::optional<QELAssetTransfer> QELTransferStorage::assetTransfer(
    const QString& url, const QString& issueId, const QString& pubId, const QString& type)
{
    return queryFirst<QELAssetTransfer>(
        "SELECT *" + rowsOfIssue(kAssetTable) + " AND url = ? AND type = ?", {pubId, issueId, url, type});
}

bool QELTransferStorage::isWaitingForUncompletedAssetTransfers(const QString& issueId, const QString& pubId)
{
    return hasUnfinishedRows(kAssetTable, issueId, pubId);
}

bool QELTransferStorage::isWaitingForRequestedAssetTransfers(const QString& issueId, const QString& pubId)
{
    // Narrower than the check above: rows that are still Queued do not count, only those that have
    // been started and not yet moved on.
    const std::string sql = "SELECT 1" + rowsOfIssue(kAssetTable) + " AND status = ? LIMIT 1";
    return dbQueue()->executeCount(sql, {pubId, issueId, Requested}) > 0;
}

std::vector<QELAssetTransfer> QELTransferStorage::queuedAssets(
    const QString& issueId, const QString& pubId, int limit, const std::optional<AssetKey>& after)
{
    // The primary key leads the search to the first row after the given one, past the finished rows before it.
    const std::string finished = " AND status NOT IN (?, ?, ?)";
    constexpr auto order = " ORDER BY url, type LIMIT ?";
    // Without a key the search starts at the first row. Pass the key of the last row received to
    // get the next batch: with a, b and c waiting and a limit of 2, the first call gives a and b,
    // and the call after b gives c.
    if (!after) {
        return queryAll<QELAssetTransfer>("SELECT *" + rowsOfIssue(kAssetTable) + finished + order,
            {pubId, issueId, Completed, Failed, Requested, limit});
    }
    // The pair is compared by url first and by type only when the urls are equal, which matches
    // the ORDER BY; changing one without the other would skip or repeat rows. A row before the key
    // that is queued again later is found only by a search that starts anew.
    return queryAll<QELAssetTransfer>(
        "SELECT *" + rowsOfIssue(kAssetTable) + " AND (url, type) > (?, ?)" + finished + order,
        {pubId, issueId, after->url, after->type, Completed, Failed, Requested, limit});
}

bool QELTransferStorage::markAssetTransfersStarted(const std::vector<QELAssetTransfer>& assets)
{
    // The rows were read earlier and may have been finished since. The status condition leaves
    // those as they are, without an added attempt, and that is no failure.
    constexpr auto sql = "UPDATE AssetTransfer SET attempts = (attempts + 1), status = ? "
                         "WHERE issueId = ? AND pubId = ? AND url = ? AND type = ? AND status NOT IN (?, ?)";
    return isAllOnRecord([&](Database& database) {
        // Stops at the first statement that fails, and the rollback then takes back the attempts
        // already added. An empty list gives true.
        return std::ranges::all_of(assets, [&](const QELAssetTransfer& asset) {
            return database
                .executeUpdate(sql, {Requested, asset.issueId, asset.pubId, asset.url, asset.type, Completed, Failed})
                .has_value();
        });
    });
}

void QELTransferStorage::registerErrorForAssetTransfer(int code, const QString& message, const QString& url,
    const QString& type, const QString& issueId, const QString& pubId)
{
    update("UPDATE AssetTransfer SET errorCode = ?, message = ? "
           "WHERE pubId = ? AND issueId = ? AND url = ? AND type = ?",
        {code, message, pubId, issueId, url, type});
}

bool QELTransferStorage::settleAssetTransfers(const std::vector<QELAssetOutcome>& outcomes)
{
    // An outcome without an error code binds null, and coalesce() then keeps the code from an
    // earlier try. A row that failed with 404 and later succeeds becomes Completed but still holds
    // 404.
    constexpr auto settle = "UPDATE AssetTransfer SET status = ?, message = ?, errorCode = coalesce(?, errorCode) "
                            "WHERE pubId = ? AND issueId = ? AND url = ? AND type = ?";
    return isAllOnRecord([&](Database& database) {
        return std::ranges::all_of(outcomes, [&](const QELAssetOutcome& outcome) {
            const QELAssetTransfer& row = outcome.row;
            const SqlValue errorCode = outcome.errorCode ? SqlValue(*outcome.errorCode) : SqlValue(nullptr);
            return database
                .executeUpdate(
                    settle, {outcome.status, outcome.message, errorCode, row.pubId, row.issueId, row.url, row.type})
                .has_value();
        });
    });
}

QELTransferSummary QELTransferStorage::transferSummaryOfEntireProcess(const QString& issueId, const QString& pubId)
{
    QELTransferSummary summary;
    // One transaction for all the counts, so that a download finishing in between cannot make the
    // completed and total figures disagree.
    inOneTransaction([&](Database& database) {
        const auto total = [&](const char* table) {
            return database.executeCount("SELECT count(*)" + rowsOfIssue(table), {pubId, issueId});
        };
        // Failed rows are in the total but not here, so an issue that is done can stay at 8 of 10.
        const auto completed = [&](const char* table) {
            return database.executeCount(
                "SELECT count(*)" + rowsOfIssue(table) + " AND status = ?", {pubId, issueId, Completed});
        };
        const auto mostCommonError = [&](const char* table) {
            // Three rows with the codes 404, 404 and 500 give 404. Rows without a code, or with
            // one of zero or less, are passed over, while the status is not looked at: a Completed
            // row that kept an old code is counted too.
            constexpr auto ranking = " AND errorCode > 0 GROUP BY errorCode ORDER BY count(*) DESC LIMIT 1";
            return database.executeCount("SELECT errorCode" + rowsOfIssue(table) + ranking, {pubId, issueId});
        };
        summary = {
            .articlesCompleted = completed(kArticleTable),
            .articlesTotal = total(kArticleTable),
            .assetsCompleted = completed(kAssetTable),
            .assetsTotal = total(kAssetTable),
            .issueErrorCode = mostCommonError(kIssueTable),
            .articleErrorCode = mostCommonError(kArticleTable),
            .assetErrorCode = mostCommonError(kAssetTable),
        };
    });
    return summary;
}

void QELTransferStorage::requeueUnfinishedTransfers(const QString& issueId, const QString& pubId)
{
    inOneTransaction([&](Database& database) {
        // Puts back what was under way. Marking a transfer as started added an attempt, so the
        // interrupted one is taken off again: 3 becomes 2, and max() keeps 0 at 0. Rows that are
        // Queued, Completed or Failed keep both status and attempts.
        for (const char* table : {kIssueTable, kArticleTable, kAssetTable}) {
            database.executeUpdate(std::string("UPDATE ") + table
                    + " SET status = ?, attempts = max(attempts - 1, 0)"
                      " WHERE pubId = ? AND issueId = ? AND status IN (?, ?, ?)",
                {Queued, pubId, issueId, Requested, Saved, Validating});
        }
    });
}

void QELTransferStorage::removeAllTransferData(const QString& issueId, const QString& pubId)
{
    // All three tables are cleared in one transaction, so no reader finds articles or assets whose
    // issue row is already gone.
    inOneTransaction([&](Database& database) {
        for (const char* table : {kIssueTable, kArticleTable, kAssetTable})
            database.executeUpdate("DELETE" + rowsOfIssue(table), {pubId, issueId});
    });
}

} // namespace lumora
