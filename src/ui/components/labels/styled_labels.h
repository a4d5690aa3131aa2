// Labels whose face and colour the stylesheet sets for each class. They take them as they enter a window.
#pragma once

#include "core/foundation/class_name.h"
#include "platform/ui/controls/label.h"

namespace lumora {

// Takes only the face from the stylesheet, and keeps the size that its creator gave it.
class QELLabel : public Label {
public:
    using Label::Label;

    const std::optional<Font>& qELFont() const { return m_styledFont; }
    void setQELFont(const std::optional<Font>&);
    const std::optional<Color>& qELTextColor() const { return m_styledColor; }
    void setQELTextColor(const std::optional<Color>&);

    // The class's own face at the label's size.
    virtual Font QELFont() const;
    Color QELTextColor() const { return textColor(); }
    virtual float minimumWithForLabel() const { return 0; }

    QStringList styleClasses() const override { return Label::styleClasses() << "QELLabel"; }

protected:
    void setStyleValue(const QString& property, const AppearanceValue&) override;

private:
    std::optional<Font> m_styledFont;
    std::optional<Color> m_styledColor;
};

// Makes `Self` a target of the stylesheet under its class name.
template<typename Self, typename Base = QELLabel>
class StyledLabel : public Base {
public:
    using Base::Base;

    // What the stylesheet sets for exactly this class.
    static std::optional<Font> recordedFont() { return record().template value<Font>("qELFont"); }
    static std::optional<Color> recordedTextColor() { return record().template value<Color>("qELTextColor"); }

    QStringList styleClasses() const override { return Base::styleClasses() << className(typeid(Self)); }

private:
    static const Appearance& record() { return Appearance::of(className(typeid(Self))); }
};

class QELLabelPrimaryNormal : public StyledLabel<QELLabelPrimaryNormal> {
public:
    using StyledLabel::StyledLabel;
    Font QELFont() const override;
};

class QELLabelPrimaryThin : public StyledLabel<QELLabelPrimaryThin> {
public:
    using StyledLabel::StyledLabel;
    Font QELFont() const override;
};

class QELLabelPrimaryBold : public StyledLabel<QELLabelPrimaryBold> {
public:
    using StyledLabel::StyledLabel;
    // The width of the text on one line.
    float minimumWithForLabel() const override;
};

#define LUMORA_STYLED_LABEL(Name, Base)                                                                                \
    class Name : public StyledLabel<Name, Base> {                                                                      \
    public:                                                                                                            \
        using StyledLabel<Name, Base>::StyledLabel;                                                                    \
    }

LUMORA_STYLED_LABEL(QELLabelPrimaryMedium, QELLabel);
LUMORA_STYLED_LABEL(QELLabelSecondaryNormal, QELLabel);
LUMORA_STYLED_LABEL(QELLabelSecondaryThin, QELLabel);
LUMORA_STYLED_LABEL(QELLabelSecondaryMedium, QELLabel);
LUMORA_STYLED_LABEL(QELLabelSecondaryBold, QELLabel);
LUMORA_STYLED_LABEL(QELLabelTopbarCenter, QELLabelPrimaryNormal);
LUMORA_STYLED_LABEL(QELLabelTopbarRight, QELLabelPrimaryThin);
LUMORA_STYLED_LABEL(QELLabelHomeHeader, QELLabelPrimaryMedium);
LUMORA_STYLED_LABEL(QELLabelHomeMore, QELLabelPrimaryNormal);
LUMORA_STYLED_LABEL(QELLabelMenuUsername, QELLabelPrimaryBold);
LUMORA_STYLED_LABEL(QELLabelMenuDate, QELLabelPrimaryNormal);
LUMORA_STYLED_LABEL(QELLabelMenuAppversion, QELLabelPrimaryNormal);
LUMORA_STYLED_LABEL(QELLabelMenuEditorial, QELLabelPrimaryNormal);
LUMORA_STYLED_LABEL(QELLabelMenuDefault, QELLabelPrimaryNormal);

#undef LUMORA_STYLED_LABEL

} // namespace lumora
