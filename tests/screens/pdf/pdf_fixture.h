// The newsstand's editions as files, and a manual clock.
#pragma once

#include "fixtures/newsstand_fixture.h"
#include "screens/pdf/document/document_record.h"
#include "screens/pdf/document/pdf_manager.h"
#include "support/recorder.h"
#include "support/ui/ui_driver.h"

namespace lumora {

class PdfTest : public testing::Test, public NewsstandFixture {
protected:
    // The local path, or nothing when the request fails.
    QString download(const QString& url)
    {
        // Blocks until the request has completed or failed, so a test can use the file on the next
        // line.
        const Recorder<QString> request(manager.localFilePathForRemoteResource(url).requestSignal);
        return request.waitForEnd() && !request.error() ? request.values().at(0) : QString();
    }

    // Its pages are blank, since the newsstand's take long to draw; only a locked edition comes from there.
    TolvoDocumentPtr edition(const NewsstandPdf& pdf = {})
    {
        const QString url = pdf.password.isEmpty() ? serveBlank(pdf) : newsstand.pdfUrl(pdf);
        return TolvoDocument::withFilePath(download(url), pdf.password);
    }

    // Object 1 is the catalog and object 2 the page tree, so page n is object n + 2; two pages
    // give the kids 3 and 4. There is no cross-reference table, so the PDF library has to find the
    // objects by itself.
    QString serveBlank(const NewsstandPdf& pdf)
    {
        QString kids, pages;
        for (int object = 3; object < 3 + pdf.pageCount; ++object) {
            kids += QString("%1 0 R ").arg(object);
            pages += QString("%1 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 384 512]/Rotate %2>>endobj\n")
                         .arg(object)
                         .arg(pdf.rotation);
        }
        const QString file = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[" + kids
            + "]/Count " + QString::number(pdf.pageCount) + ">>endobj\n" + pages + "trailer<</Root 1 0 R>>\n%%EOF";
        // Count and rotation are part of the address, so editions that differ in them don't share
        // a downloaded file.
        return newsstand.serve(QString("/blank_%1_%2.pdf").arg(pdf.pageCount).arg(pdf.rotation), file.toLatin1());
    }

    QELPDFManager& manager = QELPDFManager::sharedInstance();
    // Must come before the driver, which is built with it.
    ManualClock clock;
    UiDriver ui{clock};
};

inline testing::AssertionResult isNear(const Rect& a, const Rect& b)
{
    // Corner and size are compared separately, each as a distance below 0.02.
    if ((a.origin() - b.origin()).length() < 0.02f && std::hypot(a.width - b.width, a.height - b.height) < 0.02f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not " << b;
}

} // namespace lumora
