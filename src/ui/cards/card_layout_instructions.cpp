/*
 * Draws one text entry of a card, over its own fill if it has one.
 */
#include "ui/cards/card_layout_instructions.h"

#include <QPainter>

namespace lumora {

void QELArticleCPLayoutInstructionTextEntry::draw(QPainter& painter) const
{
    if (backgroundColor != Color::clear())
        painter.fillRect(frame().toQt(), backgroundColor.toQt());
    // The offset moves the text alone; the fill stays at the frame.
    if (textBox)
        textBox->drawAtPoint(painter, position + Point{textOffset.width, textOffset.height});
}

} // namespace lumora
