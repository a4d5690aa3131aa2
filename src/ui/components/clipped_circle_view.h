// A filled circle that reveals the whole view from one point as its scale grows to 1.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class KIVOProperty;
class ShapeLayer;

class QELPerformantClippedCircleView final : public View {
public:
    using View::View;

    static const KIVOProperty& circleScaleAnimatableProperty();

    // Only changes a transform, so it is cheap at every frame.
    float circleScale() const { return m_circleScale; }
    void setCircleScale(float);
    // Also sizes the circle to reach the farthest corner.
    Point circleCenterPosition() const;
    void setCircleCenterPosition(Point);
    Color circleColor() const;
    void setCircleColor(Color);
    const std::shared_ptr<ShapeLayer>& circle() const { return m_circle; }

    void setBounds(const Rect&) override;

protected:
    void setup() override;

private:
    std::shared_ptr<ShapeLayer> m_circle;
    float m_circleScale = 0;
};

} // namespace lumora
