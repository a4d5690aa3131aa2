/*
 * Breaks attributed text into lines, stacks them and draws them. A layout goes downwards once:
 * each line starts where the one before ended and gets its width from the paragraph style at its
 * start. Only then is the last line shortened, the overall width measured and each line aligned,
 * as each step needs the result of the one before. Places for word breaks come from a table filled
 * once per text.
 */
#include "platform/graphics/text_layout.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Text laid out again at its own measured height must keep its last line.
constexpr float heightTolerance = 0.01f;

bool startsParagraph(const QString& text, int index) { return index == 0 || isNewline(text[index - 1]); }

ParagraphStyle styleAt(const AttributedString& text, int index)
{
    return text.attributesAt(index).paragraphStyle.value_or(ParagraphStyle{});
}

TypesetLine lineAt(const WordWrapper& wrapper, int start, float width)
{
    const Typesetter& typesetter = wrapper.typesetter();
    if (styleAt(typesetter.text(), start).lineBreakMode == LineBreakMode::CharacterWrap)
        return typesetter.createLine({start, typesetter.suggestClusterBreak(start, width)});
    return wrapper.lineAt(start, width);
}

// What stands in place of the last line when text is left over after it.
TypesetLine cutShort(const Typesetter& typesetter, const TypesetLine& line, float width)
{
    const int start = line.range().location;
    // Fills the width again cluster by cluster, since the line may have ended early at a word
    // break.
    const Range filled{start, typesetter.suggestClusterBreak(start, width)};
    switch (styleAt(typesetter.text(), start).lineBreakMode) {
    case LineBreakMode::TruncateTail:
        return typesetter.createTruncatedLine(filled, ellipsis, width).value_or(line);
    case LineBreakMode::Clip:
        return typesetter.createLine(filled);
    case LineBreakMode::WordWrap:
    case LineBreakMode::CharacterWrap:
        break;
    }
    return line;
}

} // namespace

LineSpan spanOfLine(const AttributedString& text, int index, float width)
{
    const ParagraphStyle style = styleAt(text, index);
    const float start = startsParagraph(text.string(), index) ? style.firstLineHeadIndent : style.headIndent;
    // A positive tail indent counts from the left edge, any other from the right. In a width of
    // 200 with a head indent of 10, a tail of -20 leaves 180 - 10 = 170, and a tail of 150 leaves
    // 140.
    const float end = style.tailIndent > 0 ? std::min(style.tailIndent, width) : width + style.tailIndent;
    return {start, end - start};
}

float heightOfLine(const AttributedString& text, const TypesetLine& line)
{
    const ParagraphStyle style = styleAt(text, line.range().location);
    float height = line.ascent() + line.descent() + line.leading();
    if (style.lineHeightMultiple > 0)
        height *= style.lineHeightMultiple;
    // The maximum comes last and so wins over the multiple and the minimum: 16 with a multiple of
    // 1.5 is 24, which a maximum of 20 brings down to 20.
    height = std::max(height, style.minimumLineHeight);
    return style.maximumLineHeight > 0 ? std::min(height, style.maximumLineHeight) : height;
}

float gapAboveLine(const AttributedString& text, int start)
{
    if (start == 0)
        return 0;
    const ParagraphStyle above = styleAt(text, start - 1);
    if (!startsParagraph(text.string(), start))
        return above.lineSpacing;
    return above.lineSpacing + above.paragraphSpacing + styleAt(text, start).paragraphSpacingBefore;
}

TextLayout::TextLayout(const AttributedString& text, Size limit, int maximumLines)
{
    const WordWrapper wrapper{Typesetter(text)};
    int start = 0;
    while (start < text.length() && (maximumLines <= 0 || std::ssize(m_lines) < maximumLines)) {
        const TypesetLine line = lineAt(wrapper, start, spanOfLine(text, start, limit.width).width);
        const float bottom = m_size.height + gapAboveLine(text, start) + heightOfLine(text, line);
        if (!m_lines.empty() && bottom > limit.height + heightTolerance)
            break;
        // The baseline is measured up from the bottom, so room added by the style goes above the
        // text.
        m_lines.push_back({line, {0, bottom - line.descent() - line.leading()}});
        m_size.height = bottom;
        start = line.range().end();
    }

    // Whitespace alone does not count as left over. If anything else is, the loop has run at least
    // once, so there is a last line to shorten.
    m_truncates = !QStringView(text.string()).sliced(start).trimmed().isEmpty();
    if (m_truncates) {
        TypesetLine& last = m_lines.back().line;
        last = cutShort(wrapper.typesetter(), last, spanOfLine(text, last.range().location, limit.width).width);
    }

    for (const auto& [line, baselineStart] : m_lines) {
        const float indent = spanOfLine(text, line.range().location, limit.width).start;
        m_size.width = std::max(m_size.width, indent + line.width() - line.trailingWhitespaceWidth());
    }
    for (auto& [line, baselineStart] : m_lines) {
        const int index = line.range().location;
        // With an unlimited width the widest line sets the span, so the loop above must have
        // finished.
        const LineSpan span = spanOfLine(text, index, limit.width < unlimitedLength ? limit.width : m_size.width);
        baselineStart.x = span.start + line.penOffsetForFlush(flushFactor(styleAt(text, index).alignment), span.width);
    }
}

void TextLayout::draw(QPainter& painter, Point topLeft, const std::optional<Shadow>& shadow) const
{
    const auto startOf = [&](const Line& each) { return topLeft + each.baselineStart; };
    const auto drawLines = [&](QPainter& target) {
        for (const Line& each : m_lines)
            each.line.draw(target, startOf(each));
    };
    if (!shadow) {
        drawLines(painter);
        return;
    }
    // One shadow for all lines together keeps the shadow of one line from falling on the glyphs of
    // another.
    QRectF ink;
    for (const Line& each : m_lines)
        ink |= each.line.glyphBounds().toQt().translated(startOf(each).toQt());
    drawWithShadow(painter, Rect::fromQt(ink), *shadow, drawLines);
}

Size measureText(const AttributedString& text, Size limit, int maximumLines)
{
    const Size size = TextLayout(text, limit, maximumLines).size();
    return {std::ceil(size.width), std::ceil(size.height)};
}

Size measureText(const QString& text, const Font& font, Size limit, LineBreakMode mode)
{
    return measureText(
        AttributedString(text, {.font = font, .paragraphStyle = ParagraphStyle{.lineBreakMode = mode}}), limit);
}

// The table is sized from the typesetter member, which must therefore be declared before it. Its
// extra entry stands for the end of the text.
WordWrapper::WordWrapper(Typesetter typesetter)
    : m_typesetter(std::move(typesetter))
    , m_mayBreakBefore(m_typesetter.text().length() + 1)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_typesetter.text().string());
    for (qsizetype index = finder.toNextBoundary(); index >= 0; index = finder.toNextBoundary())
        m_mayBreakBefore[index] = true;
}

TypesetLine WordWrapper::lineAt(int start, float width) const
{
    const QString& text = m_typesetter.text().string();
    const int cut = start + m_typesetter.suggestClusterBreak(start, width);
    int end = cut;
    // Lets spaces after the cut hang over the edge, up to and including a newline, so that the
    // next line does not start with them. In "one two" with room for "one", the cut is 3 and the
    // end becomes 4.
    while (end > start && end < text.size() && !isNewline(text[end - 1]) && (text[end] == u' ' || isNewline(text[end])))
        end = m_typesetter.clusterAt(end).end();

    for (; end > start; --end) {
        if (!m_mayBreakBefore[end])
            continue;
        const Range range = rangeBetween(start, end);
        if (text[end - 1] != softHyphen || end == text.size())
            return m_typesetter.createLine(range);
        // A soft hyphen shows only where a line breaks at it. If the visible hyphen does not fit,
        // the search goes on to an earlier break.
        if (TypesetLine line = m_typesetter.createLine(range, u'-'); line.width() <= width)
            return line;
    }
    return m_typesetter.createLine(rangeBetween(start, cut));
}

} // namespace lumora
