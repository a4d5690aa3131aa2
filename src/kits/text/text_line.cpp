/*
 * Judges how a line's end falls in a word, and derives shortened lines from it. The judgement is
 * made once, at construction, from the character range and the full text rather than from the
 * glyphs. Truncating or hyphenating therefore builds a new line around new glyphs and leaves the
 * old one untouched.
 */
#include "kits/text/text_line.h"

#include "kits/text/typesetting.h"
#include "platform/base/assert.h"

#include <algorithm>

namespace lumora {

namespace {

// A no-break space holds the digit groups of a number together, so it is part of a word.
bool isWordCharacter(QChar c) { return !c.isSpace() || c == QChar::Nbsp; }

bool isHyphenOrDash(QChar c) { return c == u'-' || c == u'–' || c == u'—'; }

} // namespace

QELTextLine::QELTextLine(TypesetLine line, Range lineRange)
    : m_line(std::move(line))
    , m_range(lineRange)
{
    // An empty range has no last character to judge the line's end by.
    LUMORA_ASSERT_PARAMETER(lineRange.length > 0 && lineRange.end() <= attributedString().length());
    m_hyphenation = determineHyphenationByLineRange(m_range, m_line.typesetter());
}

QELTextLine::Hyphenation QELTextLine::determineHyphenationByLineRange(Range range, const Typesetter& typesetter)
{
    const QString& text = typesetter.text().string();
    if (range.end() >= text.size())
        return Hyphenation::None;
    // The first unit of the last cluster decides, so a letter followed by a combining accent is
    // judged as the letter.
    const QChar last = text[typesetter.clusterAt(range.end() - 1).location];
    const QChar next = text[range.end()];
    // Soft hyphens and dashes also pass as word characters, so both must be tested before the
    // inside-word case.
    if (last == softHyphen)
        return Hyphenation::AfterSoftHyphen;
    if (isHyphenOrDash(last) && !next.isSpace())
        return Hyphenation::AfterHyphen;
    return isWordCharacter(last) && isWordCharacter(next) ? Hyphenation::InsideWord : Hyphenation::None;
}

float QELTextLine::lineHeightMultiple() const
{
    // A multiple of 0 means unset; used as it is, it would put lines on top of each other.
    const auto& style = attributedString().attributesAt(m_range.location).paragraphStyle;
    return style && style->lineHeightMultiple > 0 ? style->lineHeightMultiple : 1;
}

Rect QELTextLine::typographicBounds() const { return {0, -ascent(), width(), ascent() + descent() + leading()}; }

Rect QELTextLine::opticalBounds() const
{
    const Rect ink = glyphPathBounds();
    return {ink.x, -ascent(), ink.width, typographicBounds().height};
}

void QELTextLine::setPosition(float x, float y)
{
    m_xPosition = x;
    m_yPosition = y;
}

bool QELTextLine::consistsOfMultipleWords() const
{
    const QStringView text = QStringView(attributedString().string()).sliced(m_range.location, m_range.length);
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Walks outwards from the line's end, past the line's own start if the word began on an earlier
// line. In "a wonderful day" cut at 5, the word is 2 to 11 and the index of the cut in it is 3.
// Without hyphenation the result is empty.
Range QELTextLine::rangeOfHyphenatedWord() const
{
    const QString& text = attributedString().string();
    int start = m_range.end();
    int end = start;
    while (hyphenates() && start > 0 && isWordCharacter(text[start - 1]))
        --start;
    while (hyphenates() && end < text.size() && isWordCharacter(text[end]))
        ++end;
    return rangeBetween(start, end);
}

QELTextLine QELTextLine::truncateToWidth(float width) const
{
    auto truncated = createTruncatedLine(m_line.typesetter(), m_range, ellipsis, width);
    return truncated ? replacedBy(std::move(*truncated), m_range) : *this;
}

QELTextLine QELTextLine::replaceLastCharWithHyphen() const
{
    const Typesetter& typesetter = m_line.typesetter();
    // Steps back by a whole cluster, so no character is split: "wonde" becomes "wond-" with range
    // 0 to 4.
    const int end = typesetter.clusterAt(m_range.end() - 1).location;
    // Going on would leave an empty range, which the constructor rejects.
    if (end <= m_range.location)
        return *this;
    const Range kept = rangeBetween(m_range.location, end);
    return replacedBy(typesetter.createLine(kept, u'-'), kept);
}

QELTextLine QELTextLine::replacedBy(TypesetLine glyphs, Range range) const
{
    // Only the height carries over. The new glyphs have another width, so the caller has to set x
    // again.
    QELTextLine line(std::move(glyphs), range);
    line.m_yPosition = m_yPosition;
    return line;
}

QString QELTextLine::description() const
{
    const QString& text = attributedString().string();
    const QString own = text.sliced(m_range.location, m_range.length);
    if (!hyphenates())
        return formatText("%@ { Text: \"%@\". Hyphenates: NO. }", "QELTextLine", own);
    const Range word = rangeOfHyphenatedWord();
    return formatText("%@ { Text: \"%@\". Hyphenates: YES (%i). Hyphenated word: %@ }", "QELTextLine", own,
        m_hyphenation, text.sliced(word.location, word.length).insert(indexOfHyphenationInWord(), u'|'));
}

} // namespace lumora
