/*
 * Keeps the favourites in an SQLite table and answers membership questions from a set of id pairs
 * held in memory. The constructor sets up the schema before another method can run. Adding and
 * removing share one function that drops the set under the mutex and then runs the statement; the
 * next membership question fills it again from the table. Listing and title updates touch neither
 * the set nor the mutex.
 */
#include "core/services/favorites/favorite_storage.h"

#include "core/foundation/errors.h"
#include "core/storage/storage_file_helper.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

constexpr const char* kCreateTable = "CREATE TABLE Favorites ("
                                     "    date         INTEGER NOT NULL,"
                                     "    pubId        TEXT NOT NULL DEFAULT '',"
                                     "    issueId      TEXT NOT NULL DEFAULT '',"
                                     "    articleId    TEXT NOT NULL DEFAULT '',"
                                     "    title        TEXT,"
                                     "    PRIMARY KEY (pubId, issueId, articleId))";

// The version is written in the table's transaction, so that a crash cannot leave one without the other.
TransactionEnd migrateSchema(Database& db)
{
    // A new database has user_version 0, so the table is created. From 1 on it is taken to exist,
    // and CREATE TABLE, which would fail on it, is skipped.
    const bool hasTable = db.executeCount("PRAGMA user_version") > 0 || db.executeUpdate(kCreateTable);
    return hasTable && db.executeUpdate("PRAGMA user_version = 1") ? TransactionEnd::Commit : TransactionEnd::RollBack;
}

QELFavorite favoriteFromRow(const SqlRow& row)
{
    // The column holds seconds with a fraction, which SQLite keeps as a real number despite the
    // INTEGER type: 1700000000.25 becomes 1700000000250 ms.
    return {QDateTime::fromMSecsSinceEpoch(qRound64(row.real("date") * 1000), Qt::UTC), row.text("pubId"),
        row.text("issueId"), row.text("articleId"), row.text("title"), nullptr};
}

} // namespace

QString QELFavoriteStorage::databasePath()
{
    return (QELStorageFileHelper::URLForBackedUpFolder() / "favoritesDB.sqlite3").toString();
}

QELFavoriteStorage::QELFavoriteStorage()
    : m_dbQueue(databasePath())
{
    if (const auto migrated = m_dbQueue.inTransaction(migrateSchema); !migrated)
        LOG_ERROR("Could not set up the favorites database: %@", migrated.error());
}

Result<void> QELFavoriteStorage::addFavorite(const QString& publicationId, const QString& issueId, const QString& title)
{
    // The empty articleId is part of the primary key, so a second row for the same issue breaks
    // the constraint and the insert fails.
    return change(FavoriteStorageError::NotAdded,
        "INSERT INTO Favorites (date, pubId, issueId, articleId, title) VALUES (?, ?, ?, ?, ?)",
        {Clock::currentDate().toMSecsSinceEpoch() / 1000.0, publicationId, issueId, "", title});
}

Result<void> QELFavoriteStorage::removeFavorite(const QString& publicationId, const QString& issueId)
{
    return change(FavoriteStorageError::NotRemoved, "DELETE FROM Favorites WHERE pubId=? AND issueId=? AND articleId=?",
        {publicationId, issueId, ""});
}

void QELFavoriteStorage::updateTitle(const QString& publicationId, const QString& issueId, const QString& title)
{
    // No lock is needed, since the cached pairs hold no title.
    std::ignore = m_dbQueue.executeUpdate("UPDATE Favorites SET title=? WHERE pubId=? AND issueId=? AND articleId=?",
        {title, publicationId, issueId, ""});
}

FavoriteList QELFavoriteStorage::listFavoritesOrderedByDate()
{
    // The rowid settles equal dates, so that the row inserted later comes first.
    return m_dbQueue.queryAll("SELECT * FROM Favorites ORDER BY date DESC, rowid DESC", {}, favoriteFromRow);
}

bool QELFavoriteStorage::isFavorite(const QString& publicationId, const QString& issueId)
{
    const std::lock_guard lock(m_cacheMutex);
    // No value means not read yet, while an empty set means no favourites. The mutex is not
    // recursive, so the listing called here must not take it.
    if (!m_cachedFavorites) {
        m_cachedFavorites.emplace();
        for (const QELFavorite& favorite : listFavoritesOrderedByDate())
            m_cachedFavorites->emplace(favorite.publicationId, favorite.issueId);
    }
    return m_cachedFavorites->contains({publicationId, issueId});
}

// The lock spans the statement; otherwise another thread could refill the cache from the old rows.
Result<void> QELFavoriteStorage::change(FavoriteStorageError code, std::string_view sql, const SqlValues& values)
{
    const std::lock_guard lock(m_cacheMutex);
    m_cachedFavorites.reset();
    return m_dbQueue.executeUpdate(sql, values).map_error([code](const Error& error) {
        return QELErrorCreator::errorPrefilledForDomain(kFavoriteStorageErrorDomain, int(code), error);
    });
}

} // namespace lumora
