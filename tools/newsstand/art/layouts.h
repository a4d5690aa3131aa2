// The paper's design: its front pages, section covers, pictures of article pages and printed pages.
#pragma once

#include "newsstand/art/sheet.h"
#include "newsstand/paper/catalogue.h"

namespace lumora::newsstand {

constexpr QSize screenSize(1024, 768);
constexpr QSize sectionCoverSize(1024, 476);
constexpr QSize paperSize(768, 1024);

Illustration illustrationOf(const Article& article, int pageIndex = 0);
// Which of the renderer's templates sets the page on a tablet: "wide", "split" or "continued".
QString templateOf(const Article& article, int pageIndex);

Sheet plainPicture(const Illustration& illustration);
Sheet frontPage(const Catalogue& catalogue, const IssueSummary& issue, QSize size);
Sheet sectionCover(const Article& mainArticle);
Sheet articleScreenshot(const Article& article);
Sheet printedArticle(const Article& article);
Sheet pageNumber(int number);
Sheet videoFrame(double progress);

} // namespace lumora::newsstand
