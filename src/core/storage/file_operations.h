// The file operations of the stores. Whatever replaces a file does so by renaming a finished one over it, so a reader,
// or the next launch after a crash, finds either the old content or the new.
#pragma once

#include "core/storage/storage_path.h"
#include "platform/base/files.h"

#include <QDateTime>
#include <QStringList>

namespace lumora::files {

Result<QByteArray> read(const StoragePath&);

// These three create the destination's missing folders.
Result<> write(const QByteArray&, const StoragePath& destination, Durability = Durability::ProcessCrash);
Result<> copy(const StoragePath& source, const StoragePath& destination);
// Moves a file or a folder, also between file systems. What was at the destination goes only if the move succeeds.
Result<> move(const StoragePath& source, const StoragePath& destination);

// A hidden, unused name in the same folder, from where a rename is certain to reach the path.
StoragePath draftBeside(const StoragePath&);

Result<> createFolder(const StoragePath&);
// Removes a file, or a folder with all it holds. Fails when nothing is there.
Result<> remove(const StoragePath&);

enum class Hidden { Skipped, Included };
// The names in a folder, in no particular order; none when it is missing.
QStringList list(const StoragePath& folder, Hidden);
// The sizes of all files and folders below a folder, in bytes.
quint64 folderSize(const StoragePath& folder);

// Invalid when it cannot be read.
QDateTime modificationDate(const StoragePath&);
Result<> setModificationDate(const StoragePath&, const QDateTime&);

// Marks a file or a folder as one that backup programs may leave out.
Result<> excludeFromBackups(const StoragePath&);

} // namespace lumora::files
