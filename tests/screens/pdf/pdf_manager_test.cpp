/*
 * Checks how remote PDFs become local files: one download serves several callers, similar
 * addresses keep separate files, and a failure leaves the way open for another try. The tests
 * serve small contents from the newsstand, fetch them through download() or a recorder, and then
 * compare the file's bytes and the number of requests.
 */
#include "pdf_fixture.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

namespace lumora {

using PdfManagerTest = PdfTest;

TEST_F(PdfManagerTest, DownloadsOnceForAllWhoAsk)
{
    const QString url = newsstand.serve("/a/e.pdf", "%PDF one") + "?v=2";
    // Starts the download, which is still under way when download() asks for the same address
    // below.
    const Recorder<QString> first(manager.localFilePathForRemoteResource(url).requestSignal);
    EXPECT_FALSE(manager.hasDownloadedPDFWithRemoteURL(url));
    const QString path = download(url);
    // The query belongs to the file name, so another version of the address would get another
    // file.
    EXPECT_EQ(path, cachesFolder() + "/pdf/e.pdf?v=2");
    EXPECT_EQ(first.values(), std::vector{path});
    EXPECT_EQ(readFile(path), "%PDF one");

    const auto again = manager.localFilePathForRemoteResource(url);
    // A file already on disk is reported at once, so these recorders need no waiting.
    EXPECT_EQ(Recorder(again.requestSignal).values(), std::vector{path});
    EXPECT_EQ(Recorder(again.progressSignal).values(), std::vector{1.f});
    EXPECT_EQ(newsstand.requestCount("e.pdf"), 1);

    // Saving under a name that is taken returns its path and leaves the old bytes alone.
    EXPECT_EQ(manager.savePDFToDiskWithFileName("e.pdf?v=2", "other"), path);
    EXPECT_EQ(readFile(path), "%PDF one");
}

TEST_F(PdfManagerTest, AddressesThatEndAlikeKeepTheirOwnFiles)
{
    const QString a = newsstand.serve("/a/e.pdf", "A"), b = newsstand.serve("/b/e.pdf", "B");
    const QString note = newsstand.serve("/c/e.pdf.address", "C");
    const Recorder<QString> atTheSameTime(manager.localFilePathForRemoteResource(a).requestSignal);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(readFile(download(b)), "B");
        EXPECT_EQ(readFile(download(a)), "A");
        EXPECT_EQ(readFile(download(note)), "C");
    }
    // The third address contains "e.pdf" too, so three requests are one for each file, and the
    // second round made none.
    EXPECT_EQ(newsstand.requestCount("e.pdf"), 3);

    // These endings are empty, have a special meaning in a folder, or are too long for common file
    // systems. Each must also start out as not downloaded, so none may share a file with an ending
    // before it.
    for (const QString& ending : QStringList{"", ".", "..", QString(400, 'x')}) {
        const QString url = "http://example.test/" + ending;
        EXPECT_FALSE(manager.hasDownloadedPDFWithRemoteURL(url)) << qPrintable(ending);
        EXPECT_TRUE(manager.savePDFToDiskWithFileName(manager.fileNameForPDFURL(url), "D")) << qPrintable(ending);
        EXPECT_EQ(readFile(manager.localPathForPDFWithRemoteURL(url)), "D");
    }
}

TEST_F(PdfManagerTest, AFailedDownloadOrWriteFailsAndIsTriedAgain)
{
    const QString url = newsstand.serve("/e.pdf", "A");
    newsstand.addFault({.pattern = "e.pdf", .times = 1});
    EXPECT_EQ(download(url), "");

    const QString folder = cachesFolder() + "/pdf";
    // A file now stands where the folder belongs, so the download fails at writing although the
    // server answers.
    ASSERT_TRUE(replaceFile(folder, "in the way"));
    EXPECT_EQ(download(url), "");

    QFile::remove(folder);
    EXPECT_EQ(readFile(download(url)), "A");
}

} // namespace lumora
