// As much of a text as fits into one shape.
#pragma once

#include "platform/graphics/text_layout.h"

#include <QPainterPath>

#include <vector>

namespace lumora {

struct QELTextPathLine {
    TypesetLine lineRef;
    // The start of the baseline, from the bottom left corner of the path's bounds with y upwards.
    float xPosition = 0;
    float yPosition = 0;

    float ascent() const { return lineRef.ascent(); }
    Range range() const { return lineRef.range(); }
    int indexForPosition(float) const { return 0; }
};

// The shape is read with y upwards: the first line lies along its largest y, and is drawn at the top of its bounds.
class QELTextPath final {
public:
    QELTextPath(const WordWrapper& text, int startIndex, QPainterPath);

    const QPainterPath& path() const { return m_path; }
    Range range() const { return m_range; }
    const std::vector<QELTextPathLine>& lines() const { return m_lines; }

    // From the corner of the path's bounds: the width of the visible text unwrapped, and the height that it uses.
    Rect visibleBounds() const { return m_visibleBounds; }

    // One rectangle for each line that holds some of the range, as high as the line's ascent. It is measured from the
    // start of the line and from the top of the path's bounds.
    std::vector<Rect> rectsForRange(Range) const;
    // The same rectangles where they are drawn.
    std::vector<Rect> drawnRectsForRange(Range) const;

    // Where a line's baseline starts when the text is drawn at the origin.
    Point baselineStart(const QELTextPathLine&) const;

private:
    void layOutLines(const WordWrapper&);
    Rect rectInLine(const QELTextPathLine&, Range) const;

    QPainterPath m_path;
    Rect m_bounds;
    Range m_range;
    std::vector<QELTextPathLine> m_lines;
    Rect m_visibleBounds;
};

} // namespace lumora
