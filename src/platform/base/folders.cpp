/*
 * Derives the app's folders from one process-wide home path and finds the resources from the
 * program's own location. The home path is read anew on each call, so setHomeFolder() affects
 * later calls but not paths already handed out. No lock guards it, so set it before other threads
 * ask for a folder.
 */
#include "platform/base/folders.h"

#include "platform/base/never_destroyed.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora {

namespace {

struct Home {
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/lumora";
};

QString folderInHome(const char* name)
{
    const QString path = homeFolder() + '/' + name;
    // If this fails, so does the first write into the folder, where it can be reported.
    QDir().mkpath(path);
    return path;
}

} // namespace

QString homeFolder() { return neverDestroyed<Home>().path; }

// Made absolute, so that a later change of working directory does not move it, and cleaned of a
// trailing slash, since folderInHome() adds its own.
void setHomeFolder(const QString& path) { neverDestroyed<Home>().path = QDir::cleanPath(QDir(path).absolutePath()); }

QString documentsFolder() { return folderInHome("Documents"); }

QString libraryFolder() { return folderInHome("Library"); }

QString cachesFolder() { return folderInHome("Library/Caches"); }

QString applicationSupportFolder() { return folderInHome("Library/Application Support"); }

QString temporaryFolder() { return folderInHome("tmp"); }

QString resourceFolder()
{
    // Worked out once. A program at /opt/app/bin/reader gives /opt/app/bin/../share/lumora,
    // cleaned to /opt/app/share/lumora.
    static const auto* folder
        = new QString(QDir::cleanPath(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path() + "/../share/lumora"));
    return *folder;
}

QString resourcePath(const QString& name) { return resourceFolder() + '/' + name; }

} // namespace lumora
