/*
 * Paints the still parts of a card from finished layout instructions. The picture function wraps
 * the painting in a closure; inside it the box comes first, then the texts, then the quote mark,
 * so that later parts lie over earlier ones. Nothing is kept between calls: places, styles and
 * painter all come in as arguments.
 */
#include "ui/cards/card_drawing.h"

#include "platform/base/device.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumora::card_drawing {

namespace {

constexpr float cornerLength = 15;

constexpr Color quoteColor = Color::rgb(0.149f, 0.455f, 0.588f);
constexpr double quoteShareOfLine = 0.9;
constexpr double quoteCornerShare = 0.2;

// The two chevrons are designed in a square with this side.
constexpr float chevronDesignSize = 40;
constexpr Point chevronOrigin{11, 10};
constexpr float chevronDistance = 9;

// The signed arm lengths make both arms of a mark point inward: with a right edge at 100, the arm
// runs from 100 back to 85.
QPainterPath cornerMarks(Rect rect)
{
    QPainterPath marks;
    for (const auto& [x, alongX] : {std::pair(rect.minX(), cornerLength), std::pair(rect.maxX(), -cornerLength)}) {
        for (const auto& [y, alongY] : {std::pair(rect.minY(), cornerLength), std::pair(rect.maxY(), -cornerLength)})
            marks.addPolygon(QPolygonF({{x, y + alongY}, {x, y}, {x + alongX, y}}));
    }
    return marks;
}

void strokeHairline(QPainter& painter, const QPainterPath& path, const std::optional<Color>& color)
{
    // At a screen scale of 2, half a point is exactly one pixel.
    const qreal width = Device::screenScale() >= 2 ? 0.5 : 1;
    if (color)
        painter.strokePath(path, QPen(color->toQt(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

} // namespace

Image drawImageWithInstructions(const CardInstructionsPtr& instructions, const CardStylesPtr& styles)
{
    const Size size{std::ceil(instructions->size.width), std::ceil(instructions->size.height)};
    // Capturing the shared pointers by value keeps instructions and styles alive for as long as
    // the closure is.
    const auto drawing = [instructions, styles, size](QPainter& painter) {
        drawInstructions(painter, *instructions, *styles, Rect::ofSize(size));
    };
    return Image::drawScalable(size, drawing, Opacity::Opaque);
}

void drawInstructions(
    QPainter& painter, const QELArticleCPLayoutInstructions& instructions, const QELArticleCPStyles& styles, Rect rect)
{
    drawBox(painter, styles.box, rect);
    for (const auto* entry : {&instructions.title, &instructions.preamble, &instructions.commentSource}) {
        if (entry->shouldDraw())
            entry->draw(painter);
    }
    // This check also guards the next call, which reads the text box: a height above 1 means that
    // there is one.
    if (instructions.commentSource.shouldDraw())
        drawQuoteGraphicsInRect(painter, quoteGraphicsRect(instructions));
}

void drawBox(QPainter& painter, const QELArticleCPBoxStyle& style, Rect rect)
{
    if (style.backgroundColor)
        painter.fillRect(rect.toQt(), style.backgroundColor->toQt());
    strokeHairline(painter, cornerMarks(rect), style.cornerColor);
    QPainterPath outline;
    outline.addRect(rect.toQt());
    strokeHairline(painter, outline, style.borderColor);
}

Rect quoteGraphicsRect(const QELArticleCPLayoutInstructions& instructions)
{
    const auto& source = instructions.commentSource;
    const Rect text = source.textBox->typographicBounds();
    const float side = std::floor(float(text.height * quoteShareOfLine));
    const float spacing = isTablet() ? 5 : 3;
    // The mark sits left of the source but never left of the title. With a title at 8, a source at
    // 28, a text height of 20 and a gap of 3, the side is 18, and 28 - 18 - 3 = 7 is raised to 8.
    const float x = std::max(source.position.x - side - spacing + text.x, instructions.title.position.x);
    // Moves down to the next whole point: 10 and 10.4 both give 11.
    return {std::floor(x), std::round(source.position.y + 0.5f), side, side};
}

void drawQuoteGraphicsInRect(QPainter& painter, Rect rect)
{
    QPainterPath square;
    square.addRoundedRect(rect.toQt(), rect.width * quoteCornerShare, rect.width * quoteCornerShare);
    painter.fillPath(square, quoteColor.toQt());
    painter.fillPath(arrowBezierPathPlacedInRect(rect), Qt::white);
}

QPainterPath arrowBezierPathPlacedInRect(Rect rect)
{
    const QPolygonF chevron({{0, 2}, {6, 10}, {0, 18}, {4, 20}, {12, 10}, {4, 0}, {0, 2}});
    QPainterPath path;
    path.addPolygon(chevron);
    path.addPolygon(chevron.translated(chevronDistance, 0));

    // The shorter side sets the scale, so the chevrons keep their shape. A side of 20 gives 0.5,
    // which puts their origin at 5.5 and 5 inside the square.
    const float scale = std::min(rect.width, rect.height) / chevronDesignSize;
    const Point origin = rect.origin() + chevronOrigin * scale;
    return QTransform(scale, 0, 0, scale, origin.x, origin.y).map(path);
}

} // namespace lumora::card_drawing
