// Plain wrapping, measuring and drawing of text, as labels need it. Any thread may use it.
#pragma once

#include "platform/base/geometry.h"
#include "platform/graphics/shadow.h"
#include "platform/graphics/typesetter.h"

#include <limits>
#include <optional>
#include <vector>

namespace lumora {

inline constexpr float unlimitedLength = std::numeric_limits<float>::max();

// Alignment, line heights, spacing, indents and the way lines break come from the text's paragraph styles.
class TextLayout final {
public:
    struct Line {
        TypesetLine line;
        Point baselineStart; // From the top left corner of the layout.
    };

    // Lays out the lines that fit into the size, but always the first. `maximumLines` 0 means any number.
    // With an unlimited width, lines are aligned within the widest of them.
    explicit TextLayout(const AttributedString&, Size limit = {unlimitedLength, unlimitedLength}, int maximumLines = 0);

    const std::vector<Line>& lines() const { return m_lines; }

    // The widest line by the height of all, not rounded. An empty text measures 0 by 0.
    Size size() const { return m_size; }

    // Whether some of the text is not shown.
    bool truncates() const { return m_truncates; }

    void draw(QPainter&, Point topLeft, const std::optional<Shadow>& = std::nullopt) const;

private:
    std::vector<Line> m_lines;
    Size m_size{};
    bool m_truncates = false;
};

// The size of a TextLayout, rounded up to whole points.
Size measureText(const AttributedString&, Size limit = {unlimitedLength, unlimitedLength}, int maximumLines = 0);
Size measureText(const QString&, const Font&, Size limit = {unlimitedLength, unlimitedLength},
    LineBreakMode = LineBreakMode::WordWrap);

// The stretch of a width that a line may use.
struct LineSpan {
    float start;
    float width;
};

// What the paragraph styles say about the line that starts at an index.
LineSpan spanOfLine(const AttributedString&, int index, float width);
float gapAboveLine(const AttributedString&, int start);
float heightOfLine(const AttributedString&, const TypesetLine&);

// Cuts a text into lines where words, hyphens and soft hyphens allow it.
class WordWrapper final {
public:
    explicit WordWrapper(Typesetter);

    const Typesetter& typesetter() const { return m_typesetter; }

    // The line that starts at `start`, with the whitespace after it, which may hang over the edge.
    // A word wider than the line is cut between two clusters.
    TypesetLine lineAt(int start, float width) const;

private:
    Typesetter m_typesetter;
    std::vector<bool> m_mayBreakBefore;
};

} // namespace lumora
