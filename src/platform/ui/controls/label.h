// Shows text, centred vertically in its bounds. It takes no touches.
#pragma once

#include "platform/graphics/attributed_string.h"
#include "platform/ui/appearance.h"
#include "platform/ui/view.h"

namespace lumora {

class Label : public View, public Styleable {
public:
    explicit Label(const Rect& frame = {});
    ~Label() override;

    QString text() const;
    virtual void setText(const QString&);
    // Where the text has no font, colour or paragraph style of its own, it has the label's.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString&);

    // The system face at 17 points, black, on the left, on one line that ends in an ellipsis, unless set.
    Font font() const;
    virtual void setFont(const Font&);
    Color textColor() const;
    virtual void setTextColor(Color);
    TextAlignment textAlignment() const;
    void setTextAlignment(TextAlignment);
    LineBreakMode lineBreakMode() const;
    void setLineBreakMode(LineBreakMode);
    // 0 means any number.
    int numberOfLines() const;
    void setNumberOfLines(int);

    // Shrinks text that does not fit, down to that part of its size (a half unless set).
    void setAdjustsFontSizeToFitWidth(bool);
    void setMinimumScaleFactor(float);

    void setShadowColor(Color);
    void setShadowOffset(Size);

    bool isHighlighted() const;
    void setHighlighted(bool);
    void setHighlightedTextColor(std::optional<Color>);

    // A label of one line answers with its whole width; others wrap at the available width, unless that is 0.
    Size sizeThatFits(Size available) const override;
    void draw(QPainter& painter) override { drawTextInRect(painter, bounds()); }
    virtual void drawTextInRect(QPainter&, const Rect&);
    // Applies the appearance records.
    void willMoveToWindow(Window*) override;
    QStringList styleClasses() const override { return {"Label"}; }

protected:
    void setup() override;
    // Knows "font" and "textColor".
    void setStyleValue(const QString& property, const AppearanceValue&) override;

private:
    struct Text;
    const std::unique_ptr<Text> m_text;
};

} // namespace lumora
