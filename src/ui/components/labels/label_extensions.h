// Making a label, and fitting its height to its text.
#pragma once

#include "platform/ui/controls/label.h"

namespace lumora {

std::shared_ptr<Label> labelWithFont(const Font&, Color, const QString& text);

// These change only the bounds, so the centre stays.
void sizeToFitAlignTopKeepWidth(Label&);
void sizeToFitAlignBottomKeepWidth(Label&);

// These keep the origin and the width.
void expandToMaxLines(Label&, int lines);
void expandFixedWidth(Label&);
float heightWithFixedWidth(const Label&);

} // namespace lumora
