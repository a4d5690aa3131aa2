/*
 * Opens PDF files and keeps a small saved record for each, with its page count, current page and
 * bookmarks. withDocumentFilePath() first looks for an archive by the file's name and, failing
 * that, builds a record from the file and saves it. Paths are stored relative to the home folder
 * and joined to it again in fileURL(). encode() and decode() must agree on the keys and on what a
 * missing one means.
 */
#include "screens/pdf/document/document_record.h"

#include "core/foundation/localization.h"
#include "platform/base/assert.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"

#include <QCborArray>
#include <QCborMap>
#include <QFileInfo>
#include <QUuid>

namespace lumora {

namespace {

constexpr qsizetype kLongestPassword = 125;

bool isLocked(const Error& error) { return error.is(kPdfErrorDomain, int(PdfError::Locked)); }

} // namespace

Result<PdfDocumentPtr> TolvoPDFDocumentCreateUnlocked(const QUrl& fileURL, const QString& password)
{
    auto document = PdfDocument::open(fileURL.toLocalFile());
    // Only a locked file is tried again; other errors go straight back. The limit counts UTF-8
    // bytes, not characters, so 63 letters of two bytes each make 126 and are too long. The caller
    // then still gets the locked error.
    if (!document && isLocked(document.error()) && !password.isEmpty() && password.toUtf8().size() <= kLongestPassword)
        return PdfDocument::open(fileURL.toLocalFile(), password);
    return document;
}

Error editionErrorFor(const Error& openingError)
{
    const QString reason = isLocked(openingError) ? QELLocalizedString("The edition is protected by a password.")
                                                  : QELLocalizedString("The file is damaged or incomplete.");
    // Domain and code are kept, so isLocked() gives the same answer for the new error. Any failure
    // other than a lock is described as damage.
    return Error{openingError.domain, openingError.code, QELLocalizedString("The edition could not be opened"), reason}
        .causedBy(openingError);
}

TolvoDocumentPtr TolvoDocument::withFilePath(const QString& path, const QString& password)
{
    if (!isPDF(path))
        return nullptr;
    const auto record = std::make_shared<TolvoDocument>();
    record->m_password = password;
    // Must precede the opening, since fileURL() is built from the relative path.
    record->m_relativePath = relativeFilePath(path);
    if (const auto document = TolvoPDFDocumentCreateUnlocked(record->fileURL(), password))
        record->m_pageCount = (*document)->pageCount();
    const QFileInfo file(path);
    record->m_fileDate = file.lastModified().toUTC();
    record->m_fileSize = file.size();
    // Saved last, so that the archive holds the count, date and size set above. A failed save is
    // logged, and the record is returned all the same.
    record->saveTolvoDocument();
    return record;
}

TolvoDocumentPtr TolvoDocument::unarchiveFromFileName(const QString& path, const QString& password)
{
    // The archive is found by the file's name alone; the folder in the path plays no part.
    const auto archive = readFile(archiveFilePath(QFileInfo(path).fileName()));
    QCborParserError parsing;
    // An archive that cannot be read is parsed as empty bytes and ends in null, just as a damaged
    // one does.
    const QCborMap map = QCborValue::fromCbor(archive.value_or(QByteArray()), &parsing).toMap();
    const TolvoDocumentPtr record = parsing.error == QCborError::NoError ? decode(map) : nullptr;
    if (record)
        record->m_password = password;
    return record;
}

TolvoDocumentPtr TolvoDocument::withDocumentFilePath(const QString& path, const QString& password)
{
    const TolvoDocumentPtr saved = unarchiveFromFileName(path, password);
    return saved ? saved : withFilePath(path, password);
}

QString TolvoDocument::GUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString TolvoDocument::applicationPath() { return QFileInfo(documentsFolder()).path(); }

QString TolvoDocument::applicationSupportPath() { return applicationSupportFolder(); }

QString TolvoDocument::relativeFilePath(const QString& fullPath)
{
    // With the home folder /home/app, the path /home/app/Documents/a.pdf becomes /Documents/a.pdf.
    // Since fileURL() adds the current home folder, a record outlives a change of that folder's
    // path.
    const QString home = applicationPath();
    const qsizetype start = fullPath.indexOf(home);
    LUMORA_ASSERT(start >= 0, "%@ does not lie in the home folder", fullPath);
    return QString(fullPath).remove(start, home.size());
}

QString TolvoDocument::archiveFilePath(const QString& fileName)
{
    LUMORA_ASSERT_PARAMETER(!fileName.isEmpty());
    // Just the last extension is replaced: a.b.pdf is recorded in a.b.plist. The content is CBOR
    // despite the ending.
    return applicationSupportPath() + '/' + QFileInfo(fileName).completeBaseName() + ".plist";
}

bool TolvoDocument::isPDF(const QString& path)
{
    QFile file(path);
    // The first four bytes decide, not the extension. A file that cannot be opened counts as no
    // PDF.
    return !path.isEmpty() && file.open(QFile::ReadOnly) && PdfDocument::hasPdfSignature(file.read(4));
}

QDateTime TolvoDocument::referenceDate() { return QDate(2001, 1, 1).startOfDay(Qt::UTC); }

QString TolvoDocument::fileName() const { return m_relativePath.section('/', -1); }

QUrl TolvoDocument::fileURL() const { return QUrl::fromLocalFile(applicationPath() + m_relativePath); }

QCborMap TolvoDocument::encode() const
{
    QCborArray bookmarks;
    for (const int page : m_bookmarks)
        bookmarks.append(page);

    QCborMap map{{"FileGUID", m_guid}, {"FileName", m_relativePath}, {"FileDate", QCborValue(m_fileDate)},
        {"PageCount", m_pageCount.value_or(0)}, {"PageNumber", m_currentPage}, {"Bookmarks", bookmarks},
        {"FileSize", m_fileSize}, {"LastOpen", QCborValue(m_lastOpen)}};
    // An unknown count is left out rather than saved as 0. decode() takes a missing count, and any
    // below 1, as unknown.
    if (!m_pageCount)
        map.remove(QString("PageCount"));
    return map;
}

TolvoDocumentPtr TolvoDocument::decode(const QCborMap& map)
{
    const auto field = [&](const QString& key) { return map.value(key); };
    const auto record = std::make_shared<TolvoDocument>();
    record->m_relativePath = field("FileName").toString();
    // The name is the one field a record cannot do without. Others fall back when missing: the
    // GUID to the one just generated, the page to 1, and the last opening to the reference date.
    if (record->fileName().isEmpty())
        return nullptr;
    record->m_guid = field("FileGUID").toString(record->m_guid);
    record->m_fileDate = field("FileDate").toDateTime();
    if (const int count = int(field("PageCount").toInteger()); count > 0)
        record->m_pageCount = count;
    record->m_currentPage = int(field("PageNumber").toInteger(1));
    for (const QCborValue page : field("Bookmarks").toArray())
        record->m_bookmarks.insert(int(page.toInteger()));
    record->m_fileSize = field("FileSize").toInteger();
    record->m_lastOpen = field("LastOpen").toDateTime(referenceDate());
    return record;
}

bool TolvoDocument::archiveWithFileName(const QString& fileName) const
{
    const Result<> written = replaceFile(archiveFilePath(fileName), encode().toCborValue().toCbor());
    if (!written)
        LOG_WARNING("The record of %@ was not saved: %@", fileName, written.error());
    return written.has_value();
}

void TolvoDocument::saveTolvoDocument() const { archiveWithFileName(fileName()); }

} // namespace lumora
