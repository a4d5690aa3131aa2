/*
 * Unpacks a zip archive into a folder, one entry after another in the order of its directory. An
 * entry's name and kind are checked before anything is written for it, and it then becomes a
 * directory or a file copied in chunks. The helpers share one minizip handle and work on its
 * current entry, which the outer loop moves along. The first error ends the walk and is returned
 * as it is.
 */
#include "core/webservices/configuration/zip_archive.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

namespace lumora {

namespace {

constexpr int chunkSize = 64 * 1024;

tl::unexpected<Error> zipError(const QString& description) { return failure({"QELZipErrorDomain", 1, description}); }

// Whole path segments are compared, so "a..b/c" passes while "a/../b" does not.
bool staysInsideFolder(const QString& name)
{
    return !name.isEmpty() && !name.startsWith('/') && !name.contains(QChar::Null) && !name.split('/').contains("..");
}

// For example, attributes of 0xA1FF0000 shift down to 0xA1FF, octal 120777, which is the mode of a
// link.
bool isLink(const unz_file_info64& info)
{
    // The upper half of the external attributes holds the file's mode where it was packed.
    return S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

Result<> writeCurrentEntry(unzFile archive, const QString& path)
{
    QFile file(path);
    // An archive need not list its folders, so the parents of a file are created here.
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
        return zipError("Could not create " + path);
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return zipError("Could not open the entry for " + path);

    QByteArray chunk(chunkSize, Qt::Uninitialized);
    int count = 0;
    // The reader returns a byte count, zero at the end and a negative code on failure. The loop
    // stops on both of the latter, and the sign of count tells them apart below.
    while ((count = unzReadCurrentFile(archive, chunk.data(), chunkSize)) > 0) {
        if (file.write(chunk.constData(), count) != count)
            return zipError("Could not write " + path);
    }
    // Closing the entry is what verifies its checksum.
    if (count < 0 || unzCloseCurrentFile(archive) != UNZ_OK)
        return zipError("The entry for " + path + " is damaged");
    // QFile buffers its writes, so a full disk may show only here; the destructor would close the
    // file without reporting it.
    if (!file.flush())
        return zipError("Could not write " + path);
    return {};
}

Result<> unzipCurrentEntry(unzFile archive, const QString& folderPath)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return zipError("The archive's directory is damaged");
    // The first call told the length of the name, and the second fills a buffer of exactly that
    // size. No terminator is relied on, as the size is passed along.
    QByteArray rawName(static_cast<qsizetype>(info.size_filename), '\0');
    unzGetCurrentFileInfo64(archive, nullptr, rawName.data(), info.size_filename, nullptr, 0, nullptr, 0);

    // Backslashes are turned before the check, so "..\x" is seen as "../x" and refused.
    const QString name = QString::fromUtf8(rawName.constData(), rawName.size()).replace('\\', '/');
    if (!staysInsideFolder(name) || isLink(info))
        return zipError("The entry " + name + " leads out of its folder");

    const QString path = folderPath + '/' + name;
    if (!name.endsWith('/'))
        return writeCurrentEntry(archive, path);
    if (!QDir().mkpath(path))
        return zipError("Could not create " + path);
    return {};
}

} // namespace

Result<> unzipArchive(const QString& archivePath, const QString& folderPath)
{
    const std::unique_ptr<void, decltype(&unzClose)> archive(
        unzOpen64(QFile::encodeName(archivePath).constData()), unzClose);
    if (!archive)
        return zipError(archivePath + " is not a zip archive");
    if (!QDir().mkpath(folderPath))
        return zipError("Could not create " + folderPath);

    for (int status = unzGoToFirstFile(archive.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(archive.get())) {
        if (status != UNZ_OK)
            return zipError("The archive's directory is damaged");
        if (auto unzipped = unzipCurrentEntry(archive.get(), folderPath); !unzipped)
            return unzipped;
    }
    return {};
}

} // namespace lumora
