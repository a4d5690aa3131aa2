/*
 * Renders PDF pages to images or into a painter, and works out where a page lies on the screen.
 * The three drawing functions all go through the document's render(), whose scale is in pixels per
 * point; renderPageInRectangle() only picks a size and leaves the drawing to renderPage().
 */
#include "screens/pdf/document/page_drawing.h"

#include "platform/base/device.h"
#include "platform/base/never_destroyed.h"

#include <QPainter>

#include <cmath>

namespace lumora {

Image PDFPageConverter::convertPDFPageToImage(const PDFPage& page, float dotsPerInch)
{
    QImage pixels = page.document.render(page.number, dotsPerInch / kPdfPointsPerInch);
    if (pixels.isNull())
        return {};
    // Taken from the pixels actually rendered, so that rounding to whole pixels does not alter the
    // page's width in points.
    const float scale = float(pixels.width()) / page.size().width;
    return Image(std::move(pixels), scale);
}

void PDFPageRenderer::renderPage(const PDFPage& page, QPainter& painter, Point topLeft, float zoomInPercent)
{
    const float zoom = zoomInPercent / 100;
    // A painter scaled by 2 both ways has a determinant of 4, hence a density of 2. A mirrored
    // axis makes it negative, which abs() absorbs.
    const auto density = float(std::sqrt(std::abs(painter.deviceTransform().determinant())));
    const QImage pixels = page.document.render(page.number, zoom * density);
    painter.drawImage(Rect::at(topLeft, page.size() * zoom).toQt(), pixels);
}

void PDFPageRenderer::renderPageInRectangle(const PDFPage& page, QPainter& painter, const Rect& rect)
{
    const Size size = page.size();
    if (rect.isEmpty() || size.isEmpty())
        return;
    // The tighter side decides: a page of 200 by 400 in a square of 300 gets 0.75 and becomes 150
    // by 300.
    const float scale = std::min(rect.width / size.width, rect.height / size.height);
    renderPage(page, painter, Rect::around(rect.center(), size * scale).origin(), scale * 100);
}

TolvoPDFModel& TolvoPDFModel::instance() { return neverDestroyed<TolvoPDFModel>(); }

Rect TolvoPDFModel::getPdfRectsWithSize(Size pageSize, PageLayout layout)
{
    if (pageSize.isEmpty())
        return {};
    const Size screen = Device::screenSize();
    const auto [shortSide, longSide] = std::minmax(screen.width, screen.height);
    // Sorting the sides makes the result depend on the layout asked for, not on how the device is
    // held.
    const Size room = layout == PageLayout::Portrait ? Size{shortSide, longSide} : Size{longSide / 2, shortSide};
    const Size fitted = Size::fromQt(pageSize.toQt().scaled(room.toQt(), Qt::KeepAspectRatio));
    const float spare = room.width - fitted.width;
    // In a spread all spare width goes to the left. On a screen of 1024 by 768, a page of 500 by
    // 1000 becomes 384 by 768 at x = 128 and ends at the middle, 512.
    return Rect::at({layout == PageLayout::Portrait ? spare / 2 : spare, (room.height - fitted.height) / 2}, fitted);
}

TolvoConstants& TolvoConstants::instance() { return neverDestroyed<TolvoConstants>(); }

bool TolvoConstants::isRetinaDisplay() { return Device::screenScale() >= 2; }

} // namespace lumora
