// Making pictures of PDF pages, and where such a picture lies on the screen. Safe on any thread.
#pragma once

#include "platform/graphics/image.h"
#include "platform/media/pdf_document.h"

#include <atomic>

namespace lumora {

// One page at a time, or spreads: the cover alone on the right, then pages 2 and 3, and so on.
enum class PageLayout { Portrait, Landscape };
enum class PageSide { LeftOrOnly, Right };
enum class PageDetail { Normal, Zoomed };

struct PDFPage {
    const PdfDocument& document;
    int number;

    Size size() const { return document.pageSize(number); }
};

struct PDFPageConverter {
    // The picture has the page's size in points. Null for a page that is not there.
    static Image convertPDFPageToImage(const PDFPage&, float dotsPerInch);
};

// These draw as sharply as the painter's scale calls for.
struct PDFPageRenderer {
    static void renderPage(const PDFPage&, QPainter&, Point topLeft = {}, float zoomInPercent = 100);
    // As large as fits, and centred.
    static void renderPageInRectangle(const PDFPage&, QPainter&, const Rect&);
};

struct TolvoPDFModel {
    static TolvoPDFModel& instance();

    // Fitted to the screen, or to the left half of a spread with its edge against the middle.
    static Rect getPdfRectsWithSize(Size pageSize, PageLayout);

    // Of the PDF that is open.
    std::atomic<int> numberOfPages = 0;
};

struct TolvoConstants {
    static TolvoConstants& instance();
    static bool isRetinaDisplay();

    // Whether pages are rendered at the finer resolutions.
    std::atomic<bool> retinaDisplay = isRetinaDisplay();
};

} // namespace lumora
