/*
 * Applies the faces and colours that the stylesheet hands over by property name. setStyleValue
 * sorts out the two properties of this class and passes the rest to Label. The setters record the
 * value as well as applying it, and the primary classes look their fonts up in the shared
 * appearance proxy.
 */
#include "ui/components/labels/styled_labels.h"

#include "platform/graphics/text_layout.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {

void QELLabel::setQELFont(const std::optional<Font>& face)
{
    // An empty value leaves both the recorded face and the present font as they were.
    if (!face)
        return;
    // The record keeps the face at the size it came with, while the label gets it at its own size.
    m_styledFont = face;
    setFont(face->withSize(font().pointSize()));
}

void QELLabel::setQELTextColor(const std::optional<Color>& color)
{
    if (!color)
        return;
    m_styledColor = color;
    setTextColor(*color);
}

Font QELLabel::QELFont() const
{
    return Appearance::of(styleClasses().last()).value<Font>("font").value_or(font()).withSize(font().pointSize());
}

void QELLabel::setStyleValue(const QString& property, const AppearanceValue& value)
{
    // A known name with a value of another type also goes on to Label.
    if (property == "qELFont" && std::holds_alternative<Font>(value))
        setQELFont(std::get<Font>(value));
    else if (property == "qELTextColor" && std::holds_alternative<Color>(value))
        setQELTextColor(std::get<Color>(value));
    else
        Label::setStyleValue(property, value);
}

Font QELLabelPrimaryNormal::QELFont() const
{
    return QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(font().pointSize());
}

Font QELLabelPrimaryThin::QELFont() const
{
    return QELAppearanceProxy::sharedInstance().primaryThinFontWithSize(font().pointSize());
}

float QELLabelPrimaryBold::minimumWithForLabel() const
{
    return measureText(text(), QELAppearanceProxy::sharedInstance().primaryBoldFontWithSize(font().pointSize())).width;
}

} // namespace lumora
