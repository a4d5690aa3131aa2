/*
 * Lays out the paper's pages as sheets: pictures, coloured boxes and written lines at fixed
 * places. Text is measured and shrunk until it fits its area, and on article pages the picture
 * then gets the room that is left. Writing returns the height where the next item can start, and
 * the layouts pass it on from one item to the next. Boxes lie over pictures, and later boxes over
 * earlier ones, so the order in which they are added matters.
 */
#include "newsstand/art/layouts.h"

namespace lumora::newsstand {

namespace {

constexpr double margin = 48;
constexpr double gutter = 28;
const QColor paper(0xfbf9f4);
const QColor ink(0x1b1f24);
const QColor grey(0x5d646c);
const QColor rule(0xd6d2c8);

double paragraph(Sheet& sheet, const QRectF& area, const TextStyle& style, const QString& text)
{
    // The result is where the text ends, so callers can stack the next item under it.
    return sheet.write(area.topLeft(), style, style.wrap(text, area.width()));
}

// The largest headline, up to `size`, that stays inside the area.
TextStyle headlineStyle(const QString& text, QSizeF area, double size, QColor color = ink)
{
    constexpr double smallest = 12;
    TextStyle style{Face::SerifBold, size, color, 1.1};
    // Tries every second size downwards. The smallest size ends the search without being measured.
    for (; style.size > smallest; style.size -= 2) {
        const QStringList lines = style.wrap(text, area.width());
        // Height alone is not enough, since wrapping may leave a line wider than the area.
        const auto fits = [&](const QString& line) { return style.widthOf(line) <= area.width(); };
        if (lines.size() * style.lineHeight() <= area.height() && std::all_of(lines.begin(), lines.end(), fits))
            break;
    }
    return style;
}

// The area's height limits the headline alone. moveTop() keeps that height as the area slides down
// past each text, so the kicker and the preamble take room beyond it.
double heading(Sheet& sheet, QRectF area, const Article& article, double size)
{
    area.moveTop(
        sheet.write(area.topLeft(), {Face::SansBold, 14, article.desk.color, 1.8}, article.story.kicker.toUpper()));
    area.moveTop(
        paragraph(sheet, area, headlineStyle(article.story.title, area.size(), size), article.story.title) + 10);
    return paragraph(sheet, area, {Face::Serif, 20, grey, 1.35}, article.story.preamble);
}

struct Columns {
    int count = 1;
    double width = 0;
    TextStyle style;
    QStringList lines;

    // Rounds up, so the last column may be shorter: 10 lines in 3 columns give 4, 4 and 2.
    qsizetype rows() const { return (lines.size() + count - 1) / count; }
    double height() const { return rows() * style.lineHeight(); }

    void writeOn(Sheet& sheet, QPointF topLeft) const
    {
        for (int column = 0; column < count; ++column)
            sheet.write(topLeft + QPointF(column * (width + gutter), 0), style, lines.mid(column * rows(), rows()));
    }
};

// Even columns, in the largest text size that stays inside the area.
Columns fitColumns(const QList<Block>& blocks, int count, QSizeF area)
{
    constexpr int largest = 18;
    constexpr int smallest = 8;
    // The gutters are taken off before dividing: 944 in three columns gives (944 - 56) / 3 = 296.
    Columns columns{count, (area.width() - (count - 1) * gutter) / count};
    // Every size needs a fresh wrap, as the line breaks change with it. The last size tried stays
    // in the result, so 8 is kept whatever its height.
    for (int size = largest; size >= smallest; --size) {
        columns.style.size = size;
        columns.lines.clear();
        for (const Block& block : blocks) {
            // The first paragraph has no indent. The spaces are wrapped with the text, so they
            // count towards the line's width.
            const QString indent = columns.lines.isEmpty() ? "" : "    ";
            if (block.kind == Block::Kind::Paragraph)
                columns.lines << columns.style.wrap(indent + block.text, columns.width);
        }
        if (columns.height() <= area.height())
            break;
    }
    return columns;
}

// Paper everywhere but in the picture's frame, as boxes lie over the pictures.
void placePicture(Sheet& sheet, const QRectF& frame, const Illustration& illustration)
{
    sheet.pictures << Sheet::Picture{frame, illustration};
    QList<Sheet::Box> ground;
    // The hole is one unit smaller than the frame on each side, and the boxes around it grow by
    // one. They therefore end at the frame's edge and overlap each other, which leaves no seams.
    for (const QRect& area : QRegion(QRect({}, sheet.size)).subtracted(frame.toRect().adjusted(1, 1, -1, -1)))
        ground << Sheet::Box{QRectF(area).adjusted(-1, -1, 1, 1), paper};
    // The paper goes in front of the list, so boxes added earlier still lie over it.
    sheet.boxes = ground + sheet.boxes;
}

double masthead(Sheet& sheet, const IssueSummary& issue)
{
    constexpr double height = 170;
    const double width = sheet.size.width();
    const TextStyle name{Face::SerifBold, 84, Qt::white, 1};
    const TextStyle small{Face::Sans, 17, Qt::white};
    const QString suffix = issue.publication->masthead;
    const QString date = issue.extraEdition ? issue.title : longDate(issue.published.date());
    sheet.boxes << Sheet::Box{{0, 0, width, height}, issue.publication->color};
    sheet.write({margin, 70}, name, "Lumora");
    sheet.write({margin + name.widthOf("Lumora"), 70}, {Face::SerifItalic, 84, QColor(0xffd984), 1},
        suffix.isEmpty() ? "+" : ' ' + suffix);
    // Aligned to the right margin by its own width. A landscape sheet has it low in the masthead,
    // a portrait one near the top.
    sheet.write({width - margin - small.widthOf(date), width > sheet.size.height() ? 123.0 : 32.0}, small, date);
    return height;
}

Sheet articlePage(const Article& article, QSize size, const QList<Block>& blocks)
{
    Sheet sheet{size};
    const QRectF content = QRectF({}, size).adjusted(margin, 76, -margin, -60);
    sheet.boxes << Sheet::Box{{margin, 58, content.width(), 2}, article.desk.color};
    sheet.write({margin, 32}, {Face::SansBold, 14, article.desk.color}, article.desk.title);

    // Paper never gets the split layout, whatever the article's template says.
    const bool isSplit = size == screenSize && templateOf(article, 0) == "split";
    QRectF text = isSplit ? content.adjusted(0, 0, -500, 0) : content;
    text.setTop(
        heading(sheet, {text.topLeft(), QSizeF(text.width(), isSplit ? 150 : 120)}, article, isSplit ? 44 : 50));
    text.setTop(sheet.write(text.topLeft(), {Face::SansBold, 13, ink, 2.6}, "Av " + article.story.author) + 8);

    QRectF frame;
    if (isSplit) {
        // The text fills what the heading and the byline left. The picture takes the 500 cut off
        // on the right, less the gutter, at full height.
        fitColumns(blocks, 1, text.size()).writeOn(sheet, text.topLeft());
        frame = {QPointF(text.right() + gutter, content.top()), content.bottomRight()};
    } else {
        // The columns may take at most 55% of the remaining height. They stand at the bottom of
        // the page, and the picture gets all that is above them, so a short text means a tall
        // picture.
        const Columns columns = fitColumns(blocks, 3, {text.width(), text.height() * 0.55});
        columns.writeOn(sheet, {text.left(), text.bottom() - columns.height()});
        frame = text.adjusted(0, 0, 0, -columns.height() - gutter);
    }
    placePicture(sheet, frame, illustrationOf(article));
    return sheet;
}

} // namespace

Illustration illustrationOf(const Article& article, int pageIndex)
{
    // Adding the page's index to the seed makes pages with the same scene look different. The
    // index must be one of the story's pages.
    return {article.story.pages[pageIndex].scene, article.pictureSeed + pageIndex};
}

QString templateOf(const Article& article, int pageIndex)
{
    if (pageIndex > 0)
        return "continued";
    return article.index % 2 ? "split" : "wide";
}

Sheet plainPicture(const Illustration& illustration)
{
    constexpr QSize size(1600, 900);
    return {size, {{QRectF({}, size), illustration}}};
}

Sheet frontPage(const Catalogue& catalogue, const IssueSummary& issue, QSize size)
{
    constexpr int teaserCount = 3;
    Sheet sheet{size};
    const double top = masthead(sheet, issue);
    const double foot = size.height() - 170;
    const Article lead = catalogue.article(issue, 0);
    // Reaches 2 past the sides, since placePicture() would otherwise leave a thin strip of paper
    // along them. Its top goes under the masthead, whose box stays above the paper.
    placePicture(sheet, {-2, top - 2, size.width() + 4.0, foot - top + 2}, illustrationOf(lead));

    const QSizeF room(size.width() * 0.6, 150);
    const TextStyle style = headlineStyle(lead.story.title, room, 56);
    const QStringList lines = style.wrap(lead.story.title, room.width());
    // Works out the top of the block so that it ends 32 above the foot. Each line takes its height
    // plus 8, and its box is 1 taller to close the gap to the next.
    double y = foot - 32 - lines.size() * (style.lineHeight() + 8);
    for (const QString& line : lines) {
        sheet.boxes << Sheet::Box{{margin, y, style.widthOf(line) + 32, style.lineHeight() + 9}, paper};
        y = sheet.write({margin + 16, y + 4}, style, line) + 4;
    }

    const double width = (size.width() - 2 * margin - (teaserCount - 1) * gutter) / teaserCount;
    for (int teaser = 0; teaser < std::min(teaserCount, issue.articleCount - 1); ++teaser) {
        // Spreads the teasers through the issue: with 12 articles they are numbers 3, 6 and 9.
        const Article article = catalogue.article(issue, (teaser + 1) * issue.articleCount / (teaserCount + 1));
        const QRectF area(margin + teaser * (width + gutter), foot + 44, width, 56);
        if (teaser > 0)
            sheet.boxes << Sheet::Box{{area.left() - gutter / 2, foot + 22, 1, 80}, rule};
        sheet.write({area.left(), foot + 20}, {Face::SansBold, 14, article.desk.color}, article.desk.title.toUpper());
        paragraph(sheet, area, headlineStyle(article.story.title, area.size(), 24), article.story.title);
    }
    return sheet;
}

Sheet sectionCover(const Article& mainArticle)
{
    constexpr double panelWidth = 420;
    Sheet sheet{sectionCoverSize};
    const double height = sheet.size.height();
    sheet.pictures << Sheet::Picture{
        {panelWidth, 0, sheet.size.width() - panelWidth, height}, illustrationOf(mainArticle)};
    // One wider than the picture's left edge, so nothing shows between them. Together they fill
    // the sheet, which therefore needs no paper.
    sheet.boxes << Sheet::Box{{0, 0, panelWidth + 1, height}, mainArticle.desk.color};
    sheet.write({margin, 130}, {Face::SansBold, 18, QColor(0xffd984)}, mainArticle.desk.title.toUpper());
    const QRectF area(margin, 165, panelWidth - 2 * margin, 220);
    paragraph(sheet, area, headlineStyle(mainArticle.story.title, area.size(), 44, Qt::white), mainArticle.story.title);
    return sheet;
}

Sheet articleScreenshot(const Article& article)
{
    Sheet sheet = articlePage(article, screenSize, article.story.pages.first().blocks);
    // These are shown edge to edge in a row, and would run together.
    constexpr double edgeWidth = 5;
    sheet.boxes << Sheet::Box{
        {screenSize.width() - edgeWidth, 0, edgeWidth, double(screenSize.height())}, QColor(0xcfcbc2)};
    return sheet;
}

Sheet printedArticle(const Article& article)
{
    // Print gathers the text of all the story's pages on one sheet, while the screenshot shows the
    // first page's text alone.
    QList<Block> blocks;
    for (const StoryPage& page : article.story.pages)
        blocks << page.blocks;
    return articlePage(article, paperSize, blocks);
}

Sheet pageNumber(int number)
{
    Sheet sheet{paperSize};
    const TextStyle style{Face::SansBold, 14, grey};
    const QString text = "Side " + QString::number(number);
    // Ends at the right margin, level with the desk's title on an article page.
    sheet.write({paperSize.width() - margin - style.widthOf(text), 32}, style, text);
    return sheet;
}

Sheet videoFrame(double progress)
{
    // Scene and seed are fixed, so progress alone makes one frame differ from the next.
    Sheet sheet = plainPicture({"fjord", 4, progress});
    sheet.write({70, 50}, {Face::SerifBold, 64, Qt::white}, "En morgen på fjorden");
    return sheet;
}

} // namespace lumora::newsstand
