/*
 * Takes pages from a local Newsstand through the print dialog, or straight to the printing
 * functions, and checks the PDF files that come out. The dialog is worked as a reader would, by
 * the titles of its buttons, and saves into a folder below the documents folder. Loading and
 * saving finish at their own pace, so the tests wait for a text to appear or go before they take
 * the next step.
 */
#include "newsstand/newsstand.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/media/pdf_document.h"
#include "platform/media/printing/print_dialog.h"
#include "platform/media/printing/printers.h"
#include "support/desktop/desktop_driver.h"
#include "support/recorder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lumora {

namespace {

class PrintingTest : public testing::Test {
protected:
    PrintingTest() { newsstand.start(); }

    void present(const QString& url) { PrintDialog::presentIn(*window, url)->setSaveFolder(folder); }
    // Waits for the button, and then for the dialog to move on.
    bool press(const QString& title)
    {
        if (!ui.waitFor([&] { return ui.findText(title); }))
            return false;
        ui.tap(*ui.findText(title));
        // A failed save counts as moving on too, because the button may still be there beside the
        // message.
        return ui.waitFor([&] { return !ui.findText(title) || ui.findText("Kunne ikke lagre filen."); });
    }

    Newsstand newsstand;
    DesktopDriver ui;
    const WindowPtr window = showInWindow(make<View>());
    const QString folder = documentsFolder() + "/saved";
};

} // namespace

TEST_F(PrintingTest, SavesAWebPageUnderASafeNameAndNeverOverAnother)
{
    // Used as it is, the title would lead out of the folder and name a subfolder. The style breaks
    // the page after the first paragraph, which makes the two pages counted below.
    const QString url = newsstand.serve("/page.html",
        "<meta charset=utf-8><title>../Blåbær/2</title><p style='break-after: page'>En<p>To", "text/html");
    for (int round = 0; round < 2; ++round) {
        present(url);
        ASSERT_TRUE(press("Lagre som PDF"));
        ASSERT_TRUE(press("Ferdig"));
    }
    // The second round finds the name "Blåbær 2" taken and adds another 2. The space sorts before
    // the dot, so the later file is listed first.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Blåbær 2 2.pdf", "Blåbær 2.pdf"}));
    EXPECT_EQ(PdfDocument::open(folder + "/Blåbær 2.pdf").value()->pageCount(), 2);
    EXPECT_TRUE(ui.waitFor([] { return QDir(temporaryFolder()).entryList({"*.pdf"}).isEmpty(); }));
}

TEST_F(PrintingTest, SaysWhatWentWrong)
{
    // An address with nothing behind it, a PDF that ends after its header and a file address all
    // end in the same message.
    for (const QString& url :
        {newsstand.url("/missing"), newsstand.serve("/cut.pdf", "%PDF-1.4"), "file://" + folder}) {
        present(url);
        ASSERT_TRUE(ui.waitFor([&] { return ui.findText("Kunne ikke hente siden som skal skrives ut."); }))
            << qPrintable(url);
        ASSERT_TRUE(press("Lukk"));
    }

    // A plain file now sits where the save folder belongs, so the page loads but cannot be saved.
    ASSERT_TRUE(replaceFile(folder, "in the way"));
    present(newsstand.pdfUrl({.pageCount = 1}));
    ASSERT_TRUE(press("Lagre som PDF"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.findText("Kunne ikke lagre filen."); }));
    ui.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(ui.waitFor([&] { return !ui.find("print dialog"); }));
}

TEST_F(PrintingTest, PrintsEveryPageTurnedToFillThePaper)
{
    const Recorder<PrintoutPtr> printout(printoutOfAddress(newsstand.pdfUrl({.pageCount = 2, .rotation = 90})));
    ASSERT_TRUE(printout.waitForValues(1));
    const QString source = printout.values().front()->path;
    // Printing to a file needs no printer and leaves something to open and measure.
    const QString output = documentsFolder() + "/printed.pdf";
    ASSERT_TRUE(printPdfFile(source, "Job", {.outputFile = output}));

    const PdfDocumentPtr printed = PdfDocument::open(output).value();
    EXPECT_EQ(printed->pageCount(), 2);
    // Only a turned front page reaches this far up with its dark masthead.
    const QImage front = printed->render(1, 0.2f);
    // Samples one pixel two thirds across and a ninth of the way down. Lightness runs to 255, so
    // below 128 is the dark half.
    EXPECT_LT(front.pixelColor(front.width() * 2 / 3, front.height() / 9).lightness(), 128);

    EXPECT_FALSE(printPdfFile(source, "Job", {.printerName = "No such printer"}));
}

} // namespace lumora
