/*
 * Stores one row per issue in an SQLite database and turns rows into item objects. The constructor
 * sets up the write-ahead log and then the schema, so the tables are prepared before a caller can
 * reach the queue. All work goes through that one shared queue. Inserting and removing an item
 * return an error with a domain and a code, while the status and progress updates log the error
 * and return only a bool.
 */
#include "core/storage/offline_storage.h"

#include "core/foundation/errors.h"
#include "core/storage/offline_schema.h"
#include "core/storage/storage_file_helper.h"
#include "platform/base/log.h"

namespace lumora {

// The two version constants must be raised together, or the build stops here.
static_assert(QELOfflineStorage::latestDBVersion == kOfflineSchemaVersion);

namespace {

// Columns are read by name, because numberOfAutomaticRetries comes last in the table, wherever the
// insert statement lists it.
OfflineItemPtr mapResultToOfflineItem(const SqlRow& row)
{
    const auto item = std::make_shared<QELOfflineItem>();
    item->pubId = row.text("pubId");
    item->issueId = row.text("issueId");
    item->newError = row.boolean("newError");
    item->status.set(OfflineStatus(row.integer("status")));
    item->numberOfAutomaticRetries = row.integer("numberOfAutomaticRetries");
    item->progressValue = row.real("progress");
    item->errorType = row.integer("errorType");
    item->errorMessage = row.text("errorMessage");
    return item;
}

// The error itself goes no further than the log, as callers get only the bool.
bool succeededOrLogged(const Result<>& result, const char* what)
{
    if (!result)
        LOG_ERROR("Could not set %s: %@", what, result.error());
    return result.has_value();
}

} // namespace

QString QELOfflineStorage::databasePath()
{
    return (QELStorageFileHelper::pathForBaseDirectory(StorageBase::Permanent) / "offlineDB.sqlite3").toString();
}

QELOfflineStorage::QELOfflineStorage(const QString& path)
    : m_path(path)
    , m_queue(std::make_shared<DatabaseQueue>(path))
{
    // A download commits several times for each file. With a write-ahead log those commits need no flush to the disk,
    // and a crash or a power cut still leaves the database whole. Only copying the log back into the file does, and
    // that is left to the background. Once copied, the log starts again, and its file is cut back to a few megabytes.
    m_queue->executeCount("PRAGMA journal_mode = WAL");
    m_queue->executeCount("PRAGMA synchronous = NORMAL");
    // The limit is in bytes: 4 * 1024 * 1024 = 4194304, or 4 MiB.
    m_queue->executeCount("PRAGMA journal_size_limit = 4194304");
    m_queue->checkpointInBackground();
    // A constructor has no result to return, so a failed migration is logged and the object is
    // made all the same.
    if (const auto migrated = migrateOfflineSchema(*m_queue); !migrated)
        LOG_ERROR("Could not prepare the offline database: %@", migrated.error());
}

int QELOfflineStorage::databaseSchemaVersion() const { return m_queue->executeCount("PRAGMA user_version"); }

Result<> QELOfflineStorage::insertOfflineItem(const QELOfflineItem& item)
{
    // OR IGNORE turns a clash on the key (pubId, issueId) into a success that changes nothing, so
    // the result does not tell whether a row was added.
    const auto inserted = m_queue->executeUpdate(
        "INSERT OR IGNORE INTO Issues (pubId, issueId, newError, status, numberOfAutomaticRetries, progress, "
        "errorType, errorMessage) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {item.pubId, item.issueId, item.newError, item.status.get(), item.numberOfAutomaticRetries.load(),
            item.progressValue.load(), item.errorType, item.errorMessage});
    return reportedAs(inserted, "QELDownloadStorage", Failure::NotInserted);
}

Result<> QELOfflineStorage::removeOfflineItem(const QString& pubId, const QString& issueId)
{
    const auto removed = m_queue->executeUpdate("DELETE FROM Issues WHERE pubId = ? AND issueId = ?", {pubId, issueId});
    return reportedAs(removed, "QELOfflineStorage", Failure::NotRemoved);
}

// This and the two updates below take the issue id first, unlike removeOfflineItem() and
// offlineItem(). Both ids are plain strings, so swapped arguments compile, match no row and still
// return true.
bool QELOfflineStorage::updateOfflineItemStatus(OfflineStatus status, const QString& issueId, const QString& pubId)
{
    constexpr auto sql = "UPDATE Issues SET status = ? WHERE issueId = ? AND pubId = ?";
    return succeededOrLogged(m_queue->executeUpdate(sql, {status, issueId, pubId}), "status");
}

bool QELOfflineStorage::updateProgress(double progress, const QString& issueId, const QString& pubId)
{
    constexpr auto sql = "UPDATE Issues SET progress = ? WHERE issueId = ? AND pubId = ?";
    return succeededOrLogged(m_queue->executeUpdate(sql, {progress, issueId, pubId}), "progress");
}

// Both columns change in one statement, so a reader cannot see the new status with the old
// progress.
bool QELOfflineStorage::updateOfflineItemToStatus(
    OfflineStatus status, double progress, const QString& issueId, const QString& pubId)
{
    constexpr auto sql = "UPDATE Issues SET status = ?, progress = ? WHERE issueId = ? AND pubId = ?";
    return succeededOrLogged(m_queue->executeUpdate(sql, {status, progress, issueId, pubId}), "status");
}

bool QELOfflineStorage::deleteAllOfflineItems()
{
    // The returned value tells of the delete alone, not of the checkpoint after it.
    const bool deleted = m_queue->executeUpdate("DELETE FROM Issues").has_value();
    // The log's few megabytes would otherwise be shown to the reader as content that is still there.
    m_queue->executeCount("PRAGMA wal_checkpoint(TRUNCATE)");
    return deleted;
}

OfflineItemPtr QELOfflineStorage::offlineItem(const QString& pubId, const QString& issueId) const
{
    const auto items = m_queue->queryAll(
        "SELECT * FROM Issues WHERE pubId = ? AND issueId = ?", {pubId, issueId}, mapResultToOfflineItem);
    // The primary key allows one row at most for a pair of ids, so the last item is also the only
    // one.
    return items.empty() ? nullptr : items.back();
}

std::vector<OfflineItemPtr> QELOfflineStorage::listAllOfflineItems(const QString& pubId) const
{
    return m_queue->queryAll("SELECT * FROM Issues WHERE pubId = ?", {pubId}, mapResultToOfflineItem);
}

std::vector<OfflineItemPtr> QELOfflineStorage::listOfflineItemsWithStatus(OfflineStatus status) const
{
    return m_queue->queryAll("SELECT * FROM Issues WHERE status = ?", {status}, mapResultToOfflineItem);
}

std::vector<OfflineItemPtr> QELOfflineStorage::listOfflineItemsThatShouldBeDownloaded() const
{
    // A row left at Downloading when the process ended is listed again, while Failed and
    // ReadyToDownload are left out. A status update keeps the rowid and so the place in the queue;
    // removing an issue and inserting it again gives it a new one.
    return m_queue->queryAll("SELECT * FROM Issues WHERE status IN (?, ?, ?) ORDER BY rowid",
        {OfflineStatus::Queued, OfflineStatus::Downloading, OfflineStatus::None}, mapResultToOfflineItem);
}

bool QELOfflineStorage::autoDownload(const QString& pubId) const
{
    return m_queue->executeCount("SELECT autoDownload FROM Publications WHERE pubId = ?", {pubId}) != 0;
}

void QELOfflineStorage::setAutoDownload(bool isOn, const QString& pubId)
{
    // REPLACE deletes the old row and inserts a new one, so a column added to this table later
    // would fall back to its default here.
    m_queue->executeUpdate("REPLACE INTO Publications (pubId, autoDownload) VALUES (?, ?)", {pubId, isOn});
}

Result<> QELOfflineStorage::reportedAs(const Result<>& result, const char* domain, Failure code)
{
    // A success passes through unchanged. A failure becomes an error with the given domain and
    // code, built from the original error.
    return result.map_error(
        [&](const Error& error) { return QELErrorCreator::errorPrefilledForDomain(domain, int(code), error); });
}

} // namespace lumora
