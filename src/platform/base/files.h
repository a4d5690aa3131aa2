// Reading and replacing whole files. A failure's code is the errno value.
#pragma once

#include "platform/base/error.h"

#include <QByteArray>

namespace lumora {

inline constexpr const char* kFileErrorDomain = "FileErrorDomain";

// Surviving a power cut costs a flush to the disk. What can be fetched again need only survive the process.
enum class Durability { ProcessCrash, PowerCut };

Result<QByteArray> readFile(const QString& path);

// Writes a new file and renames it, so that the path always holds the whole old or the whole new content.
// Missing folders are made.
Result<> replaceFile(const QString& path, const QByteArray& content, Durability = Durability::ProcessCrash);

Result<> makeFolder(const QString& path);

// The error for the system call that has just failed on `path`.
Error lastFileError(const QString& path);

} // namespace lumora
