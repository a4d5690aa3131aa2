/*
 * Creates the tables of the offline database and upgrades older files in place. The steps run in
 * list order inside one transaction, and a step is skipped when the file's user_version already
 * covers it or its own query finds the work done. The version number is written last and in the
 * same transaction, so a rollback takes it back together with the tables.
 */
#include "core/storage/offline_schema.h"

namespace lumora {

namespace {

// The version is the one a file has once this step is in it, so several steps may share a number.
struct SchemaStep {
    int version;
    const char* statement;
    // A query that counts above zero when the statement's work is already there.
    const char* isDone = nullptr;
};

// The order matters, as Issues must exist before step 2 alters it. A file at version 1 skips the
// first two entries, gets the new column and then the four tables of version 3.
constexpr SchemaStep kSteps[] = {
    {1, R"(CREATE TABLE IF NOT EXISTS Issues (
        pubId TEXT NOT NULL DEFAULT '',
        issueId TEXT NOT NULL DEFAULT '',
        newError INTEGER,
        status INTEGER,
        progress REAL,
        errorType INTEGER,
        errorMessage TEXT DEFAULT '',
        PRIMARY KEY (pubId, issueId)))"},
    {1, R"(CREATE TABLE IF NOT EXISTS Assets (
        hash TEXT NOT NULL DEFAULT '',
        pubId TEXT NOT NULL DEFAULT '',
        issueId TEXT NOT NULL DEFAULT '',
        url TEXT NOT NULL DEFAULT '',
        PRIMARY KEY (hash, pubId, issueId)))"},
    {2, "ALTER TABLE Issues ADD COLUMN numberOfAutomaticRetries INTEGER",
        "SELECT count(*) FROM pragma_table_info('Issues') WHERE name = 'numberOfAutomaticRetries'"},
    {3, R"(CREATE TABLE IF NOT EXISTS Publications (
        pubId TEXT NOT NULL DEFAULT '',
        autoDownload INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (pubId)))"},
    {3, R"(CREATE TABLE IF NOT EXISTS IssueTransfer (
        pubId TEXT NOT NULL DEFAULT '',
        issueId TEXT NOT NULL DEFAULT '',
        status INTEGER DEFAULT 0,
        step INTEGER DEFAULT 0,
        attempts INTEGER DEFAULT 0,
        completedCount INTEGER DEFAULT 0,
        totalCount INTEGER DEFAULT 0,
        errorCode INTEGER DEFAULT 0,
        message TEXT DEFAULT '',
        PRIMARY KEY (pubId, issueId)))"},
    {3, R"(CREATE TABLE IF NOT EXISTS ArticleTransfer (
        pubId TEXT NOT NULL DEFAULT '',
        issueId TEXT NOT NULL DEFAULT '',
        articleId TEXT NOT NULL DEFAULT '',
        status INTEGER DEFAULT 0,
        attempts INTEGER DEFAULT 0,
        errorCode INTEGER DEFAULT 0,
        message TEXT DEFAULT '',
        PRIMARY KEY (pubId, issueId, articleId)))"},
    {3, R"(CREATE TABLE IF NOT EXISTS AssetTransfer (
        pubId TEXT NOT NULL DEFAULT '',
        issueId TEXT NOT NULL DEFAULT '',
        url TEXT NOT NULL DEFAULT '',
        type TEXT NOT NULL DEFAULT '',
        fileName TEXT DEFAULT '',
        fileFolder TEXT DEFAULT '',
        status INTEGER DEFAULT 0,
        attempts INTEGER DEFAULT 0,
        errorCode INTEGER DEFAULT 0,
        message TEXT DEFAULT '',
        PRIMARY KEY (pubId, issueId, url, type)))"},
};

Result<> runSteps(Database& database)
{
    // SQLite reports 0 for a new file, so no step is skipped by its number there.
    const int version = database.executeCount("PRAGMA user_version");
    for (const SchemaStep& step : kSteps) {
        // SQLite has no IF NOT EXISTS for a new column. Without the query, adding a column that is
        // already there would fail and roll back the whole migration.
        if (step.version <= version || (step.isDone && database.executeCount(step.isDone) > 0))
            continue;
        if (auto result = database.executeUpdate(step.statement); !result)
            return result;
    }
    // An up-to-date file is left unwritten, which saves every launch a flush to the disk.
    if (version == kOfflineSchemaVersion)
        return {};
    return database.executeUpdate("PRAGMA user_version = " + std::to_string(kOfflineSchemaVersion));
}

} // namespace

Result<> migrateOfflineSchema(DatabaseQueue& queue)
{
    Result<> steps;
    const auto transaction = queue.inTransaction([&](Database& database) {
        steps = runSteps(database);
        return steps ? TransactionEnd::Commit : TransactionEnd::RollBack;
    });
    // A failed step is the cause of the rollback, so its error is the one returned. The
    // transaction's own result counts only when every step went well.
    return steps ? transaction : steps;
}

} // namespace lumora
