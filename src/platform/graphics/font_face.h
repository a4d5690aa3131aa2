// Faces, and the shaping of text in them. Private to this folder.
//
// Qt's fonts have whole pixel sizes and belong to the thread that made them. Text is therefore shaped at one large
// size, and only plain numbers and outlines are kept, in units of the font size, which any thread can scale and draw.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <map>
#include <mutex>
#include <span>
#include <vector>

class QFont;

namespace lumora {

struct ShapedGlyph {
    const QPainterPath* outline; // Lives as long as the process. Only read its elements: others share it.
    QPointF offset; // From the start of its cluster on the baseline.
    int index; // The first unit of its cluster.
};

struct ShapedText {
    struct Unit {
        float advance = 0; // A cluster's first unit holds the advance of it all.
        bool startsCluster = true;
    };

    std::vector<Unit> units;
    std::vector<ShapedGlyph> glyphs; // By rising index.

    std::span<const ShapedGlyph> glyphsIn(int start, int end) const;
};

class FontFace final {
public:
    struct Metrics {
        float ascent;
        float descent;
        float leading;
    };

    FontFace(QString name, QString family, QString style);

    const QString& name() const { return m_name; }
    const QString& family() const { return m_family; }
    const Metrics& metrics() const { return m_metrics; }

    // Appends one unit for each unit of the text. Characters that the face lacks come from other installed fonts.
    void shape(QStringView text, ShapedText&) const;

    // A single character, such as a hyphen or an ellipsis; shaped once and kept.
    const ShapedText& mark(QChar) const;

private:
    QFont referenceFont() const;
    void shapeLines(QStringView, ShapedText&) const;
    void shapePiece(const QString&, ShapedText&) const;

    QString m_name;
    QString m_family;
    QString m_style;
    Metrics m_metrics;

    mutable std::mutex m_marksMutex;
    mutable std::map<QChar, ShapedText> m_marks;
};

} // namespace lumora
