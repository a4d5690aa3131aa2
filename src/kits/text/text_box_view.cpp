/*
 * Keeps one fitted text box and makes it lazily: a new text, line limit, minimum scale or penalty
 * system drops it, and the next draw or call to calculateTextBox() fits again. The intrinsic
 * height is measured apart from that box, at once and at scale 1, so it can be read before
 * drawing. The shadow is handed over only when drawing, so changing it needs a redraw but no new
 * fit.
 */
#include "kits/text/text_box_view.h"

#include <cmath>

namespace lumora {

void QELTextBoxView::setup()
{
    View::setup();
    setNeedsDisplay();
}

void QELTextBoxView::setAttributedString(AttributedString text)
{
    m_text = std::move(text);
    dropTextBox();
    updateIntrinsicHeight();
}

void QELTextBoxView::setMaxNumberOfLines(unsigned count)
{
    m_maxNumberOfLines = count;
    dropTextBox();
    updateIntrinsicHeight();
}

void QELTextBoxView::setMinimumScaleFactor(float factor)
{
    // The intrinsic height is measured at scale 1, so it does not depend on this.
    m_minimumScaleFactor = factor;
    dropTextBox();
}

void QELTextBoxView::setPenaltySystem(PenaltySystemPtr system)
{
    m_penaltySystem = std::move(system);
    dropTextBox();
    updateIntrinsicHeight();
}

void QELTextBoxView::setShadowOffset(Size offset)
{
    m_shadow.offset = offset;
    setNeedsDisplay();
}

void QELTextBoxView::setShadowBlurRadius(float radius)
{
    m_shadow.blurRadius = radius;
    setNeedsDisplay();
}

void QELTextBoxView::setShadowColor(Color color)
{
    m_shadow.color = color;
    setNeedsDisplay();
}

void QELTextBoxView::setFrame(const Rect& frame)
{
    const Rect before = bounds();
    View::setFrame(frame);
    if (bounds() != before)
        redrawDueToBoundsChanges();
}

void QELTextBoxView::setBounds(const Rect& newBounds)
{
    const Rect before = bounds();
    View::setBounds(newBounds);
    if (bounds() != before)
        redrawDueToBoundsChanges();
}

void QELTextBoxView::calculateTextBox()
{
    if (m_textBox || m_text.isEmpty())
        return;
    // Owners size this view to the height of its text, which must not cost the text its last line.
    const Rect rect = textRectForBounds(bounds());
    // One line with ascent 15 and descent 5 in a height of 20 has its bottom at 0 and would be
    // refused; the slack lifts it to 0.01.
    m_textBox = QELTextBoxHelper::boxWithAttributedString(m_text, m_minimumScaleFactor, m_maxNumberOfLines,
        {rect.width, rect.height + textRefitSlack}, m_penaltySystem, m_hyphenator);
}

void QELTextBoxView::draw(QPainter& painter)
{
    calculateTextBox();
    if (m_textBox)
        m_textBox->drawAtPoint(painter, textRectForBounds(bounds()).origin(), m_shadow);
}

void QELTextBoxView::dropTextBox()
{
    m_textBox = nullptr;
    setNeedsDisplay();
}

void QELTextBoxView::updateIntrinsicHeight()
{
    const Size room{textRectForBounds(bounds()).width, QELTextBox::maximumHeight};
    m_intrinsicHeight = std::ceil(
        QELTextBoxHelper::boxWithScaleFactor(m_text, 1, m_maxNumberOfLines, room, m_hyphenator)->typographicHeight());
}

void QELTextBoxView::redrawDueToBoundsChanges()
{
    updateIntrinsicHeight();
    const Rect text = m_textBox ? m_textBox->typographicBounds() : Rect{};
    // With the flag on, text reaching 80 by 40 keeps its box when the bounds become 90 by 45, but
    // not at a width of 70.
    if (!m_redrawIfShrinking || bounds().height < text.maxY() || bounds().width < text.maxX())
        dropTextBox();
}

} // namespace lumora
