/*
 * Checks how a document record is made from a PDF on disk, how the password decides whether pages
 * can be counted, and how a record is archived and read back. PDFs come from the fixture's
 * newsstand or are written byte by byte to a known path, and records are then built from that
 * path. The archive test depends on its order: building the record writes the archive, which is
 * inspected, saved again, read back and finally cut short.
 */
#include "pdf_fixture.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QCborMap>

namespace lumora {

using DocumentRecordTest = PdfTest;

TEST_F(DocumentRecordTest, OpensOnlyWithAPasswordThatFits)
{
    // Both begin with the same 32 characters that lock the file: 125 of them open it, 126 do not.
    const QString longest(125, 'x'), tooLong(126, 'x');
    const struct {
        QString locked, given;
        bool opens;
    } cases[] = {{"", "anything", true}, {"secret", "secret", true}, {"secret", "wrong", false}, {"secret", "", false},
        // Only the start of a password counts in this kind of encryption.
        {longest.left(32), longest, true}, {longest.left(32), tooLong, false}};
    for (const auto& [locked, given, opens] : cases) {
        const QString path = download(newsstand.pdfUrl({.pageCount = 3, .password = locked}));
        const auto record = TolvoDocument::withFilePath(path, given);
        // A password that doesn't fit still yields a record, so the pointer can be followed; only
        // the page count is missing.
        EXPECT_EQ(record->pageCount(), opens ? std::optional(3) : std::nullopt) << qPrintable(locked + "|" + given);
    }
}

TEST_F(DocumentRecordTest, WhatIsNoPdfHasNoRecordAndWhatIsCutOffHasNoPages)
{
    const QByteArray whole = *readFile(download(newsstand.pdfUrl({.pageCount = 2})));
    const QString path = cachesFolder() + "/a.pdf";
    EXPECT_FALSE(TolvoDocument::withFilePath(path));
    for (const QByteArray& content : QByteArrayList{"", "%PD", "%PDX-1.4", "<html>"}) {
        ASSERT_TRUE(replaceFile(path, content));
        EXPECT_FALSE(TolvoDocument::withFilePath(path)) << content.data();
    }
    // Both begin with "%PDF", which is enough for a record although no pages can be counted.
    for (const QByteArray& content : QByteArrayList{whole.left(whole.size() / 2), "%PDF-1.4 nonsense %%EOF"}) {
        ASSERT_TRUE(replaceFile(path, content));
        EXPECT_EQ(TolvoDocument::withFilePath(path)->pageCount(), std::nullopt);
    }
}

TEST_F(DocumentRecordTest, IsArchivedWithoutItsPassword)
{
    const QString path = cachesFolder() + "/pdf/a.pdf";
    ASSERT_TRUE(replaceFile(path, *readFile(download(newsstand.pdfUrl({.pageCount = 3, .password = "secret"})))));
    const auto record = TolvoDocument::withFilePath(path, "secret");
    const QString archive = applicationSupportFolder() + "/a.plist";
    // The archive is already there, since building the record wrote it.
    EXPECT_FALSE(readFile(archive)->contains("secret"));
    const QCborMap map = QCborValue::fromCbor(*readFile(archive)).toMap();
    EXPECT_EQ(map.keys(),
        (QList<QCborValue>{
            "FileGUID", "FileName", "FileDate", "PageCount", "PageNumber", "Bookmarks", "FileSize", "LastOpen"}));
    // The path is stored from "/Library" on; fileURL() has to give back the full one below.
    EXPECT_EQ(map.value(QString("FileName")).toString(), "/Library/Caches/pdf/a.pdf");

    record->setCurrentPage(2);
    record->saveTolvoDocument();
    // The archive holds no password, so the one passed here is what the record ends up with.
    const auto read = TolvoDocument::withDocumentFilePath(path, "given");
    EXPECT_EQ(read->encode(), record->encode());
    EXPECT_EQ(read->fileSize(), readFile(path)->size());
    EXPECT_EQ(read->lastOpen(), TolvoDocument::referenceDate());
    EXPECT_EQ(read->fileURL().toLocalFile(), path);
    EXPECT_EQ(read->password(), "given");

    EXPECT_FALSE(TolvoDocument::decode({{"FileName", "/a.pdf"}})->guid().isEmpty());
    // Nine missing bytes make the archive unreadable, so a new record starts at page 1 instead of
    // the saved 2.
    ASSERT_TRUE(replaceFile(archive, readFile(archive)->chopped(9)));
    EXPECT_FALSE(TolvoDocument::unarchiveFromFileName(path));
    EXPECT_EQ(TolvoDocument::withDocumentFilePath(path)->currentPage(), 1);
}

} // namespace lumora
