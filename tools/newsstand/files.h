// Finds the files that lie beside the programs: the newsstand's own, and the app's fonts, dictionary and settings.
#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::newsstand {

QString ownFile(const QString& name);
QString appResource(const QString& name);

// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

} // namespace lumora::newsstand
