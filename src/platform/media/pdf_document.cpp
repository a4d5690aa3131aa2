#include "platform/media/pdf_document.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

namespace lumora {

namespace {

// A broadsheet page at 300 dots an inch just fits. A file may claim pages of any size.
constexpr float kMostPixels = 32e6f;
constexpr unsigned kRendersBetweenReloads = 32;
constexpr qint64 kTailLength = 1024;

auto pdfFailure(PdfError code, const char* description) { return failure({kPdfErrorDomain, int(code), description}); }

// The engine opens some files that are cut off, and then finds their later pages missing.
bool endsProperly(QFile& file)
{
    return file.seek(std::max<qint64>(0, file.size() - kTailLength)) && file.readAll().contains("%%EOF");
}

void putOnWhite(QImage& image)
{
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(image.rect(), Qt::white);
    painter.end();
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

std::shared_ptr<QPdfDocument> load(const QString& path, const QString& password)
{
    auto document = std::make_shared<QPdfDocument>();
    // It needs no events, and is let go of by whichever thread drew last.
    document->moveToThread(nullptr);
    document->setPassword(password);
    document->load(path);
    return document;
}

} // namespace

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument() = default;

Result<PdfDocumentPtr> PdfDocument::open(const QString& path, const QString& password)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QFile::ReadOnly))
        return pdfFailure(PdfError::Unreadable, "The file cannot be read.");
    if (!endsProperly(file))
        return pdfFailure(PdfError::Damaged, "The file is cut off, or is no PDF.");

    auto opened = std::make_shared<PdfDocument>();
    opened->m_path = path;
    opened->m_password = password;
    opened->m_document = load(path, password);
    const QPdfDocument::Error error = opened->m_document->error();
    if (error == QPdfDocument::Error::IncorrectPassword || error == QPdfDocument::Error::UnsupportedSecurityScheme)
        return pdfFailure(PdfError::Locked, "The password does not unlock the file.");
    if (error != QPdfDocument::Error::None || opened->pageCount() < 1)
        return pdfFailure(PdfError::Damaged, "The file is damaged, or is no PDF.");
    return opened;
}

std::shared_ptr<QPdfDocument> PdfDocument::document() const
{
    const std::lock_guard lock(m_mutex);
    return m_document;
}

// The engine keeps what it has read of every page until the file is closed. A file that has gone stays open as it was.
void PdfDocument::forgetOldPages() const
{
    if (++m_renderCount % kRendersBetweenReloads != 0)
        return;
    auto fresh = load(m_path, m_password);
    if (fresh->pageCount() != pageCount())
        return;
    const std::lock_guard lock(m_mutex);
    m_document.swap(fresh);
}

int PdfDocument::pageCount() const { return document()->pageCount(); }

Size PdfDocument::pageSize(int page) const
{
    if (page < 1 || page > pageCount())
        return {};
    const Size size = Size::fromQt(document()->pagePointSize(page - 1));
    return size.isEmpty() ? Size() : size;
}

QImage PdfDocument::render(int page, float pixelsPerPoint) const
{
    const Size size = pageSize(page);
    if (size.isEmpty())
        return {};
    const float scale = std::min(pixelsPerPoint, std::sqrt(kMostPixels / (size.width * size.height)));
    forgetOldPages();
    QImage image = document()->render(page - 1, (size * scale).toQt().toSize().expandedTo({1, 1}));
    if (!image.isNull())
        putOnWhite(image);
    return image;
}

} // namespace lumora
