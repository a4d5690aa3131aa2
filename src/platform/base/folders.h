// Where things lie: the reader's home folder, and the resources that ship with the app.
#pragma once

#include <QString>

namespace lumora {

// $XDG_DATA_HOME/lumora unless it has been set, which must happen before anything is stored.
QString homeFolder();
void setHomeFolder(const QString& path);

// Folders below the home folder, made when asked for. None of the paths ends in a slash.
QString documentsFolder();
QString libraryFolder();
QString cachesFolder();
QString applicationSupportFolder();
// For files in transit. It is on the same file system as the others, so moving a file out of it is a rename.
QString temporaryFolder();

// share/lumora beside the program's bin folder, in a build and once installed.
QString resourceFolder();
QString resourcePath(const QString& name);

} // namespace lumora
