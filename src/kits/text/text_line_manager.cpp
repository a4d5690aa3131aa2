/*
 * Fills a box from the top, one line at a time, each starting where the range of the one before
 * ends. A line is first cut at the width regardless of words, then its end is mended: by an
 * ellipsis if no further line can follow, else by moving or hyphenating a cut word. Ranges must
 * join without gaps, as the next line starts from the range and not from the glyphs.
 */
#include "kits/text/text_line_manager.h"

#include "kits/text/text_hyphenator.h"

#include <algorithm>

namespace lumora {

namespace {

// Only a first reservation; longer texts make the vector grow.
constexpr size_t usualLineCount = 4;

}

QELTextLineManager::QELTextLineManager(
    const Typesetter& text, double scaleFactor, unsigned maxLines, Size size, const QELTextHyphenator* hyphenator)
    : m_typesetter(text.scaled(scaleFactor))
    , m_maxNumberOfLines(maxLines)
    , m_size(size)
    , m_hyphenator(hyphenator)
{
}

std::vector<QELTextLine> QELTextLineManager::lines() const
{
    std::vector<QELTextLine> lines;
    lines.reserve(usualLineCount);
    Range covered;
    while (m_size.width > 0 && lines.size() < m_maxNumberOfLines && gotMoreTextAfterRange(covered)) {
        // Points into the vector, so it must not be used after the push_back below.
        const QELTextLine* previous = lines.empty() ? nullptr : &lines.back();
        QELTextLine line = createLineWithStartIndex(covered.end());
        if (!canFitLine(line, previous))
            break;
        // A provisional place: the look-ahead below measures the next line from this baseline.
        line.setPosition(0, yPositionForLine(line, previous));

        // With a limit of 2, the second line sees a size of 1 and so knows that it is the last.
        const bool truncates = gotMoreTextAfterRange(line.range())
            && (lines.size() + 1 >= m_maxNumberOfLines
                || !canFitLine(createLineWithStartIndex(line.range().end()), &line));
        if (truncates)
            line = line.truncateToWidth(m_size.width);
        else if (line.hyphenates())
            line = resolveCutWord(line);

        // Placed again, since an ellipsis, a hyphen or a moved word changes the width that
        // alignment depends on.
        line.setPosition(xPositionForLine(line), yPositionForLine(line, previous));
        covered = line.range();
        lines.push_back(std::move(line));
        if (truncates)
            break;
    }
    return lines;
}

QELTextLine QELTextLineManager::createLineWithStartIndex(int start) const
{
    const QString& text = m_typesetter.text().string();
    const Range shown{start, m_typesetter.suggestClusterBreak(start, m_size.width)};
    int end = shown.end();
    // Spaces at the break join the range but not the glyphs. If "one two" breaks after "one", the
    // range is 0 to 4 and the next line starts at "two".
    while (end < text.size() && text[end] == u' ')
        ++end;
    // A newline right after a full line belongs to that line, or an empty line would follow.
    if (end < text.size() && isNewline(text[end]) && !isNewline(text[shown.end() - 1]))
        end = m_typesetter.clusterAt(end).end();
    return {m_typesetter.createLine(shown), rangeBetween(start, end)};
}

QELTextLine QELTextLineManager::createLineWithRange(Range range) const
{
    return {m_typesetter.createLine(range), range};
}

QELTextLine QELTextLineManager::resolveCutWord(const QELTextLine& line) const
{
    const Range word = line.rangeOfHyphenatedWord();
    if (word.location > line.range().location) {
        const QELTextLine trial = createLineWithStartIndex(word.location);
        // Only a second cut through this same word counts; a later word cut on the trial line is
        // dealt with when its turn comes.
        const bool stillBreaks = trial.hyphenates() && trial.rangeOfHyphenatedWord().location <= word.end();
        if (!stillBreaks)
            return createLineWithRange(rangeBetween(line.range().location, word.location));
    }
    return createHyphenatedLineFromLine(line);
}

QELTextLine QELTextLineManager::createHyphenatedLineFromLine(const QELTextLine& line) const
{
    const Range range = line.range();
    if (range.length < 2)
        return line;

    const QString& text = m_typesetter.text().string();
    const Range word = line.rangeOfHyphenatedWord();
    const Range part = intersection(range, word);
    // A hyphen already in the word is the first choice, as it needs no added glyph: "well-kno"
    // goes back to "well-".
    if (const auto hyphen = QStringView(text).sliced(part.location, part.length).lastIndexOf(u'-'); hyphen >= 0)
        return createLineWithRange(rangeBetween(range.location, part.location + int(hyphen) + 1));

    const std::vector<int> indexes = m_hyphenator
        ? m_hyphenator->hyphenationIndexesForString(text.sliced(word.location, word.length))
        : std::vector<int>();
    // Takes the last break strictly before the cut, as the added hyphen needs room too. With
    // breaks at 3 and 6, a cut at 6 uses 3 and a cut at 7 uses 6. Requiring more than one unit
    // before the hyphen also rules out breaks that lie before this line.
    const auto beyond = std::lower_bound(indexes.begin(), indexes.end(), range.end() - word.location);
    if (const int end = beyond == indexes.begin() ? 0 : word.location + *std::prev(beyond); end > range.location + 1) {
        const Range kept = rangeBetween(range.location, end);
        return {m_typesetter.createLine(kept, u'-'), kept};
    }

    // A word that follows others starts on the next line instead, if it can be broken properly there, or if the
    // hyphen would replace its only letter here and stand alone.
    if (part.location > range.location && (!indexes.empty() || m_typesetter.clusterAt(part.location) == part))
        return createLineWithRange(rangeBetween(range.location, part.location));
    // The last resort breaks the word at any character.
    return line.replaceLastCharWithHyphen();
}

float QELTextLineManager::yPositionForLine(const QELTextLine& line, const QELTextLine* previous) const
{
    if (!previous)
        return m_size.height - line.ascent();
    // With ascent 12, descent 4 and a first baseline at 88, the next is at 72, or at 64 if both
    // lines have a multiple of 1.5.
    return previous->yPosition() - previous->descent() * previous->lineHeightMultiple()
        - line.ascent() * line.lineHeightMultiple();
}

float QELTextLineManager::xPositionForLine(const QELTextLine& line) const
{
    const auto& style = m_typesetter.text().attributesAt(line.range().location).paragraphStyle;
    return style ? line.lineRef().penOffsetForFlush(flushFactor(style->alignment), m_size.width) : 0;
}

bool QELTextLineManager::canFitLine(const QELTextLine& line, const QELTextLine* previous) const
{
    return yPositionForLine(line, previous) - line.descent() > 0;
}

bool QELTextLineManager::gotMoreTextAfterRange(Range range) const { return range.end() < m_typesetter.text().length(); }

} // namespace lumora
