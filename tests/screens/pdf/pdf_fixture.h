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
        const Recorder<QString> request(manager.localFilePathForRemoteResource(url).requestSignal);
        return request.waitForEnd() && !request.error() ? request.values().at(0) : QString();
    }

    TolvoDocumentPtr edition(const NewsstandPdf& pdf = {})
    {
        return TolvoDocument::withFilePath(download(newsstand.pdfUrl(pdf)), pdf.password);
    }

    QELPDFManager& manager = QELPDFManager::sharedInstance();
    ManualClock clock;
    UiDriver ui{clock};
};

inline testing::AssertionResult isNear(const Rect& a, const Rect& b)
{
    if ((a.origin() - b.origin()).length() < 0.02f && std::hypot(a.width - b.width, a.height - b.height) < 0.02f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not " << b;
}

} // namespace lumora
