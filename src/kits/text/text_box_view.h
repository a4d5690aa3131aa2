// Shows a text fitted into its bounds, with a shadow if asked.
#pragma once

#include "kits/text/text_box.h"
#include "platform/ui/view.h"

namespace lumora {

class QELTextBoxView : public View {
public:
    using View::View;

    // An empty text is no text.
    const AttributedString& attributedString() const { return m_text; }
    void setAttributedString(AttributedString);
    unsigned maxNumberOfLines() const { return m_maxNumberOfLines; }
    void setMaxNumberOfLines(unsigned);
    float minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(float);
    const PenaltySystemPtr& penaltySystem() const { return m_penaltySystem; }
    void setPenaltySystem(PenaltySystemPtr);
    // Takes effect when the text is next fitted.
    void setHyphenator(TextHyphenatorPtr hyphenator) { m_hyphenator = std::move(hyphenator); }

    const Shadow& shadow() const { return m_shadow; }
    void setShadowOffset(Size);
    void setShadowBlurRadius(float);
    void setShadowColor(Color);

    // When on, a new size fits the text again only if the present box no longer fits. When off, every new size does.
    void setRedrawIfShrinking(bool on) { m_redrawIfShrinking = on; }

    // Null until the text has been fitted, which drawing and calculateTextBox() do.
    const TextBoxPtr& textBox() const { return m_textBox; }
    void calculateTextBox();

    // The whole points that the text needs at full scale and the present width.
    float intrinsicHeight() const { return m_intrinsicHeight; }

    // Subclasses may inset the text.
    virtual Rect textRectForBounds(const Rect& bounds) const { return bounds; }

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;
    void draw(QPainter&) override;

protected:
    void setup() override;

private:
    void dropTextBox();
    void updateIntrinsicHeight();
    void redrawDueToBoundsChanges();

    AttributedString m_text;
    unsigned m_maxNumberOfLines = 1000;
    float m_minimumScaleFactor = 1;
    PenaltySystemPtr m_penaltySystem = QELTextPenaltySystem::bestFit();
    TextHyphenatorPtr m_hyphenator;
    Shadow m_shadow;
    TextBoxPtr m_textBox;
    bool m_redrawIfShrinking = false;
    float m_intrinsicHeight = 0;
};

} // namespace lumora
