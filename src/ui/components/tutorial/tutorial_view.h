// The coloured banner of a tutorial. Its close button or an upward pan dismisses it.
#pragma once

#include "platform/ui/gesture_recognizer.h"
#include "ui/components/tutorial/tutorial_helper.h"

namespace lumora {

// Forward declarations suffice here, since a shared_ptr member may point to an incomplete type;
// code that uses the label or the button itself has to include its header.
class Button;
class Label;
class PanGestureRecognizer;
class QELCircleView;
class Toolbar;

class QELTutorialView final : public View, public GestureRecognizerDelegate {
public:
    QELTutorialView();

    Task closeButtonAction;

    void updateWithModel(const QELTutorialViewModel&);
    // The pointer is const but its label is not: callers may restyle the label, though not replace
    // it.
    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }
    const std::shared_ptr<Button>& closeButton() const { return m_closeButton; }

    void layoutSubviews() override;
    bool gestureShouldBegin(GestureRecognizer&) override;

protected:
    void setup() override;

private:
    void handlePan();

    std::shared_ptr<Toolbar> m_toolBar;
    std::shared_ptr<QELCircleView> m_icon;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Button> m_closeButton;
    std::shared_ptr<PanGestureRecognizer> m_pan;
};

} // namespace lumora
