// Arrows made of two bars. They do not animate by themselves: the owner sets them at every frame.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

// A chevron that folds from a flat line into an arrow that points up or down.
class QELArrow final : public View {
public:
    QELArrow(const Rect& frame, float thickness);

    // From 0, flat, to 1.
    void flipUp(float fraction) { flip(fraction, -1); }
    void flipDown(float fraction) { flip(fraction, 1); }
    // Shortens both bars towards where they meet. 1 is the full length.
    void setLengthInPercentage(float fraction);
    void setColor(Color);

    const ViewPtr& leftSide() const { return m_leftSide; }
    const ViewPtr& rightSide() const { return m_rightSide; }

protected:
    void setup() override;

private:
    void flip(float fraction, float direction);

    const float m_thickness;
    const float m_length;
    const float m_angle;
    ViewPtr m_leftSide;
    ViewPtr m_rightSide;
};

// The drag-to-close sign: a vertical line at 0, an arrow to the left at a quarter, a flat line at a half, a cross at 1.
class QELMorphingArrow final : public View {
public:
    QELMorphingArrow(const Rect& frame, float thickness);

    float progress() const { return m_progress; }
    void setProgress(float);
    void addDebugCrossHair();

    const ViewPtr& top() const { return m_top; }
    const ViewPtr& bottom() const { return m_bottom; }

protected:
    void setup() override;

private:
    const float m_thickness;
    float m_progress = 0;
    ViewPtr m_top;
    ViewPtr m_bottom;
};

} // namespace lumora
