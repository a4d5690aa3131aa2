/*
 * Lists the desktop's printers, and prints a PDF file by drawing each page as a picture.
 * printPdfFile() opens the document, points a QPrinter at a printer or an output file, and has
 * drawPage() fit the pages on the paper one by one. The first step that fails ends the job with an
 * error.
 */
#include "platform/media/printing/printers.h"

#include "platform/media/pdf_document.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumora {

namespace {

constexpr int kDotsPerInch = 300;

auto printFailure(const char* description) { return failure({kPrintErrorDomain, 0, description}); }

bool drawPage(QPainter& painter, const PdfDocument& document, int page)
{
    const QSizeF size = document.pageSize(page).toQt();
    if (size.isEmpty())
        return false;
    const QRectF paper = painter.viewport();
    // A page of 842 by 595 points on paper of 2480 by 3508 dots is turned. It is fitted into 3508
    // by 2480, which gives about 4.17 dots per point instead of 2.95.
    const bool isTurned = (size.width() > size.height()) != (paper.width() > paper.height());
    const QSizeF fitted = size.scaled(isTurned ? paper.size().transposed() : paper.size(), Qt::KeepAspectRatio);
    const QImage image = document.render(page, float(fitted.width() / size.width()));

    // One painter draws all pages, so the turn of the page before must be cleared.
    painter.resetTransform();
    painter.translate(paper.center());
    painter.rotate(isTurned ? -90 : 0);
    painter.drawImage(QRectF({-fitted.width() / 2, -fitted.height() / 2}, fitted), image);
    return !image.isNull();
}

} // namespace

QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // The index is -1 if there is no default printer in the list and 0 if it is first already.
    if (const qsizetype usual = names.indexOf(QPrinterInfo::defaultPrinterName()); usual > 0)
        names.move(usual, 0);
    return names;
}

Result<> printPdfFile(const QString& path, const QString& jobName, const PrintTarget& target)
{
    const auto document = PdfDocument::open(path);
    if (!document)
        return failure(document.error());

    QPrinter printer;
    if (target.outputFile.isEmpty()) {
        // Given a name that it does not know, the printer would quietly write a file instead.
        if (QPrinterInfo::printerInfo(target.printerName).isNull())
            return printFailure("There is no such printer.");
        printer.setPrinterName(target.printerName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.outputFile);
    }
    printer.setDocName(jobName);
    printer.setResolution(kDotsPerInch);

    // Declared after the printer, so that it is destroyed first on every way out.
    QPainter painter;
    if (!painter.begin(&printer))
        return printFailure("The printer does not take the job.");
    // begin() has opened the first page, so newPage() is only called from the second on.
    for (int page = 1; page <= (*document)->pageCount(); ++page) {
        if ((page > 1 && !printer.newPage()) || !drawPage(painter, **document, page)) {
            printer.abort();
            return printFailure("A page could not be printed.");
        }
    }
    // Ending the painter finishes the job, so the printer's state is read after that.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return printFailure("The printer did not finish the job.");
    return {};
}

} // namespace lumora
