/*
 * Stores a text beside a list of attribute runs and keeps the two in step. Runs are built from
 * left to right by appendRun(), which merges equal neighbours. The setters go through
 * editAttributes(), which rebuilds the list. Ranges are clipped to the text, so callers may pass
 * ones that reach beyond it.
 */
#include "platform/graphics/attributed_string.h"

#include <algorithm>

namespace lumora {

namespace {

// A run starts where the last one ends, so callers add lengths in text order. Empty pieces are
// dropped, which lets callers pass them unchecked.
void appendRun(std::vector<AttributedString::Run>& runs, int length, const TextAttributes& attributes)
{
    if (length <= 0)
        return;
    if (!runs.empty() && runs.back().attributes == attributes)
        runs.back().range.length += length;
    else
        runs.push_back({{runs.empty() ? 0 : runs.back().range.end(), length}, attributes});
}

void scaleDistances(ParagraphStyle& style, double scale)
{
    for (float* distance :
        {&style.lineSpacing, &style.firstLineHeadIndent, &style.headIndent, &style.tailIndent, &style.minimumLineHeight,
            &style.maximumLineHeight, &style.paragraphSpacing, &style.paragraphSpacingBefore})
        *distance = float(*distance * scale);
}

} // namespace

// {0, 5} and {3, 4} share {3, 2}; ranges that only touch, such as {0, 3} and {3, 2}, share
// nothing.
Range intersection(Range a, Range b)
{
    const int start = std::max(a.location, b.location);
    const int stop = std::min(a.end(), b.end());
    return start < stop ? Range{start, stop - start} : Range{};
}

float flushFactor(TextAlignment alignment)
{
    return alignment == TextAlignment::Right ? 1 : alignment == TextAlignment::Center ? 0.5f : 0;
}

AttributedString::AttributedString(QString string, TextAttributes attributes)
    : m_string(std::move(string))
{
    appendRun(m_runs, length(), attributes);
}

const TextAttributes& AttributedString::attributesAt(int index) const
{
    static const TextAttributes none;
    if (m_runs.empty())
        return none;
    // Finds the first run that ends after the index: with runs {0, 3} and {3, 2}, index 3 gives
    // the second. The last run is left out of the search, so it is the answer for an index past
    // the end.
    return std::partition_point(m_runs.begin(), m_runs.end() - 1, [index](const Run& run) {
        return run.range.end() <= index;
    })->attributes;
}

AttributedString AttributedString::substring(Range wanted) const
{
    // QString::sliced() requires a range inside the string, so {8, 5} of a text of 10 units
    // becomes {8, 2}.
    const Range part = intersection(wanted, range());
    AttributedString result;
    result.m_string = m_string.sliced(part.location, part.length);
    for (const Run& run : m_runs)
        appendRun(result.m_runs, intersection(run.range, part).length, run.attributes);
    return result;
}

void AttributedString::append(const AttributedString& other)
{
    const std::vector<Run> runs = other.m_runs; // A text may be appended to itself.
    for (const Run& run : runs)
        appendRun(m_runs, run.range.length, run.attributes);
    m_string += other.m_string;
}

void AttributedString::editAttributes(Range edited, const std::function<void(TextAttributes&)>& edit)
{
    std::vector<Run> runs;
    for (const Run& run : m_runs) {
        const Range part = intersection(run.range, edited);
        if (part.length == 0) {
            appendRun(runs, run.range.length, run.attributes);
            continue;
        }
        // The edit gets a copy, because the parts of the run outside the range keep the old
        // attributes.
        TextAttributes attributes = run.attributes;
        edit(attributes);
        // Splits the run in up to three: editing {3, 4} of a run {0, 10} gives lengths 3, 4 and 3.
        appendRun(runs, part.location - run.range.location, run.attributes);
        appendRun(runs, part.length, attributes);
        appendRun(runs, run.range.end() - part.end(), run.attributes);
    }
    m_runs = std::move(runs);
}

void AttributedString::setFont(Range edited, const Font& font)
{
    editAttributes(edited, [&](TextAttributes& attributes) { attributes.font = font; });
}

void AttributedString::setColor(Range edited, const Color& color)
{
    editAttributes(edited, [&](TextAttributes& attributes) { attributes.color = color; });
}

void AttributedString::setParagraphStyle(Range edited, const ParagraphStyle& style)
{
    editAttributes(edited, [&](TextAttributes& attributes) { attributes.paragraphStyle = style; });
}

void AttributedString::setLink(Range edited, const QString& link)
{
    editAttributes(edited, [&](TextAttributes& attributes) { attributes.link = link; });
}

AttributedString AttributedString::withDefaults(const TextAttributes& defaults) const
{
    AttributedString result = *this;
    // Kerning and links are left as they are.
    result.editAttributes(range(), [&](TextAttributes& attributes) {
        if (!attributes.font)
            attributes.font = defaults.font;
        if (!attributes.color)
            attributes.color = defaults.color;
        if (!attributes.paragraphStyle)
            attributes.paragraphStyle = defaults.paragraphStyle;
    });
    return result;
}

AttributedString AttributedString::scaled(double scale) const
{
    AttributedString result = *this;
    // The ranges do not change, so the runs can be edited in place.
    for (Run& run : result.m_runs) {
        if (auto& font = run.attributes.font)
            font = font->withSize(float(font->pointSize() * scale));
        if (auto& style = run.attributes.paragraphStyle)
            scaleDistances(*style, scale);
    }
    return result;
}

} // namespace lumora
