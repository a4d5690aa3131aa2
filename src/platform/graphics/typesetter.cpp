/*
 * Shapes text into glyphs once and serves lines as ranges of the result. Shaping fills one set of
 * units and glyphs for the whole text, and running offsets are then summed from the advances, the
 * font sizes and the kerning. Breaking and measuring only compare or subtract those offsets. A
 * line holds a typesetter that shares the same immutable data, and visits its glyph outlines again
 * whenever it is drawn or its ink is measured.
 */
#include "platform/graphics/typesetter.h"

#include "platform/graphics/font_face.h"

#include <QPainter>

#include <algorithm>

namespace lumora {

namespace {

// A text laid out at its own measured width must still fit, whatever the rounding of that width.
constexpr double widthTolerance = 0.001;

Font fontOf(const TextAttributes& attributes) { return attributes.font ? *attributes.font : Font(); }

std::shared_ptr<const ShapedText> shape(const AttributedString& text)
{
    // All runs add to the same object in text order, because the units are later looked up by
    // their index in the whole text.
    auto shaped = std::make_shared<ShapedText>();
    shaped->units.reserve(text.length());
    shaped->glyphs.reserve(text.length());
    for (const auto& run : text.runs())
        fontOf(run.attributes)
            .face()
            .shape(QStringView(text.string()).sliced(run.range.location, run.range.length), *shaped);
    return shaped;
}

float markWidth(const TextAttributes& attributes, QChar mark)
{
    const Font font = fontOf(attributes);
    return font.face().mark(mark).units.front().advance * font.pointSize() + attributes.kerning;
}

QPainterPath placed(const ShapedGlyph& glyph, double x, float size)
{
    return QTransform(size, 0, 0, size, x + glyph.offset.x() * size, glyph.offset.y() * size).map(*glyph.outline);
}

} // namespace

struct Typesetter::Data {
    Data(AttributedString attributedText, std::shared_ptr<const ShapedText> shapedText)
        : text(std::move(attributedText))
        , shaped(std::move(shapedText))
        , offsets(text.length() + 1)
    {
        // Units without an advance get no kerning either. Advances of 0.5, 0 and 0.6 at size 10
        // with a kerning of 1 give the offsets 0, 6, 6 and 13.
        for (const auto& run : text.runs()) {
            const double size = fontOf(run.attributes).pointSize();
            for (int i = run.range.location; i < run.range.end(); ++i) {
                const float advance = shaped->units[i].advance;
                offsets[i + 1] = offsets[i] + (advance > 0 ? advance * size + run.attributes.kerning : 0);
            }
        }
    }

    float width(int start, int end) const { return float(offsets[end] - offsets[start]); }

    template<typename Visitor>
    void forEachRun(Range range, Visitor visit) const
    {
        const auto& runs = text.runs();
        // Finds the first run that ends after the start of the range by binary search, which needs
        // the runs in text order.
        auto run = std::partition_point(
            runs.begin(), runs.end(), [&](const auto& each) { return each.range.end() <= range.location; });
        for (; run != runs.end() && run->range.location < range.end(); ++run)
            visit(intersection(run->range, range), run->attributes);
    }

    AttributedString text;
    std::shared_ptr<const ShapedText> shaped;
    std::vector<double> offsets; // Where each unit would start if all the text stood on one line.
};

Typesetter::Typesetter(AttributedString text)
{
    // Shaping must come before the next line, which moves the text away.
    auto shaped = shape(text);
    m_data = std::make_shared<Data>(std::move(text), std::move(shaped));
}

Typesetter::Typesetter(std::shared_ptr<const Data> data)
    : m_data(std::move(data))
{
}

Typesetter Typesetter::scaled(double scale) const
{
    // Advances and outlines are kept for a font size of 1, so only the offsets have to be computed
    // again.
    return scale == 1 ? *this : Typesetter(std::make_shared<const Data>(text().scaled(scale), m_data->shaped));
}

const AttributedString& Typesetter::text() const { return m_data->text; }

bool Typesetter::isClusterBoundary(int index) const
{
    return index <= 0 || index >= text().length() || m_data->shaped->units[index].startsCluster;
}

Range Typesetter::clusterAt(int index) const
{
    int start = index;
    int end = index + 1;
    while (!isClusterBoundary(start))
        --start;
    while (!isClusterBoundary(end))
        ++end;
    // Clipping makes the cluster at the end of the text an empty range there, not one unit beyond
    // it.
    return intersection(rangeBetween(start, end), text().range());
}

int Typesetter::suggestClusterBreak(int start, float width) const
{
    const QString& string = text().string();
    const int length = text().length();
    if (start < 0 || start >= length)
        return 0;
    const double limit = m_data->offsets[start] + width + widthTolerance;
    int end = start;
    // Cluster boundaries are not checked here. A cluster stays whole when its later units have no
    // advance, since they then fit wherever its first one did.
    for (; end < length && m_data->offsets[end + 1] <= limit; ++end) {
        if (isNewline(string[end]))
            return clusterAt(end).end() - start;
    }
    // Taking one cluster even when it is too wide guarantees progress to callers that loop over
    // lines.
    return (end > start ? end : clusterAt(start).end()) - start;
}

TypesetLine Typesetter::createLine(Range range) const { return {*this, range, QChar()}; }

TypesetLine Typesetter::createLine(Range range, QChar mark) const { return {*this, range, mark}; }

std::optional<TypesetLine> Typesetter::createTruncatedLine(Range range, QChar mark, float width) const
{
    // Each step removes a whole cluster but never goes before the start of the range, where the
    // mark is tried alone before giving up. The `continue` below takes this step too, so "one "
    // becomes "one" before the mark is added.
    for (int end = range.end();; end = std::max(clusterAt(end - 1).location, range.location)) {
        // A gap before the mark would look like a missing word.
        if (end > range.location && text().string()[end - 1].isSpace())
            continue;
        TypesetLine line = createLine(rangeBetween(range.location, end), mark);
        if (line.width() <= width + widthTolerance)
            return line;
        if (end == range.location)
            return std::nullopt;
    }
}

TypesetLine::TypesetLine(Typesetter typesetter, Range range, QChar mark)
    : m_typesetter(std::move(typesetter))
    , m_mark(mark)
{
    const auto& data = *m_typesetter.m_data;
    const int length = data.text.length();
    m_range = rangeBetween(std::clamp(range.location, 0, length), std::clamp(range.end(), 0, length));
    m_width = data.width(m_range.location, m_range.end());

    // Uses the metrics of the fonts, not of the ink, so the height does not depend on which
    // letters the line holds.
    const auto makeRoomFor = [this](Range, const TextAttributes& attributes) {
        const Font font = fontOf(attributes);
        m_ascent = std::max(m_ascent, font.ascent());
        m_descent = std::max(m_descent, font.descent());
        m_leading = std::max(m_leading, font.leading());
    };
    data.forEachRun(m_range, makeRoomFor);
    if (!m_mark.isNull()) {
        makeRoomFor({}, markAttributes());
        m_width += markWidth(markAttributes(), m_mark);
    }
}

const TextAttributes& TypesetLine::markAttributes() const
{
    // An empty range has no last character, so the attributes at its start serve instead.
    return m_typesetter.text().attributesAt(std::max(m_range.end() - 1, m_range.location));
}

QString TypesetLine::string() const
{
    QString shown = m_typesetter.text().string().sliced(m_range.location, m_range.length);
    shown.removeIf([](QChar c) { return c == softHyphen || isNewline(c); });
    return m_mark.isNull() ? shown : shown + m_mark;
}

float TypesetLine::trailingWhitespaceWidth() const
{
    int end = m_range.end();
    // With a mark, spaces before it are no longer trailing, and the result is 0.
    while (m_mark.isNull() && end > m_range.location && m_typesetter.text().string()[end - 1].isSpace())
        --end;
    return m_typesetter.m_data->width(end, m_range.end());
}

float TypesetLine::offsetForIndex(int index) const
{
    return m_typesetter.m_data->width(m_range.location, std::clamp(index, m_range.location, m_range.end()));
}

float TypesetLine::penOffsetForFlush(float factor, float width) const
{
    return factor == 0 ? 0 : (width - (m_width - trailingWhitespaceWidth())) * factor;
}

template<typename Visitor>
void TypesetLine::forEachOutline(Visitor visit) const
{
    const auto& data = *m_typesetter.m_data;
    // Both drawing and ink bounds come through here, which keeps them in agreement.
    data.forEachRun(m_range, [&](Range part, const TextAttributes& attributes) {
        const float size = fontOf(attributes).pointSize();
        for (const ShapedGlyph& glyph : data.shaped->glyphsIn(part.location, part.end()))
            visit(placed(glyph, offsetForIndex(glyph.index), size), attributes);
    });
    if (!m_mark.isNull()) {
        const Font font = fontOf(markAttributes());
        for (const ShapedGlyph& glyph : font.face().mark(m_mark).glyphs)
            visit(placed(glyph, offsetForIndex(m_range.end()), font.pointSize()), markAttributes());
    }
}

Rect TypesetLine::glyphBounds() const
{
    QRectF bounds;
    forEachOutline([&](const QPainterPath& outline, const TextAttributes&) { bounds |= outline.boundingRect(); });
    return Rect::fromQt(bounds);
}

void TypesetLine::draw(QPainter& painter, Point baselineStart) const
{
    // The baseline is rounded in device pixels and mapped back: with a scale of 2 and a shift of
    // 1, y = 10.3 maps to 21.6, rounds to 22 and returns as 10.5. Under rotation or shear it stays
    // as it is.
    QPointF origin = baselineStart.toQt();
    // A baseline between two rows of pixels would blur every horizontal stroke.
    if (const QTransform device = painter.deviceTransform(); device.type() <= QTransform::TxScale && device.m22() != 0)
        origin.setY((std::round(device.map(origin).y()) - device.dy()) / device.m22());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    forEachOutline([&](QPainterPath outline, const TextAttributes& attributes) {
        // With the odd-even rule, overlapping contours of a glyph would leave holes.
        outline.setFillRule(Qt::WindingFill);
        painter.fillPath(outline, attributes.color ? attributes.color->toQt() : QColor(Qt::black));
    });
    painter.restore();
}

} // namespace lumora
