// A composed page: pictures, with boxes over them and text on top. It becomes an image of any size, or a PDF page.
#pragma once

#include "newsstand/art/illustration.h"
#include "newsstand/art/typeface.h"

namespace lumora::newsstand {

struct TextStyle {
    Face face = Face::Serif;
    double size = 16;
    QColor color = QColor(0x1b1f24);
    double leading = 1.4;

    double lineHeight() const { return size * leading; }
    double widthOf(const QString& text) const { return size * shapeText(face, text).width; }
    QStringList wrap(const QString& text, double width) const;
};

struct Sheet {
    struct Picture {
        QRectF frame;
        Illustration illustration;
    };
    struct Box {
        QRectF frame;
        QColor color;
    };
    struct Line {
        QPointF baseline;
        TextStyle style;
        ShapedText text;
    };

    QSize size;
    QList<Picture> pictures;
    QList<Box> boxes;
    QList<Line> lines;

    // Both return the y just below what they wrote.
    double write(QPointF topLeft, const TextStyle& style, const QString& line);
    double write(QPointF topLeft, const TextStyle& style, const QStringList& wrappedLines);

    // The sheet covers the image; what does not fit is cut off evenly on both sides.
    QImage render(QSize pixels) const;
};

QByteArray toJpeg(const QImage& image);

} // namespace lumora::newsstand
