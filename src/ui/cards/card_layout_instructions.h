// Where the parts of one card go. The calculator builds instructions on a work queue; after that they are only read.
#pragma once

#include "kits/text/text_box.h"

#include <memory>

namespace lumora {

enum class QELArticleCPLayoutType {
    ImageOnTop = 0,
    ImageOnLeft = 1,
    // The card becomes as high as its picture and texts need.
    ImageOnTopWithDynamicHeight = 2,
};

struct QELArticleCPLayoutInstructionEntry {
    bool gotContent = false;
    Point position; // The top left corner, in the card.
    Color backgroundColor;

    bool shouldDraw() const { return gotContent; }
};

struct QELArticleCPLayoutInstructionTextEntry : QELArticleCPLayoutInstructionEntry {
    TextBoxPtr textBox; // Null for a text that the card leaves out.
    Size textOffset;

    float height() const { return textBox ? textBox->typographicHeight() : 0; }
    bool shouldDraw() const { return gotContent && height() > 1; }
    Rect frame() const { return Rect::at(position, textBox ? textBox->typographicBounds().size() : Size{}); }
    void draw(QPainter&) const;
};

struct QELArticleCPLayoutInstructionImageViewEntry : QELArticleCPLayoutInstructionEntry {
    Size size;

    Rect frame() const { return Rect::at(position, size); }
};

struct QELArticleCPLayoutInstructions {
    QELArticleCPLayoutInstructionTextEntry title;
    QELArticleCPLayoutInstructionTextEntry preamble;
    QELArticleCPLayoutInstructionTextEntry commentSource;
    QELArticleCPLayoutInstructionImageViewEntry imageView;
    Size size;
};

using CardInstructionsPtr = std::shared_ptr<const QELArticleCPLayoutInstructions>;

} // namespace lumora
