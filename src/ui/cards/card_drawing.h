// Draws all of a card but its photograph: the box, the texts and the quote mark. Safe on any thread.
#pragma once

#include "platform/graphics/image.h"
#include "ui/cards/card_layout_instructions.h"
#include "ui/cards/card_styles.h"

class QPainterPath;

namespace lumora::card_drawing {

// One opaque picture, the card's size rounded up to whole points.
Image drawImageWithInstructions(const CardInstructionsPtr&, const CardStylesPtr&);
void drawInstructions(QPainter&, const QELArticleCPLayoutInstructions&, const QELArticleCPStyles&, Rect);

// The fill, the four corner marks and the border. Half of each stroke falls outside the rectangle.
void drawBox(QPainter&, const QELArticleCPBoxStyle&, Rect);

// The square before a quote's source, for instructions that show one.
Rect quoteGraphicsRect(const QELArticleCPLayoutInstructions&);
void drawQuoteGraphicsInRect(QPainter&, Rect);
QPainterPath arrowBezierPathPlacedInRect(Rect);

} // namespace lumora::card_drawing
