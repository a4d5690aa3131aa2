/*
 * Shapes text with Qt at one reference size and divides advances, offsets and outlines by that
 * size, so that the results serve every font size. Soft hyphens are set aside first, then the text
 * is split at newlines and into pieces of limited length, and each piece is laid out as a single
 * line. A quick path takes pieces with one left-to-right glyph for each unit, and a walk over the
 * clusters takes the others. Whatever the path, the result has as many units as the text. Outlines
 * come from a cache that all faces share.
 */
#include "platform/graphics/font_face.h"

#include "platform/graphics/attributed_string.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <unordered_map>

namespace lumora {

namespace {

// In pixels. An advance of 128 pixels is kept as 0.5.
constexpr int referenceSize = 256;

// Qt's fixed-point positions overflow in a much longer line.
constexpr qsizetype longestPiece = 4096;

// Any letter spacing turns ligatures off, and a word may then be broken between any two of its letters.
constexpr qreal smallestLetterSpacing = 1.0 / 64;

// The serif leaves room for stacks of phonetic accents, which would set headlines far too loosely.
const QString serifFamily = QStringLiteral("Charis SIL");
constexpr float serifAscent = 0.98f;
constexpr float serifDescent = 0.32f;

// The outlines of one font's glyphs at size 1, shared by all threads.
class Outlines final {
public:
    static Outlines& of(const QRawFont& font)
    {
        static std::mutex mutex;
        static auto* all = new std::map<std::pair<QString, QString>, Outlines>;
        std::lock_guard lock(mutex);
        // The map is never destroyed and its nodes never move, so the reference stays valid after
        // the lock is released.
        return (*all)[{font.familyName(), font.styleName()}];
    }

    const QPainterPath* outline(const QRawFont& font, quint32 glyph)
    {
        std::lock_guard lock(m_mutex);
        // The entry is made and filled under one lock, so no other thread sees it half done. A
        // glyph without an outline, such as a space, keeps its empty path and is not asked for
        // again.
        const auto [entry, isNew] = m_paths.try_emplace(glyph);
        if (isNew)
            entry->second
                = QTransform::fromScale(1.0 / referenceSize, 1.0 / referenceSize).map(font.pathForGlyph(glyph));
        return &entry->second;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<quint32, QPainterPath> m_paths;
};

// Nearly all text has one glyph for each unit, and then a single look at the line tells everything.
bool shapeOneToOne(const QTextLayout& layout, const QTextLine& line, ShapedText& shaped)
{
    const QList<QGlyphRun> runs = line.glyphRuns();
    const int length = line.textLength();
    // Several runs mean mixed fonts or directions. All checks come before the first push, so after
    // a refusal the cluster walk starts from an untouched result.
    if (runs.size() != 1 || runs[0].isRightToLeft() || runs[0].glyphIndexes().size() != length)
        return false;
    // Equal counts alone prove nothing: a ligature and a letter made of two glyphs could cancel
    // out. Each unit must also be a place where the cursor can stand.
    for (int i = 0; i < length; ++i) {
        if (!layout.isValidCursorPosition(i))
            return false;
    }

    const QRawFont font = runs[0].rawFont();
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    Outlines& outlines = Outlines::of(font);
    for (int i = 0; i < length; ++i) {
        // An advance reaches to the next glyph, or to the end of the line for the last one.
        // Kerning is thus part of the advance, and the offset can stay zero.
        const qreal next = i + 1 < length ? positions[i + 1].x() : line.cursorToX(length);
        shaped.glyphs.push_back({outlines.outline(font, glyphs[i]), {}, int(shaped.units.size())});
        shaped.units.push_back({float((next - positions[i].x()) / referenceSize)});
    }
    return true;
}

void shapeByCluster(const QTextLayout& layout, const QTextLine& line, ShapedText& shaped)
{
    const int length = line.textLength();
    for (int start = 0, end = 0; start < length; start = end) {
        // At least one unit is consumed in each round, so the loop ends even if Qt reports no
        // further cursor position.
        end = std::max(layout.nextCursorPosition(start), start + 1);
        const qreal leadingEdge = line.cursorToX(start, QTextLine::Leading);
        const qreal trailingEdge = line.cursorToX(start, QTextLine::Trailing);
        // In right-to-left text the leading edge is the right one. With edges at 300 and 200 the
        // origin is at 200, and the advance is 100 / 256, about 0.39. The line's ascent is its
        // baseline.
        const QPointF origin(std::min(leadingEdge, trailingEdge), line.ascent());
        for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                // The cluster's unit is pushed after its glyphs, so the current count is already
                // the index of that unit.
                shaped.glyphs.push_back({Outlines::of(font).outline(font, glyphs[i]),
                    (run.positions().at(i) - origin) / referenceSize, int(shaped.units.size())});
            }
        }
        shaped.units.push_back({float(std::abs(trailingEdge - leadingEdge) / referenceSize)});
        // The other units of the cluster have no advance and start nothing: a cluster of three
        // units adds one full unit and two of these.
        shaped.units.resize(shaped.units.size() + (end - start - 1), {0, false});
    }
}

} // namespace

std::span<const ShapedGlyph> ShapedText::glyphsIn(int start, int end) const
{
    // A binary search, which needs the glyphs in rising order of index. A cluster that begins
    // before the start is left out, even if it reaches into the range.
    const auto firstFrom = [this](int index) {
        return std::partition_point(
            glyphs.begin(), glyphs.end(), [index](const ShapedGlyph& glyph) { return glyph.index < index; });
    };
    return {firstFrom(start), firstFrom(end)};
}

FontFace::FontFace(QString name, QString family, QString style)
    : m_name(std::move(name))
    , m_family(std::move(family))
    , m_style(std::move(style))
{
    const QRawFont font = QRawFont::fromFont(referenceFont());
    const auto share = [](qreal pixels) { return float(pixels / referenceSize); };
    // A font may state a negative leading, which would pull lines together, so it counts as none.
    m_metrics = {share(font.ascent()), share(font.descent()), std::max(share(font.leading()), 0.f)};
    if (m_family == serifFamily) {
        m_metrics.ascent = serifAscent;
        m_metrics.descent = serifDescent;
    }
}

QFont FontFace::referenceFont() const
{
    QFont font(QStringList{m_family});
    font.setStyleName(m_style);
    font.setPixelSize(referenceSize);
    // Hinting would fit the shapes to the pixel grid of the reference size, which means nothing at
    // other sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The spacing adds 1/64 of 256 pixels' worth of size, about 0.0007 points to a letter at 12
    // points, far too little to see.
    font.setLetterSpacing(QFont::AbsoluteSpacing, smallestLetterSpacing);
    return font;
}

void FontFace::shape(QStringView text, ShapedText& shaped) const
{
    if (!text.contains(softHyphen))
        return shapeLines(text, shaped);

    // Shaped without its soft hyphens, a word is kerned just as if it had none.
    ShapedText plain;
    shapeLines(text.toString().remove(softHyphen), plain);
    int index = 0;
    for (const QChar character : text) {
        if (character == softHyphen) {
            shaped.units.push_back({});
            continue;
        }
        // Glyphs are copied with their index moved past the soft hyphens seen so far. If one
        // stands after two letters, the third letter has index 2 in the plain text and 3 here.
        for (const ShapedGlyph& glyph : plain.glyphsIn(index, index + 1))
            shaped.glyphs.push_back({glyph.outline, glyph.offset, int(shaped.units.size())});
        shaped.units.push_back(plain.units[index++]);
    }
}

void FontFace::shapeLines(QStringView text, ShapedText& shaped) const
{
    while (!text.isEmpty()) {
        qsizetype length
            = std::find_if(text.begin(), text.begin() + std::min(text.size(), longestPiece), isNewline) - text.begin();
        // A newline gets a unit without advance or glyphs. The second half of "\r\n" does not
        // start a cluster, so the pair stays together.
        if (length == 0) {
            const bool isPair = text.startsWith(u"\r\n");
            shaped.units.push_back({});
            if (isPair)
                shaped.units.push_back({0, false});
            text = text.sliced(isPair ? 2 : 1);
            continue;
        }
        // A piece must not end between the halves of a surrogate pair, so it may be one unit
        // longer than the limit.
        if (length < text.size() && text[length].isLowSurrogate())
            ++length;
        // A space takes the place of a tab one for one, so the unit count holds and Qt applies no
        // tab stops.
        shapePiece(text.first(length).toString().replace(u'\t', u' '), shaped);
        text = text.sliced(length);
    }
}

void FontFace::shapePiece(const QString& text, ShapedText& shaped) const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);

    QTextLayout layout(text, referenceFont());
    layout.setTextOption(option);
    // Otherwise Qt drops much of its layout data at endLayout(), and the glyph and cursor queries
    // that follow would have to produce it again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const size_t end = shaped.units.size() + text.size();
    if (!shapeOneToOne(layout, line, shaped))
        shapeByCluster(layout, line, shaped);
    // Forces exactly one unit for each unit of the piece. shape() relies on this when it steps
    // through the plain units.
    shaped.units.resize(end);
}

const ShapedText& FontFace::mark(QChar character) const
{
    std::lock_guard lock(m_marksMutex);
    // Nodes of the map never move, so the reference outlives the lock. Shaping runs under the
    // lock, which works because shape() never calls mark().
    const auto [entry, isNew] = m_marks.try_emplace(character);
    if (isNew)
        shape({&character, 1}, entry->second);
    return entry->second;
}

} // namespace lumora
