// What the real program has left in the test's home folder, read while it is not running or between its writes.
#pragma once

#include <QMap>
#include <QString>

namespace lumora {

QString offlineDatabasePath();
QString favoritesDatabasePath();

// What SQLite's own check says of the file, as the next launch would open it: "ok", its findings, or "absent".
QString integrityOf(const QString& databasePath);
// Both databases are whole; the favourites one may be absent.
void expectDatabasesWhole(const QString& when);

// Issue id to offline status, for one publication.
QMap<QString, int> offlineStatuses(const QString& publicationId);

// Hands `{"action": {"command": ...}}` to the running program, as `lumora push` does.
void pushCommandToProgram(const QString& command);

} // namespace lumora
