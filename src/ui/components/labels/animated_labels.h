// Labels that slide their text away and back. A move-out takes a fraction from 0, at rest, to 1, fully away;
// a move-in is the same move backwards.
#pragma once

#include "platform/ui/controls/label.h"

namespace lumora {

class QELAnimationTwoState;

class QELLabelAnimated : public Label {
public:
    using Label::Label;

    float moveDistance = 15;
    Color depressColor;

    // The label always sits on whole points.
    void setFrame(const Rect& frame) override { Label::setFrame(frame.integral()); }
    void setBounds(const Rect& bounds) override { Label::setBounds(bounds.integral()); }

    // These move by moveDistance, and fade.
    void moveOutAtTop(float fraction) { slide({0, -1}, fraction); }
    void moveOutAtBottom(float fraction) { slide({0, 1}, fraction); }
    void moveOutLeft(float fraction) { slide({-1, 0}, fraction); }
    void moveOutRight(float fraction) { slide({1, 0}, fraction); }
    void moveInTop(float fraction) { moveOutAtTop(1 - fraction); }
    void moveInBottom(float fraction) { moveOutAtBottom(1 - fraction); }
    void moveInLeft(float fraction) { moveOutLeft(1 - fraction); }
    void moveInRight(float fraction) { moveOutRight(1 - fraction); }

    // These move by the label's own size inside a clipping container, which takes its place at the first call.
    void moveOutAtTopAndCutOff(float fraction) { cutOffVertically(-fraction); }
    void moveOutAtBottomAndCutOff(float fraction) { cutOffVertically(fraction); }
    void moveOutLeftAndCutOff(float fraction) { cutOffHorizontally(-fraction); }
    void moveOutRightAndCutOff(float fraction) { cutOffHorizontally(fraction); }
    void moveInAtTopAndCutOff(float fraction) { moveOutAtTopAndCutOff(1 - fraction); }
    void moveInAtBottomAndCutOff(float fraction) { moveOutAtBottomAndCutOff(1 - fraction); }
    void moveInLeftAndCutOff(float fraction) { moveOutLeftAndCutOff(1 - fraction); }
    void moveInRightAndCutOff(float fraction) { moveOutRightAndCutOff(1 - fraction); }
    // The label must have a superview.
    void swapView();
    ViewPtr containerView() const { return m_containerView.lock(); }

    void depress(float progress);
    void animateDepress();
    void animateDepressReverse();

private:
    void slide(Point direction, float fraction);
    void cutOffVertically(float heights);
    void cutOffHorizontally(float widths);
    void animateDepth(float from, float to);

    std::weak_ptr<View> m_containerView;
};

using QELLabelAnimatedPtr = std::shared_ptr<QELLabelAnimated>;

// A row of words that move one a little after the other.
class QELGroupLabel final : public View {
public:
    using View::View;

    // Starts with the last word.
    bool reverseAnimation = false;
    // Eases each word's fraction.
    std::function<float(float)> remappingFunction;
    float overlap = 0.95f;

    const QString& text() const { return m_text; }
    // Makes new words in the default look, and fits the view to them at the origin.
    void setText(const QString&);
    // These three act on the words that exist.
    void setColor(Color);
    void setFont(const Font&);
    void setSpacing(float);
    void setMoveDistance(float);
    const std::vector<QELLabelAnimatedPtr>& labels() const { return m_labels; }
    void sizeToFit();

    void moveOutAtTop(float fraction) { move(&QELLabelAnimated::moveOutAtTop, fraction, Way::Out); }
    void moveOutAtBottom(float fraction) { move(&QELLabelAnimated::moveOutAtBottom, fraction, Way::Out); }
    void moveOutLeft(float fraction) { move(&QELLabelAnimated::moveOutLeft, fraction, Way::Out); }
    void moveOutRight(float fraction) { move(&QELLabelAnimated::moveOutRight, fraction, Way::Out); }
    void moveInTop(float fraction) { move(&QELLabelAnimated::moveOutAtTop, 1 - fraction, Way::In); }
    void moveInBottom(float fraction) { move(&QELLabelAnimated::moveOutAtBottom, 1 - fraction, Way::In); }
    void moveInLeft(float fraction) { move(&QELLabelAnimated::moveOutLeft, 1 - fraction, Way::In); }
    void moveInRight(float fraction) { move(&QELLabelAnimated::moveOutRight, 1 - fraction, Way::In); }

private:
    enum class Way { Out, In };
    void move(void (QELLabelAnimated::*slide)(float), float away, Way);

    QString m_text;
    float m_moveDistance = 20;
    std::vector<QELLabelAnimatedPtr> m_labels;
};

// Rolls from one text to the next. Of the texts that are set during a roll, only the latest follows it.
class QELDuoLabel : public View {
public:
    QELDuoLabel(QELLabelAnimatedPtr label1, QELLabelAnimatedPtr label2);

    // Whether the new text comes from above.
    bool changeDirection = true;

    void setText(const QString&);
    const QString& nextText() const { return m_nextText; }
    void setDelay(float seconds);
    void depress() { m_activeLabel->animateDepress(); }
    void raise() { m_activeLabel->animateDepressReverse(); }

    const QELLabelAnimatedPtr& activeLabel() const { return m_activeLabel; }
    const QELLabelAnimatedPtr& label1() const { return m_label1; }
    const QELLabelAnimatedPtr& label2() const { return m_label2; }

protected:
    void setup() override;
    // The first label is `out` of the way gone, and the second `in` of the way there.
    virtual void placeLabels(float out, float in, bool isReversed);
    virtual void fitActiveLabel();

private:
    void roll(float progress, bool inverse);

    const QELLabelAnimatedPtr m_label1;
    const QELLabelAnimatedPtr m_label2;
    QELLabelAnimatedPtr m_activeLabel;
    std::shared_ptr<QELAnimationTwoState> m_animation;
    QString m_nextText;
};

} // namespace lumora
