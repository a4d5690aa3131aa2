// Unpacks zip archives from the network, which are trusted with nothing outside the folder they are unpacked into.
#pragma once

#include "platform/base/error.h"

#include <QString>

namespace lumora {

// Fails on a damaged archive, on a link, and on an entry whose name leads out of the folder. What was unpacked before
// the failure is left for the caller to remove.
Result<> unzipArchive(const QString& archivePath, const QString& folderPath);

} // namespace lumora
