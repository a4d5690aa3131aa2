/*
 * Reads whole files and replaces them by way of a draft. The draft is made in the target's own
 * folder, filled, flushed if asked, and only then renamed over the target, so a failure before the
 * rename leaves the old content in place. Failures are reported through errno, which has to be
 * read before another call can change it.
 */
#include "platform/base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace lumora {

namespace {

Error fileError(const QString& path, int code)
{
    const QString reason = QString::fromStdString(std::generic_category().message(code));
    return {kFileErrorDomain, code, path + ": " + reason, reason};
}

bool renameFile(const QString& source, const QString& destination)
{
    return std::rename(QFile::encodeName(source), QFile::encodeName(destination)) == 0;
}

// `fill` writes the content to the descriptor that it is given, and leaves errno set when it fails.
template<typename Fill>
Result<> replaceWith(const QString& path, Fill fill)
{
    const QString folder = QFileInfo(path).path();
    QByteArray draft;
    const auto openDraft = [&] {
        // Filled in afresh for each attempt, because mkostemp() writes the chosen name over the
        // X's.
        draft = QFile::encodeName(folder + "/.draft-XXXXXX");
        return mkostemp(draft.data(), O_CLOEXEC);
    };
    int descriptor = openDraft();
    // The folder is made only once a draft has failed for want of it, so the usual case costs no
    // extra call.
    if (descriptor < 0 && errno == ENOENT) {
        if (auto made = makeFolder(folder); !made)
            return made;
        descriptor = openDraft();
    }
    if (descriptor < 0)
        return failure(lastFileError(path));
    const auto close = qScopeGuard([descriptor] { ::close(descriptor); });

    if (fill(descriptor) && renameFile(QFile::decodeName(draft), path))
        return {};
    // Taken before unlink(), which may set errno itself.
    const Error error = lastFileError(path);
    unlink(draft);
    return failure(error);
}

bool writeAll(int descriptor, QByteArrayView rest)
{
    while (!rest.isEmpty()) {
        const ssize_t written = write(descriptor, rest.data(), rest.size());
        if (written < 0 && errno != EINTR)
            return false;
        // A short write goes on with what is left: after 3 of 10 bytes, 7 remain. An interrupted
        // call returns -1, which counts as 0 bytes, so the same bytes are tried again.
        rest = rest.sliced(std::max<ssize_t>(written, 0));
    }
    return true;
}

} // namespace

Error lastFileError(const QString& path) { return fileError(path, errno); }

Result<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    // The code is chosen by whether the path exists, not taken from errno: what exists but does
    // not open, for whatever reason, gives EACCES.
    if (!file.open(QIODevice::ReadOnly))
        return failure(fileError(path, file.exists() ? EACCES : ENOENT));
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        return failure(fileError(path, EIO));
    return content;
}

Result<> replaceFile(const QString& path, const QByteArray& content, Durability durability)
{
    return replaceWith(path, [&](int descriptor) {
        // The flush comes before replaceWith() renames the draft, so the new name is not given to
        // content that is still waiting to be flushed.
        return writeAll(descriptor, content) && (durability == Durability::ProcessCrash || fsync(descriptor) == 0);
    });
}

Result<> makeFolder(const QString& path)
{
    std::error_code error;
    // A folder that is already there is no error, so this can be called repeatedly.
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        return failure(fileError(path, error.value()));
    return {};
}

} // namespace lumora
