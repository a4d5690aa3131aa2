/*
 * Fills a shape with lines of text, from its largest y downwards. The constructor runs the whole
 * layout once: layOutLines takes a line height, asks widestSpanBetween for the room at that
 * height, wraps the text into it and stores the line. m_range grows with the stored lines, and its
 * end is where the next line starts. The other methods only read the result and turn the stored
 * upward y into a downward one.
 */
#include "kits/text/text_path.h"

#include <QPolygonF>

#include <algorithm>

namespace lumora {

namespace {

// Keeps the scan lines off the edges and corners of the shape, where it is unclear what is inside.
constexpr float edgeMargin = 0.001f;

// How far a line moves on when the shape is too narrow for it.
constexpr float searchStep = 1;

using Spans = std::vector<LineSpan>;

// The stretches of a horizontal line that lie inside the outlines, by the even-odd rule.
Spans spansAt(const QList<QPolygonF>& outlines, float y)
{
    // An edge counts when exactly one of its ends is at or below y. A corner that the outline
    // passes through is thus counted once, and a level edge never, which keeps the division from
    // being by zero. For the edge from (0, 0) to (10, 20) and y = 5, the crossing is 5 / 20 * 10 =
    // 2.5.
    std::vector<float> crossings;
    for (const QPolygonF& outline : outlines) {
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF a = outline[i];
            // The remainder joins the last point to the first, so an open outline is treated as
            // closed.
            const QPointF b = outline[(i + 1) % outline.size()];
            if ((a.y() <= y) != (b.y() <= y))
                crossings.push_back(float(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x())));
        }
    }
    std::ranges::sort(crossings);
    Spans spans;
    // Sorted crossings are entries and exits in turn: 2, 5, 7, 9 become a stretch of 3 at 2 and
    // one of 2 at 7.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        spans.push_back({crossings[i], crossings[i + 1] - crossings[i]});
    return spans;
}

// Compares every pair of stretches and drops those that merely touch. A stretch of 10 at 0 against
// 3 at 4 and 6 at 8 gives 3 at 4 and 2 at 8.
Spans overlaps(const Spans& first, const Spans& second)
{
    Spans result;
    for (const LineSpan a : first) {
        for (const LineSpan b : second) {
            const float start = std::max(a.start, b.start);
            if (const float width = std::min(a.start + a.width, b.start + b.width) - start; width > 0)
                result.push_back({start, width});
        }
    }
    return result;
}

// The widest stretch that is inside the outlines all the way between two heights. They narrow only towards corners.
LineSpan widestSpanBetween(const QList<QPolygonF>& outlines, float low, float high)
{
    Spans spans = overlaps(spansAt(outlines, low + edgeMargin), spansAt(outlines, high - edgeMargin));
    for (const QPolygonF& outline : outlines) {
        for (const QPointF corner : outline) {
            const auto y = float(corner.y());
            // A level edge can change the width abruptly at a corner, so the shape is measured on
            // both sides of it.
            if (y > low + edgeMargin && y < high - edgeMargin)
                spans = overlaps(overlaps(spans, spansAt(outlines, y - edgeMargin)), spansAt(outlines, y + edgeMargin));
        }
    }
    // A width of 0 tells the caller that there is no room.
    return spans.empty() ? LineSpan{0, 0} : std::ranges::max(spans, {}, &LineSpan::width);
}

} // namespace

// The bounds are taken from m_path because the parameter has already been moved from. m_path must
// therefore stay declared before m_bounds.
QELTextPath::QELTextPath(const WordWrapper& text, int startIndex, QPainterPath path)
    : m_path(std::move(path))
    , m_bounds(Rect::fromQt(m_path.boundingRect()))
    , m_range{startIndex, 0}
    , m_visibleBounds(Rect::at(m_bounds.origin(), {}))
{
    layOutLines(text);
    if (m_lines.empty())
        return;
    m_visibleBounds.width = TextLayout(text.typesetter().text().substring(m_range)).size().width;
    // From the top of the bounds to the descent of the last line. With bounds 100 high, a last
    // baseline at 30 and a descent of 4, this is 74.
    m_visibleBounds.height = m_bounds.height - m_lines.back().yPosition + m_lines.back().lineRef.descent();
}

// Each pass either places a line or lowers `top` by searchStep. It ends when the text is used up
// or the next line would reach below the bounds, so m_range may cover only part of the text.
void QELTextPath::layOutLines(const WordWrapper& wrapper)
{
    const AttributedString& text = wrapper.typesetter().text();
    const QList<QPolygonF> outlines = m_path.toSubpathPolygons();
    float top = m_bounds.maxY();
    while (m_range.end() < text.length()) {
        const int start = m_range.end();
        // A line's width depends on its height, and that on the fonts in it. The longest possible line decides.
        const float height = heightOfLine(text, wrapper.lineAt(start, m_bounds.width));
        if (top - height < m_bounds.minY() - edgeMargin)
            return;

        const LineSpan room = widestSpanBetween(outlines, top - height, top);
        const LineSpan span = spanOfLine(text, start, room.width);
        const TypesetLine line = wrapper.lineAt(start, span.width);
        // Whitespace at the end may hang out of the span: a line of 54 with 4 of it fits into 50.
        // When the line does not fit, m_range is unchanged and the same text is tried lower down.
        if (line.width() - line.trailingWhitespaceWidth() > span.width + edgeMargin || span.width <= 0) {
            top -= searchStep;
            continue;
        }

        const TextAlignment alignment = text.attributesAt(start).paragraphStyle.value_or(ParagraphStyle{}).alignment;
        const float x = room.start + span.start + line.penOffsetForFlush(flushFactor(alignment), span.width);
        // The baseline lies above the bottom of the line by descent and leading. With the bounds
        // at y = 0, top 100, height 20, descent 4 and leading 2, yPosition is 86.
        m_lines.push_back({line, x - m_bounds.x, top - height + line.descent() + line.leading() - m_bounds.y});
        m_range.length += line.range().length;
        // The range must have grown by now, since the gap is looked up at the start of the next
        // line.
        top -= height + gapAboveLine(text, m_range.end());
    }
}

// Turns y around: with bounds 100 high, a baseline at 80 and an ascent of 12, the rectangle starts
// 8 below the top. The range is not cut to the line first.
Rect QELTextPath::rectInLine(const QELTextPathLine& line, Range range) const
{
    const float start = line.lineRef.offsetForIndex(range.location);
    return {start, m_bounds.height - line.yPosition - line.ascent(), line.lineRef.offsetForIndex(range.end()) - start,
        line.ascent()};
}

std::vector<Rect> QELTextPath::rectsForRange(Range range) const
{
    std::vector<Rect> rects;
    for (const QELTextPathLine& line : m_lines) {
        if (intersection(line.range(), range).length > 0)
            rects.push_back(rectInLine(line, range));
    }
    return rects;
}

// Unlike rectsForRange, this adds the line's own x and the corner of the bounds.
std::vector<Rect> QELTextPath::drawnRectsForRange(Range range) const
{
    std::vector<Rect> rects;
    for (const QELTextPathLine& line : m_lines) {
        if (intersection(line.range(), range).length > 0)
            rects.push_back(rectInLine(line, range).offsetBy(m_bounds.x + line.xPosition, m_bounds.y));
    }
    return rects;
}

// With bounds from y = 10 to 110 and a yPosition of 80, the baseline is drawn at 30.
Point QELTextPath::baselineStart(const QELTextPathLine& line) const
{
    return {m_bounds.x + line.xPosition, m_bounds.maxY() - line.yPosition};
}

} // namespace lumora
