// An open PDF file. It may be used on any thread, by one at a time. Pages are counted from 1.
//
// All documents share one lock in the engine, so every call but pageCount() may wait for a page that is being drawn.
#pragma once

#include "platform/base/error.h"
#include "platform/base/geometry.h"

#include <QImage>

#include <atomic>
#include <mutex>

class QPdfDocument;

namespace lumora {

inline constexpr const char* kPdfErrorDomain = "PdfErrorDomain";

enum class PdfError { Unreadable = 1, Damaged, Locked };

inline constexpr float kPdfPointsPerInch = 72;

class PdfDocument final {
public:
    // The password is only looked at for an encrypted file. A document has at least one page.
    static Result<std::shared_ptr<PdfDocument>> open(const QString& path, const QString& password = {});
    static bool hasPdfSignature(const QByteArray& start) { return start.startsWith("%PDF"); }

    PdfDocument();
    ~PdfDocument();

    int pageCount() const;
    // The crop box as the reader sees it, so turned by the page's rotation. Empty for a page that is not there.
    Size pageSize(int page) const;
    // The page over white. Null for a page that is not there; one that would be enormous comes out coarser.
    QImage render(int page, float pixelsPerPoint) const;

private:
    std::shared_ptr<QPdfDocument> document() const;
    void forgetOldPages() const;

    QString m_path;
    QString m_password;
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<QPdfDocument> m_document;
    mutable std::atomic<unsigned> m_renderCount = 0;
};

using PdfDocumentPtr = std::shared_ptr<PdfDocument>;

} // namespace lumora
