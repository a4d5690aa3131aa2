// One line of editable text, with selection, the clipboard and undo. Tab moves on to the next field.
#pragma once

#include "platform/graphics/attributed_string.h"
#include "platform/ui/controls/control.h"

namespace lumora {

class TextField;

enum class TextFieldBorder { None, Rounded };

class TextField : public Control {
public:
    explicit TextField(const Rect& frame = {});
    ~TextField() override;

    QString text() const;
    // Sends no EditingChanged.
    void setText(const QString&);
    QString placeholder() const;
    void setPlaceholder(const QString&);
    void setPlaceholderColor(Color);

    Font font() const;
    void setFont(const Font&);
    void setTextColor(Color);
    void setTextAlignment(TextAlignment);
    void setBorderStyle(TextFieldBorder);
    // Room between the edges and the text.
    void setTextInsets(Insets);
    // Shows dots, and keeps the text off the clipboard.
    bool isSecureTextEntry() const;
    void setSecureTextEntry(bool);

    bool isEditing() const { return isFirstResponder(); }
    Range selectedRange() const;
    void selectAll();

    Size sizeThatFits(Size available) const override;
    void layoutSubviews() override;
    void draw(QPainter&) override;
    bool keyEvent(const QKeyEvent&) override;
    void firstResponderDidChange() override;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

protected:
    void setup() override;
    void controlStateDidChange() override;
    bool beginTracking(const Touch&) override;
    bool continueTracking(const Touch&) override;

private:
    struct Editor;
    const std::unique_ptr<Editor> m_editor;
};

} // namespace lumora
