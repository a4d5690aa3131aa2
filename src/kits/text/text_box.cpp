/*
 * A box lays its text out once, at one scale, and afterwards measures and draws the finished
 * lines. Lines keep their height above the bottom of the base size, while drawing counts down from
 * the top, so each use converts by subtracting from the base height. QELTextBoxHelper searches for
 * the best scale: it lays out whole boxes at scales from a fixed sequence, asks the penalty system
 * to judge each, and stops once the best is good enough for the time spent.
 */
#include "kits/text/text_box.h"

#include "kits/text/text_line_manager.h"
#include "kits/text/typesetting.h"
#include "platform/base/format.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace lumora {

namespace {

// Fractions of the way from the minimum scale to 1. They cover the range coarsely first and then refine it, so a
// search that stops early still has a good box.
constexpr auto scaleSteps = [] {
    // After 1, 0.5 and 0 come 3/4 and 1/4, then 7/8, 1/8, 5/8 and 3/8, and so on. Even numerators
    // are left out as repeats of a coarser round. The rounds add 2, 4, 8 and 16 steps to the first
    // three, which makes 33.
    std::array<double, 33> steps{1, 0.5, 0};
    size_t count = 3;
    for (int denominator = 4; denominator <= 32; denominator *= 2) {
        for (int numerator = 1; numerator < denominator / 2; numerator += 2) {
            steps[count++] = double(denominator - numerator) / denominator;
            steps[count++] = double(numerator) / denominator;
        }
    }
    return steps;
}();

// A wider range of scales gets more steps. A minimum scale of 0.5 gives 17, and one of 1 still
// gives 1.
constexpr double stepsPerUnitOfScale = 35;

// The longer the search runs, the worse a penalty it settles for.
constexpr float firstAcceptablePenalty = 0.05f;
// The limit is 0.054 after the first box, about 0.11 after ten and 0.63 after 33.
constexpr double acceptablePenaltyGrowth = 1.08;

// Lies above the full scale and above a penalty of 1, so that neither is turned away by the first
// comparison.
constexpr double aboveOne = 1.0001;

// Every scale of a search cuts the same few words, and hyphenating one costs more than laying out a whole box.
class RememberingHyphenator final : public QELTextHyphenator {
public:
    explicit RememberingHyphenator(const QELTextHyphenator* source)
        : m_source(source)
    {
    }

    std::vector<int> hyphenationIndexesForString(const QString& word) const override
    {
        // One lookup both finds a known word and makes room for a new one. Without a source, the
        // answer is an empty list.
        const auto [entry, isNew] = m_answers.try_emplace(word);
        if (isNew && m_source)
            entry->second = m_source->hyphenationIndexesForString(word);
        return entry->second;
    }

private:
    const QELTextHyphenator* m_source;
    mutable std::map<QString, std::vector<int>> m_answers;
};

void fillBlended(QPainter& painter, Rect rect, Point origin, Color color,
    QPainter::CompositionMode mode = QPainter::CompositionMode_Multiply)
{
    // Restoring the painter keeps the composition mode from leaking into whatever is drawn next.
    painter.save();
    painter.setCompositionMode(mode);
    painter.fillRect(rect.offsetBy(origin.x, origin.y).toQt(), color.toQt());
    painter.restore();
}

} // namespace

QELTextBox::QELTextBox(
    const Typesetter& text, double scaleFactor, unsigned maxLines, Size size, const QELTextHyphenator* hyphenator)
    : m_text(text)
    , m_scaleFactor(float(scaleFactor))
    , m_baseSize{size.width, std::min(size.height, maximumHeight)}
    , m_lines(QELTextLineManager(text, scaleFactor, maxLines, m_baseSize, hyphenator).lines())
    , m_typographicBounds(typographicBoundsForLines(m_lines, m_baseSize))
{
}

Range QELTextBox::rangeOfLines(const std::vector<QELTextLine>& lines)
{
    return lines.empty() ? Range{} : rangeBetween(lines.front().range().location, lines.back().range().end());
}

Rect QELTextBox::typographicBoundsForLines(const std::vector<QELTextLine>& lines, Size baseSize)
{
    Rect bounds;
    for (const QELTextLine& line : lines) {
        // With a base height of 100, a line at 80 has its baseline 20 below the top.
        const Rect rect = line.typographicBounds().offsetBy(line.xPosition(), baseSize.height - line.yPosition());
        // The empty rectangle stands for no line yet. Uniting with it could draw the origin into
        // the bounds.
        bounds = bounds == Rect{} ? rect : bounds.united(rect);
    }
    return bounds;
}

float QELTextBox::amountOfTextNotTruncated() const
{
    return attributedString().isEmpty() ? 1 : float(range().length) / float(attributedString().length());
}

QELTextBox::VisibleLines QELTextBox::heightForHeightConstraint(float height) const
{
    VisibleLines visible;
    for (const QELTextLine& line : m_lines) {
        // The bottom of a line includes its descent. A baseline 20 below the top and a descent of
        // 5 need a height of 25, and with less the line does not count.
        const float bottom = m_baseSize.height - line.yPosition() + line.descent();
        if (bottom > height)
            break;
        // The height returned is the bottom of the last line that fits, not the constraint. If not
        // even the first one fits, the initial value is returned.
        visible = {bottom, visible.count + 1};
    }
    return visible;
}

void QELTextBox::forEachLineAtPoint(Point topLeft, const std::function<void(const QELTextLine&, Point)>& visit) const
{
    for (const QELTextLine& line : m_lines)
        visit(line, topLeft + Point{line.xPosition(), m_baseSize.height - line.yPosition()});
}

void QELTextBox::drawAtPoint(QPainter& painter, Point topLeft) const
{
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) { line.lineRef().draw(painter, start); });
}

void QELTextBox::drawAtPoint(QPainter& painter, Point topLeft, const Shadow& shadow) const
{
    if (m_lines.empty() || !showsUnderText(shadow))
        return drawAtPoint(painter, topLeft);
    // The shadow's area starts from the typographic bounds and grows by any glyphs that reach
    // beyond them.
    Rect ink = m_typographicBounds.offsetBy(topLeft.x, topLeft.y);
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) {
        ink = ink.united(line.glyphPathBounds().offsetBy(start.x, start.y));
    });
    drawWithShadow(painter, ink, shadow, [&](QPainter& target) { drawAtPoint(target, topLeft); });
}

void QELTextBox::drawOpticalBoundsForLinesAtPoint(QPainter& painter, Point topLeft) const
{
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) {
        fillBlended(painter, line.opticalBounds(), start, {0, 0, 1, 1});
    });
}

void QELTextBox::drawGlyphPathBoundsForLinesAtPoint(QPainter& painter, Point topLeft) const
{
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) {
        fillBlended(painter, line.glyphPathBounds(), start, {1, 1, 0, 0.3f}, QPainter::CompositionMode_Lighten);
    });
}

void QELTextBox::drawTypographicBoundsForLinesAtPoint(QPainter& painter, Point topLeft) const
{
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) {
        fillBlended(painter, line.typographicBounds(), start, {1, 0, 1, 0.5f});
    });
}

void QELTextBox::drawTypographicGuidesForLinesAtPoint(QPainter& painter, Point topLeft) const
{
    forEachLineAtPoint(topLeft, [&](const QELTextLine& line, Point start) {
        const auto band = [&](float top, float height, Color color) {
            fillBlended(painter, {0, top, line.width(), height}, start, color);
        };
        // Heights count down from the baseline, so the ascent starts at a negative one. The
        // baseline itself is drawn last, on top of the bands.
        band(-line.ascent(), line.ascent(), {1, 0, 0, 0.5f});
        band(0, line.descent(), {0.5f, 0, 0.5f, 0.5f});
        band(line.descent(), line.leading(), {0.2f, 0, 0.7f, 0.5f});
        band(0, 1, Color::black());
    });
}

QString QELTextBox::description() const
{
    const QString cutOff = truncates() ? formatText("%.1f%%", 100 - 100 * amountOfTextNotTruncated()) : "NO";
    return formatText("%@ { numberOfLines: %lu, truncates: %@, text: %@ }", "QELTextBox", m_lines.size(), cutOff,
        attributedString().substring(range()).string());
}

TextBoxPtr QELTextBoxHelper::boxWithAttributedString(const AttributedString& text, double minimumScaleFactor,
    unsigned maxLines, Size size, const PenaltySystemPtr& penaltySystem, const TextHyphenatorPtr& hyphenator)
{
    const Typesetter typesetter(text);
    const RememberingHyphenator remembering(hyphenator.get());
    // The count is kept to at least one step, so that a box is tried even when the minimum scale
    // is 1, and to no more than the sequence holds.
    const auto stepCount
        = size_t(std::clamp((1 - minimumScaleFactor) * stepsPerUnitOfScale, 1.0, double(scaleSteps.size())));

    // Stays null when every penalty is 1.0001 or more, so callers have to expect that.
    TextBoxPtr best;
    auto bestPenalty = float(aboveOne);
    double smallestTruncatingScale = aboveOne;
    float acceptablePenalty = firstAcceptablePenalty;
    for (const double step : std::span(scaleSteps).first(stepCount)) {
        // Rounding must not take the full scale above 1, where the penalties are negative.
        const double scale = std::min(step * (1 - minimumScaleFactor) + minimumScaleFactor, 1.0);
        // Text that was cut off at one scale is taken to be cut off at any larger one too. Skipped
        // scales cost no layout, so they do not raise the acceptable penalty.
        if (scale >= smallestTruncatingScale)
            continue;
        QELTextBox box(typesetter, scale, maxLines, size, &remembering);
        // Without a penalty system, the first box, at full scale, has penalty 0 and ends the
        // search at once, truncated or not.
        const float penalty = penaltySystem ? penaltySystem->penaltyWithTextBox(box) : 0;
        // This has to be asked before the box is moved from below.
        if (box.truncates())
            smallestTruncatingScale = scale;
        // The comparison is strict, so of equal penalties the one tried first stays.
        if (penalty < bestPenalty) {
            best = std::make_shared<QELTextBox>(std::move(box));
            bestPenalty = penalty;
        }
        // The limit grows before the test, and the best box so far is tested rather than the
        // current one. A box that was not good enough earlier can therefore end the search later.
        acceptablePenalty = float(acceptablePenalty * acceptablePenaltyGrowth);
        if (bestPenalty < acceptablePenalty)
            break;
    }
    return best;
}

TextBoxPtr QELTextBoxHelper::boxWithScaleFactor(
    const AttributedString& text, double scaleFactor, unsigned maxLines, Size size, const TextHyphenatorPtr& hyphenator)
{
    // No search takes place here, so the hyphenator is used directly, without remembering its
    // answers.
    return std::make_shared<QELTextBox>(Typesetter(text), scaleFactor, maxLines, size, hyphenator.get());
}

} // namespace lumora
