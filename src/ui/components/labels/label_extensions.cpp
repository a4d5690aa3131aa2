/*
 * Builds a plain label, and fits a label's height to its text at an unchanged width. Two functions
 * ask the label itself for the fitting height and set its bounds. The expanding ones measure the
 * text apart from the label and set its frame, and they leave its line count and line break mode
 * changed.
 */
#include "ui/components/labels/label_extensions.h"

#include "kits/geometry/accessors.h"
#include "platform/graphics/text_layout.h"

namespace lumora {

std::shared_ptr<Label> labelWithFont(const Font& font, Color color, const QString& text)
{
    auto label = make<Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setText(text);
    return label;
}

void sizeToFitAlignTopKeepWidth(Label& label)
{
    label.setBounds({0, 0, boundsWidth(label), label.sizeThatFits(boundsSize(label)).height});
}

void sizeToFitAlignBottomKeepWidth(Label& label)
{
    const float height = label.sizeThatFits(boundsSize(label)).height;
    // The origin moves by the gain in height: bounds 20 high around text that needs 50 get an
    // origin of y 30.
    label.setBounds({0, height - boundsHeight(label), boundsWidth(label), height});
}

void expandToMaxLines(Label& label, int lines)
{
    label.setNumberOfLines(0);
    label.setLineBreakMode(LineBreakMode::TruncateTail);
    // The line limit is turned into a height: at 18 points a line, three lines allow 54, and
    // shorter text gets a lower frame.
    const float lineHeight = measureText("1", label.font()).height;
    const Size limit{frameWidth(label), lineHeight * float(lines)};
    setFrameHeight(label, measureText(label.text(), label.font(), limit, LineBreakMode::TruncateTail).height);
}

void expandFixedWidth(Label& label)
{
    label.setLineBreakMode(LineBreakMode::WordWrap);
    label.setNumberOfLines(0);
    setFrameSize(label, {boundsWidth(label), heightWithFixedWidth(label)});
}

float heightWithFixedWidth(const Label& label)
{
    return measureText(label.text(), label.font(), {boundsWidth(label), unlimitedLength}).height;
}

} // namespace lumora
