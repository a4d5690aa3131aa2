// A control with a picture, a title and a background for each state. A state without its own has the normal one.
#pragma once

#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace lumora {

// A custom button has a white title and shows pictures as they are. A system button has both in the tint colour.
enum class ButtonType { Custom, System };

class Button : public Control {
public:
    explicit Button(const Rect& frame = {}, ButtonType = ButtonType::Custom);
    explicit Button(ButtonType);
    ~Button() override;

    // Short for addAction(ControlEvent::TouchUpInside, ...).
    void onTap(Lifetime& owner, Task action);

    QString title(ControlState = ControlState::Normal) const;
    void setTitle(const QString&, ControlState = ControlState::Normal);
    void setAttributedTitle(const AttributedString&, ControlState = ControlState::Normal);
    Color titleColor(ControlState = ControlState::Normal) const;
    void setTitleColor(Color, ControlState = ControlState::Normal);
    void setTitleShadowColor(Color, ControlState = ControlState::Normal);
    Image image(ControlState = ControlState::Normal) const;
    void setImage(const Image&, ControlState = ControlState::Normal);
    Image backgroundImage(ControlState = ControlState::Normal) const;
    void setBackgroundImage(const Image&, ControlState = ControlState::Normal);

    // The button sets their content and frames; font, lines and content mode are the caller's.
    const std::shared_ptr<Label>& titleLabel() const;
    const std::shared_ptr<ImageView>& imageView() const;

    // The picture stands before the title, and the two are centred unless set.
    void setContentHorizontalAlignment(TextAlignment);
    Insets contentEdgeInsets() const;
    void setContentEdgeInsets(Insets);

    // Whether the button is dimmed in a state for which it has no look of its own.
    void setAdjustsImageWhenHighlighted(bool);

    Size sizeThatFits(Size available) const override;
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    void setup() override;
    void controlStateDidChange() override;

private:
    struct Content;
    const std::unique_ptr<Content> m_content;
};

} // namespace lumora
