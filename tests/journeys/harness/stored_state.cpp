/*
 * Inspects what the program has stored, by opening its SQLite databases from the test's process,
 * and passes it push commands by running it once more with the payload as an argument. A database
 * file that does not exist is reported as absent or as having no issues. Failed expectations here
 * are recorded, and the test goes on.
 */
#include "journeys/harness/stored_state.h"

#include "core/storage/database.h"
#include "journeys/harness/app_process.h"
#include "platform/base/folders.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumora {

QString offlineDatabasePath() { return libraryFolder() + "/QELDocuments/offlineDB.sqlite3"; }
QString favoritesDatabasePath() { return libraryFolder() + "/QELBackedUpData/favoritesDB.sqlite3"; }

QString integrityOf(const QString& databasePath)
{
    // Checked first, since opening a missing file could create an empty database that passes as
    // whole.
    if (!QFileInfo::exists(databasePath))
        return "absent";
    DatabaseQueue database(databasePath);
    QStringList findings;
    // SQLite answers with the single row "ok", or with a row for each problem, which are joined
    // here.
    const auto checked
        = database.executeQuery("PRAGMA integrity_check", {}, [&](const SqlRow& row) { findings << row.textAt(0); });
    return checked ? findings.join("; ") : "cannot be read: " + checked.error().description;
}

void expectDatabasesWhole(const QString& when)
{
    EXPECT_EQ(integrityOf(offlineDatabasePath()), "ok") << qPrintable(when);
    const QString favorites = integrityOf(favoritesDatabasePath());
    // Favorites may be absent, but the offline database has to exist.
    EXPECT_TRUE(favorites == "ok" || favorites == "absent") << qPrintable(when + ": " + favorites);
}

QMap<QString, int> offlineStatuses(const QString& publicationId)
{
    QMap<QString, int> statuses;
    if (!QFileInfo::exists(offlineDatabasePath()))
        return statuses;
    DatabaseQueue database(offlineDatabasePath());
    // If the query fails, its issues are missing from the map, and value() then gives 0 for them.
    database.executeQuery("SELECT issueId, status FROM Issues WHERE pubId = ?", {publicationId},
        [&](const SqlRow& row) { statuses[row.text("issueId")] = row.integer("status"); });
    return statuses;
}

void pushCommandToProgram(const QString& command)
{
    const QJsonObject payload{{"action", QJsonObject{{"command", command}}}};
    const ProcessResult sent = AppProcess::run({"push", QJsonDocument(payload).toJson(QJsonDocument::Compact)});
    EXPECT_EQ(sent.exitCode, 0) << qPrintable(command) << qPrintable(sent.console);
}

} // namespace lumora
