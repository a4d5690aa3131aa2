/*
 * Draws a string with one set of default values, kept in a private struct that the setters change
 * through one helper, which asks for a redraw only when a value differs. Measuring, drawing and
 * attributedText() all start from styled(), so they agree on fonts and colours. No layout is kept:
 * each drawing builds one from the current values, shrinks it if asked to, and centres the result.
 */
#include "platform/ui/controls/label.h"

#include "platform/graphics/text_layout.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

// Frames are often a measured size that has been rounded, which must not cost a line or a letter.
constexpr float kRoundingSlack = 0.5f;

} // namespace

struct Label::Text {
    AttributedString string;
    Font font = Font::system(17);
    Color color = Color::black();
    std::optional<Color> highlightedColor;
    bool isHighlighted = false;
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
    int numberOfLines = 1;
    bool shrinksToFit = false;
    float minimumScale = 0.5f;
    Color shadowColor;
    Size shadowOffset{0, -1};

    AttributedString styled() const
    {
        AttributedString result = string.withDefaults({.font = font,
            .color = color,
            .paragraphStyle = ParagraphStyle{.alignment = alignment, .lineBreakMode = lineBreakMode}});
        // Comes after the defaults and covers the whole range, so it also replaces colours that
        // the string brought along. Without a highlighted colour, highlighting changes nothing.
        if (isHighlighted && highlightedColor)
            result.setColor(result.range(), *highlightedColor);
        return result;
    }

    TextLayout layoutIn(Size size) const
    {
        constexpr float kShrinkStep = 0.04f;
        const AttributedString text = styled();
        // A line that measures 20.4 points in a frame rounded to 20 still fits, since the limit is
        // 20.5.
        const Size limit{size.width + 0.01f, size.height + kRoundingSlack};
        TextLayout layout(text, limit, numberOfLines);
        // Each round scales the original text, so the factors do not multiply. With a minimum of
        // 0.5 the scales run 0.96, 0.92 and so on to 0.52, and then max() turns 0.48 into exactly
        // 0.5, which ends the loop even if the text is still cut off.
        for (float scale = 1; shrinksToFit && layout.truncates() && scale > minimumScale;) {
            scale = std::max(scale - kShrinkStep, minimumScale);
            layout = TextLayout(text.scaled(scale), limit, numberOfLines);
        }
        return layout;
    }
};

// Drawing text is the costly part, so a value that is set again asks for nothing.
template<typename T>
static void update(Label& label, T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    label.setNeedsDisplay();
}

Label::Label(const Rect& frame)
    : View(frame)
    , m_text(std::make_unique<Text>())
{
}

Label::~Label() = default;

void Label::setup()
{
    View::setup();
    setUserInteractionEnabled(false);
    setOpaque(false);
    // The line breaks depend on the width, so a new size needs a new drawing, not a stretched copy
    // of the old one.
    setContentMode(ContentMode::Redraw);
    setNeedsDisplay();
}

QString Label::text() const { return m_text->string.string(); }
void Label::setText(const QString& text) { update(*this, m_text->string, AttributedString(text)); }
// The result has the label's values filled in, and the highlight if it is on. Setting it back
// fixes them in the string, where a later setFont() or setTextColor() no longer reaches them.
AttributedString Label::attributedText() const { return m_text->styled(); }
void Label::setAttributedText(const AttributedString& text) { update(*this, m_text->string, text); }
Font Label::font() const { return m_text->font; }
void Label::setFont(const Font& font) { update(*this, m_text->font, font); }
Color Label::textColor() const { return m_text->color; }
void Label::setTextColor(Color color) { update(*this, m_text->color, color); }
TextAlignment Label::textAlignment() const { return m_text->alignment; }
void Label::setTextAlignment(TextAlignment alignment) { update(*this, m_text->alignment, alignment); }
LineBreakMode Label::lineBreakMode() const { return m_text->lineBreakMode; }
void Label::setLineBreakMode(LineBreakMode mode) { update(*this, m_text->lineBreakMode, mode); }
int Label::numberOfLines() const { return m_text->numberOfLines; }
void Label::setNumberOfLines(int count) { update(*this, m_text->numberOfLines, count); }
void Label::setAdjustsFontSizeToFitWidth(bool shrinks) { update(*this, m_text->shrinksToFit, shrinks); }
// A scale of 0 becomes 0.1, so shrinking stops before the text vanishes. At 1 the loop in
// layoutIn() never runs.
void Label::setMinimumScaleFactor(float scale) { update(*this, m_text->minimumScale, std::clamp(scale, 0.1f, 1.f)); }
void Label::setShadowColor(Color color) { update(*this, m_text->shadowColor, color); }
void Label::setShadowOffset(Size offset) { update(*this, m_text->shadowOffset, offset); }
bool Label::isHighlighted() const { return m_text->isHighlighted; }
void Label::setHighlighted(bool highlighted) { update(*this, m_text->isHighlighted, highlighted); }
void Label::setHighlightedTextColor(std::optional<Color> color) { update(*this, m_text->highlightedColor, color); }

Size Label::sizeThatFits(Size available) const
{
    // A label of one line ignores the available width: text 180 points long answers 180 even when
    // 100 are offered. The measure is at full size, whether or not the label may shrink its text.
    const bool wraps = m_text->numberOfLines != 1 && available.width > 0;
    return measureText(
        m_text->styled(), {wraps ? available.width : unlimitedLength, unlimitedLength}, m_text->numberOfLines);
}

void Label::drawTextInRect(QPainter& painter, const Rect& area)
{
    if (m_text->string.isEmpty() || area.isEmpty())
        return;
    const TextLayout layout = m_text->layoutIn(area.size());
    std::optional<Shadow> shadow;
    if (m_text->shadowColor.alpha > 0)
        shadow = Shadow{.offset = m_text->shadowOffset, .color = m_text->shadowColor};
    // Centres the laid-out text by its own height and keeps to whole points: 17 points of text in
    // 44 leave 13.5 above, rounded to 14. Text taller than the area gets a negative offset, and
    // sticks out at both ends.
    layout.draw(painter, {area.x, area.y + std::round((area.height - layout.size().height) / 2)}, shadow);
}

void Label::willMoveToWindow(Window* window)
{
    // A null window means that the label is leaving, and then there is nothing to style.
    if (window)
        applyAppearance();
}

void Label::setStyleValue(const QString& property, const AppearanceValue& value)
{
    // Name and type must both match, so a colour recorded under "font" is passed over. Going
    // through the setters lets subclasses that override them take part, and spares a redraw when
    // the value is the same.
    if (const auto* font = std::get_if<Font>(&value); font && property == "font")
        setFont(*font);
    else if (const auto* color = std::get_if<Color>(&value); color && property == "textColor")
        setTextColor(*color);
}

} // namespace lumora
