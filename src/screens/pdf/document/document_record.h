// What the reader remembers about a PDF file, and the one way in which it opens one.
#pragma once

#include "platform/media/pdf_document.h"

#include <QDateTime>
#include <QUrl>

#include <set>

class QCborMap;

namespace lumora {

// Tries the empty password first. A password of more than 125 bytes is not tried. Safe on any thread.
Result<PdfDocumentPtr> TolvoPDFDocumentCreateUnlocked(const QUrl& fileURL, const QString& password);

// An error with texts for the reader, for a file that would not open.
Error editionErrorFor(const Error& openingError);

class TolvoDocument;
using TolvoDocumentPtr = std::shared_ptr<TolvoDocument>;

// Main thread only. The file must lie inside the home folder.
class TolvoDocument final {
public:
    // A new record, which is saved at once. Null for what is no PDF; one that will not open has no page count.
    static TolvoDocumentPtr withFilePath(const QString& path, const QString& password = {});
    // The saved record of the file with that name. Null when there is none, or it is damaged.
    static TolvoDocumentPtr unarchiveFromFileName(const QString& path, const QString& password = {});
    // The saved record, or else a new one.
    static TolvoDocumentPtr withDocumentFilePath(const QString& path, const QString& password = {});

    static QString GUID();
    static QString applicationPath();
    static QString applicationSupportPath();
    // Begins with a slash.
    static QString relativeFilePath(const QString& fullPath);
    static QString archiveFilePath(const QString& fileName);
    static bool isPDF(const QString& path);
    // 1 January 2001, which stands for never.
    static QDateTime referenceDate();

    const QString& guid() const { return m_guid; }
    const QDateTime& fileDate() const { return m_fileDate; }
    qint64 fileSize() const { return m_fileSize; }
    std::optional<int> pageCount() const { return m_pageCount; }
    const std::set<int>& bookmarks() const { return m_bookmarks; }
    // It is never saved.
    const QString& password() const { return m_password; }
    QString fileName() const;
    QUrl fileURL() const;

    const QDateTime& lastOpen() const { return m_lastOpen; }
    void setLastOpen(const QDateTime& date) { m_lastOpen = date; }
    // Counted from 1.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page) { m_currentPage = page; }

    // The archive is a CBOR map; docs/pdf.md lists its keys.
    QCborMap encode() const;
    static TolvoDocumentPtr decode(const QCborMap&);
    bool archiveWithFileName(const QString& fileName) const;
    void saveTolvoDocument() const;
    // A screen calls this as it takes the record. Nothing needs refreshing so far.
    void updateProperties() {}

private:
    QString m_guid = GUID();
    QString m_relativePath;
    QDateTime m_fileDate;
    qint64 m_fileSize = 0;
    std::optional<int> m_pageCount;
    int m_currentPage = 1;
    std::set<int> m_bookmarks;
    QDateTime m_lastOpen = referenceDate();
    QString m_password;
};

} // namespace lumora
