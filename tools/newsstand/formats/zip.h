// Writes a zip archive in memory. The same files give the same bytes, so an entity tag outlives a restart.
#pragma once

#include <QByteArray>
#include <QMap>

namespace lumora::newsstand {

QByteArray writeZip(const QMap<QString, QByteArray>& files);

} // namespace lumora::newsstand
