/*
 * Measures and wraps text, keeps it on a page as shaped glyphs, and paints the page. A line is
 * shaped once, in ems, when it is written, so render() can fill the same outlines at any scale.
 */
#include "newsstand/art/sheet.h"

#include <QBuffer>

namespace lumora::newsstand {

// Fills lines greedily. With a space of 4 and a width of 100, words of 60 and 30 share a line
// (94), and one of 20 starts the next (118). A word wider than the width gets its own line and
// sticks out; empty text gives one empty line.
QStringList TextStyle::wrap(const QString& text, double width) const
{
    const double space = widthOf(" ");
    QStringList wrapped;
    double used = 0;
    for (const QString& word : text.split(' ')) {
        const double needed = widthOf(word);
        if (wrapped.isEmpty() || used + space + needed > width) {
            wrapped << word;
            used = needed;
        } else {
            wrapped.last() += ' ' + word;
            used += space + needed;
        }
    }
    return wrapped;
}

double Sheet::write(QPointF topLeft, const TextStyle& style, const QString& line)
{
    constexpr double halfCapitalHeight = 0.35;
    // Centres the capitals in the line's height: at size 20 and leading 1.4 the line is 28 high
    // and its baseline lies 14 + 7 = 21 below the top.
    const QPointF baseline = topLeft + QPointF(0, style.lineHeight() / 2 + halfCapitalHeight * style.size);
    lines << Line{baseline, style, shapeText(style.face, line)};
    return topLeft.y() + style.lineHeight();
}

double Sheet::write(QPointF topLeft, const TextStyle& style, const QStringList& wrappedLines)
{
    for (const QString& line : wrappedLines)
        topLeft.setY(write(topLeft, style, line));
    return topLeft.y();
}

QImage Sheet::render(QSize pixels) const
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The larger ratio leaves no edge bare. A 1024x768 sheet in 512x512 pixels is scaled by 0.667
    // to a width of 683, and the negative shift hides about 85 on each side.
    const double scale = std::max(double(pixels.width()) / size.width(), double(pixels.height()) / size.height());
    painter.translate((pixels.width() - scale * size.width()) / 2, (pixels.height() - scale * size.height()) / 2);
    painter.scale(scale, scale);

    for (const Picture& picture : pictures)
        picture.illustration.draw(painter, picture.frame);
    for (const Box& box : boxes)
        painter.fillRect(box.frame, box.color);

    // Each glyph replaces the painter's transform, so the page's own is kept to build on.
    const QTransform toPixels = painter.transform();
    std::map<std::pair<Face, quint32>, QPainterPath> outlines;
    for (const auto& [baseline, style, text] : lines) {
        for (const auto& glyph : text.glyphs) {
            const auto [outline, isNew] = outlines.try_emplace({style.face, glyph.id});
            if (isNew)
                outline->second = glyphOutline(style.face, glyph.id);
            const QPointF origin = baseline + glyph.position * style.size;
            painter.setTransform(QTransform(style.size, 0, 0, style.size, origin.x(), origin.y()) * toPixels);
            painter.fillPath(outline->second, style.color);
        }
    }
    painter.end();
    return image;
}

QByteArray toJpeg(const QImage& image)
{
    constexpr int quality = 91;
    QBuffer buffer;
    image.save(&buffer, "JPEG", quality);
    return buffer.data();
}

} // namespace lumora::newsstand
