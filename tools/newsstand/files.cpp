/*
 * Builds paths from the place of the running program, so the working directory does not matter.
 */
#include "newsstand/files.h"

#include <QDir>
#include <QFileInfo>

namespace lumora::newsstand {

// Worked out once: a program at /opt/news/bin/newsstand gives /opt/news/share. It relies on
// Linux's /proc.
static QString shareFolder()
{
    // There may be no application object to ask.
    static const QString folder
        = QDir::cleanPath(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path() + "/../share");
    return folder;
}

QString ownFile(const QString& name) { return shareFolder() + "/newsstand/" + name; }

QString appResource(const QString& name) { return shareFolder() + "/lumora/" + name; }

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace lumora::newsstand
