// Glyphs and their outlines, straight from the font files. Qt's own text needs a GUI application, and would register
// the fonts in the process of whichever test runs the newsstand.
#pragma once

#include <QPainterPath>

namespace lumora::newsstand {

enum class Face { Serif, SerifItalic, SerifBold, Sans, SansBold };

// Lengths are in ems, with y down.
struct ShapedText {
    struct Glyph {
        quint32 id = 0;
        QPointF position;
    };

    std::vector<Glyph> glyphs;
    double width = 0;
};

ShapedText shapeText(Face face, const QString& text);
QPainterPath glyphOutline(Face face, quint32 glyph);

} // namespace lumora::newsstand
