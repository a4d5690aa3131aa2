/*
 * An address leads to a file through fileNameForPDFURL, which looking up, saving and removing all
 * go through, so they agree on the name. A request joins a running download, else answers with the
 * file on disk, else starts a download. The data is saved on a serial queue, where the name is
 * chosen and noted, and the path then returns to the main thread as the download is forgotten.
 */
#include "screens/pdf/document/pdf_manager.h"

#include "core/foundation/offline_helper.h"
#include "core/webservices/resources/resource_service.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"

#include <QFileInfo>

namespace lumora {

namespace {

constexpr const char* kNoteEnding = ".address";
// In bytes. It leaves room for the MD5 and the note's ending within what file systems allow.
constexpr qsizetype kLongestName = 180;

QString pathOf(const QString& fileName) { return cachesFolder() + "/pdf/" + fileName; }

QString notePathOf(const QString& fileName) { return pathOf(fileName) + kNoteEnding; }

// The limit counts UTF-8 bytes and not characters, so 100 times "ø" makes 200 bytes and does not
// fit. A null character is refused too.
bool fitsInName(const QString& piece) { return piece.toUtf8().size() <= kLongestName && !piece.contains(QChar()); }

bool isUsableName(const QString& name)
{
    // The last piece is empty when an address ends in a slash, and the dots stand for folders. A
    // name with the note's ending could overwrite the note of another file.
    return !name.isEmpty() && name != "." && name != ".." && !name.endsWith(kNoteEnding) && fitsInName(name);
}

bool belongsToAnotherAddress(const QString& fileName, const QString& url)
{
    const auto noted = readFile(notePathOf(fileName));
    // Without a note the name counts as free.
    return noted && *noted != url.toUtf8();
}

// The note is written first, so that no file is ever there without it.
Result<QString> saveDownload(const QString& url, const QByteArray& data)
{
    // The name is chosen at the moment of saving. Of two addresses that end in "today.pdf", the
    // second then finds the note of the first and takes the MD5 name.
    const QString fileName = QELPDFManager::fileNameForPDFURL(url);
    return replaceFile(notePathOf(fileName), url.toUtf8()).and_then([&] {
        return QELPDFManager::savePDFToDiskWithFileName(fileName, data);
    });
}

} // namespace

QELPDFManager& QELPDFManager::sharedInstance() { return neverDestroyed<QELPDFManager>(); }

QELPDFManager::Response QELPDFManager::localFilePathForRemoteResource(const QString& url)
{
    // This comes before the look at the disk, since the file can be there a moment before its
    // download has ended on the main thread.
    if (const auto active = m_activeDownloads.find(url); active != m_activeDownloads.end())
        return active->second;
    if (hasDownloadedPDFWithRemoteURL(url))
        return responseForLocalPDFWithRemoteURL(url);
    return responseForDownloadOfPDFWithRemoteURL(url);
}

QELPDFManager::Response QELPDFManager::responseForLocalPDFWithRemoteURL(const QString& url) const
{
    return {Signal<QString>::just(localPathForPDFWithRemoteURL(url)), Signal<float>::just(1)};
}

QELPDFManager::Response QELPDFManager::responseForDownloadOfPDFWithRemoteURL(const QString& url)
{
    const auto resource = QELResourceService::instance().requestResourceAtUrl(url);
    // Runs on failure as well as on success, so that a failed download does not answer later
    // requests.
    const auto forget = [this, url] { m_activeDownloads.erase(url); };
    // The path and the end come in one task, so that nobody who has the path finds the download still running.
    const auto request = resource.requestSignal | takeLast() | deliverOn(m_saveQueue)
        | tryMap([url](const QByteArray& data) { return saveDownload(url, data); }) | deliverOn(mainQueue()) | take(1)
        | doError([forget](const Error&) { forget(); }) | doCompleted(forget) | replayLazily();
    return m_activeDownloads[url] = {request, resource.progressSignal};
}

bool QELPDFManager::hasDownloadedPDFWithRemoteURL(const QString& url) const
{
    return fileExistsAtPath(localPathForPDFWithRemoteURL(url));
}

void QELPDFManager::removePDFWithRemoteURL(const QString& url) const
{
    // The name depends on the note and on the files present, so it is worked out before either is
    // deleted. The note goes only if the file did, or a file left behind would lose its owner.
    const QString fileName = fileNameForPDFURL(url);
    if (QFile::remove(pathOf(fileName)))
        QFile::remove(notePathOf(fileName));
    QELResourceService::instance().removeStoredResourceAtUrl(url);
}

QString QELPDFManager::fileNameForPDFURL(const QString& url)
{
    const QString plain = url.section('/', -1);
    const QString prefixed = QELOfflineHelper::md5HashForUrlString(url) + '-' + (fitsInName(plain) ? plain : "");
    // The last test keeps a name stable. If B was saved with the MD5 because A held "today.pdf",
    // and A is then removed, B must still be found under its longer name.
    const bool needsPrefix
        = !isUsableName(plain) || belongsToAnotherAddress(plain, url) || fileExistsAtPath(pathOf(prefixed));
    return needsPrefix ? prefixed : plain;
}

QString QELPDFManager::localPathForPDFWithRemoteURL(const QString& url) { return pathOf(fileNameForPDFURL(url)); }

bool QELPDFManager::fileExistsAtPath(const QString& path) { return QFileInfo::exists(path); }

Result<QString> QELPDFManager::savePDFToDiskWithFileName(const QString& fileName, const QByteArray& data)
{
    const QString path = pathOf(fileName);
    LOG_INFO("filePath %@", path);
    const Result<> written = fileExistsAtPath(path) ? Result<>() : replaceFile(path, data);
    LOG_INFO("%@", QString(QFileInfo(path).isWritable() ? "Writable" : "Not Writable"));
    return written.map([&] { return path; });
}

} // namespace lumora
