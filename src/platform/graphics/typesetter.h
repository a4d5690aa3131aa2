// Turns attributed text into glyphs once, then makes measured, drawable lines of any range of it.
// Typesetters and lines are immutable and cheap to copy, and may be made, shared and drawn on any thread.
// Text is unhinted, so that it measures the same at every pixel density, and runs from left to right.
#pragma once

#include "platform/base/geometry.h"
#include "platform/graphics/attributed_string.h"

#include <memory>
#include <optional>

class QPainter;

namespace lumora {

class TypesetLine;

class Typesetter final {
public:
    explicit Typesetter(AttributedString);

    // A typesetter of text().scaled(scale). It shares this one's glyphs, so it costs next to nothing.
    Typesetter scaled(double scale) const;

    const AttributedString& text() const;

    // A cluster is what a reader takes for one character. The end of the text counts as a boundary.
    bool isClusterBoundary(int index) const;
    Range clusterAt(int index) const;

    // How many units from `start` fit into the width: whole clusters, at least one, and none after a newline.
    int suggestClusterBreak(int start, float width) const;

    // Soft hyphens and newlines in the range take no room and are not drawn.
    TypesetLine createLine(Range) const;

    // A line with a mark such as a hyphen after the range, in the attributes of the range's last character.
    TypesetLine createLine(Range, QChar mark) const;

    // The same, with as much of the range's end cut off as the width asks. Nothing when not even the mark fits.
    std::optional<TypesetLine> createTruncatedLine(Range, QChar mark, float width) const;

private:
    friend class TypesetLine;
    struct Data;

    explicit Typesetter(std::shared_ptr<const Data>);

    std::shared_ptr<const Data> m_data;
};

// A line's own coordinates start on the baseline at its left end, with y downwards.
class TypesetLine final {
public:
    const Typesetter& typesetter() const { return m_typesetter; }
    Range range() const { return m_range; }

    // The characters that the line shows, with its mark.
    QString string() const;

    float width() const { return m_width; }
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }
    float leading() const { return m_leading; }
    float trailingWhitespaceWidth() const;

    // How far along the line the character at that index of the whole text starts.
    float offsetForIndex(int index) const;

    // Where the line starts when it is flushed left (0), centred (0.5) or right (1), trailing whitespace aside.
    float penOffsetForFlush(float factor, float width) const;

    // The smallest rectangle around the ink.
    Rect glyphBounds() const;

    void draw(QPainter&, Point baselineStart) const;

private:
    friend class Typesetter;

    TypesetLine(Typesetter, Range, QChar mark);

    const TextAttributes& markAttributes() const;

    template<typename Visitor>
    void forEachOutline(Visitor) const;

    Typesetter m_typesetter;
    Range m_range;
    QChar m_mark;
    float m_width = 0;
    float m_ascent = 0;
    float m_descent = 0;
    float m_leading = 0;
};

} // namespace lumora
