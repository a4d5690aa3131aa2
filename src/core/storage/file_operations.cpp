#include "core/storage/file_operations.h"

#include "platform/base/files.h"

#include <QDirIterator>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace lumora::files {

namespace {

namespace fs = std::filesystem;

fs::path native(const StoragePath& path) { return QFile::encodeName(path.toString()).toStdString(); }

Error invalidPathError()
{
    const QString reason = "An id or a name cannot be used in a path";
    return {kFileErrorDomain, EINVAL, reason, reason};
}

Result<> outcome(std::error_code code, const StoragePath& path)
{
    if (!code)
        return {};
    const QString reason = QString::fromStdString(code.message());
    return failure({kFileErrorDomain, code.value(), path.toString() + ": " + reason, reason});
}

Result<> rename(const StoragePath& source, const StoragePath& destination)
{
    std::error_code code;
    fs::rename(native(source), native(destination), code);
    return outcome(code, source);
}

// A folder cannot be renamed over one that holds something, so the old one waits aside until the new is in place.
Result<> renameReplacing(const StoragePath& source, const StoragePath& destination)
{
    if (!QFileInfo(source.toString()).isDir() || !destination.exists())
        return rename(source, destination);

    const StoragePath aside = draftBeside(destination);
    if (auto setAside = rename(destination, aside); !setAside)
        return setAside;
    auto renamed = rename(source, destination);
    if (renamed)
        remove(aside);
    else
        rename(aside, destination);
    return renamed;
}

Result<> prepareTransfer(const StoragePath& source, const StoragePath& destination)
{
    if (!source.isValid() || !destination.isValid())
        return failure(invalidPathError());
    if (!source.exists())
        return outcome(std::make_error_code(std::errc::no_such_file_or_directory), source);
    return createFolder(destination.parent());
}

} // namespace

StoragePath draftBeside(const StoragePath& path)
{
    return path.parent() / (".draft-" + QUuid::createUuid().toString(QUuid::Id128));
}

Result<QByteArray> read(const StoragePath& path)
{
    if (!path.isValid())
        return failure(invalidPathError());
    return readFile(path.toString());
}

Result<> write(const QByteArray& content, const StoragePath& destination, Durability durability)
{
    if (!destination.isValid())
        return failure(invalidPathError());
    return replaceFile(destination.toString(), content, durability);
}

Result<> copy(const StoragePath& source, const StoragePath& destination)
{
    if (auto prepared = prepareTransfer(source, destination); !prepared)
        return prepared;

    const StoragePath draft = draftBeside(destination);
    std::error_code code;
    fs::copy(native(source), native(draft), fs::copy_options::recursive, code);
    auto copied = outcome(code, destination).and_then([&] { return renameReplacing(draft, destination); });
    if (!copied)
        remove(draft);
    return copied;
}

Result<> move(const StoragePath& source, const StoragePath& destination)
{
    // The common case, a file into a folder that is there, needs no more than the rename. Anything else that it cannot
    // do is done the long way, which also gives the error.
    if (source.isValid() && destination.isValid() && source != destination && rename(source, destination))
        return {};
    if (auto prepared = prepareTransfer(source, destination); !prepared || source == destination)
        return prepared;

    if (auto renamed = renameReplacing(source, destination); renamed || renamed.error().code != EXDEV)
        return renamed;
    auto copied = copy(source, destination);
    if (copied)
        remove(source);
    return copied;
}

Result<> createFolder(const StoragePath& path)
{
    if (!path.isValid())
        return failure(invalidPathError());
    return makeFolder(path.toString());
}

Result<> remove(const StoragePath& path)
{
    if (!path.isValid())
        return failure(invalidPathError());
    std::error_code code;
    if (fs::remove_all(native(path), code) == 0 && !code)
        code = std::make_error_code(std::errc::no_such_file_or_directory);
    return outcome(code, path);
}

QStringList list(const StoragePath& folder, Hidden hidden)
{
    if (!folder.isValid())
        return {};
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    filters.setFlag(QDir::Hidden, hidden == Hidden::Included);
    return QDir(folder.toString()).entryList(filters, QDir::Unsorted);
}

quint64 folderSize(const StoragePath& folder)
{
    if (!folder.isValid())
        return 0;
    quint64 size = 0;
    QDirIterator entries(
        folder.toString(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext())
        size += entries.nextFileInfo().size();
    return size;
}

QDateTime modificationDate(const StoragePath& path)
{
    struct stat status {};
    if (stat(native(path).c_str(), &status) != 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(status.st_mtim.tv_sec * 1000 + status.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

Result<> setModificationDate(const StoragePath& path, const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    const timespec accessedAndModified[] = {{0, UTIME_OMIT}, {milliseconds / 1000, milliseconds % 1000 * 1'000'000}};
    if (utimensat(AT_FDCWD, native(path).c_str(), accessedAndModified, 0) != 0)
        return failure(lastFileError(path.toString()));
    return {};
}

Result<> excludeFromBackups(const StoragePath& path)
{
    constexpr std::string_view no = "false";
    // A file system without extended attributes has nowhere to keep the mark, which is nobody's fault.
    if (setxattr(native(path).c_str(), "user.xdg.robots.backup", no.data(), no.size(), 0) != 0 && errno != ENOTSUP)
        return failure(lastFileError(path.toString()));
    return {};
}

} // namespace lumora::files
