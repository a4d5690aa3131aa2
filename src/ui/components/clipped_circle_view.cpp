/*
 * Draws a circle as a shape layer clipped to the view, and animates it through a scale transform
 * alone. The layer is sized once for its centre and the view's bounds, so that scale 1 covers the
 * whole view. Moving the centre or changing the bounds computes that size anew, while the scale
 * stays as it was.
 */
#include "ui/components/clipped_circle_view.h"

#include "kits/animation/kivo/property.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/special_layers.h"

namespace lumora {

const KIVOProperty& QELPerformantClippedCircleView::circleScaleAnimatableProperty()
{
    using Self = QELPerformantClippedCircleView;
    // Allocated once and not deleted, so the returned reference stays valid until the program
    // ends.
    static const auto* property
        = new KIVOProperty(KIVOProperty::of<Self>(&Self::circleScale, &Self::setCircleScale, 0.01f));
    return *property;
}

void QELPerformantClippedCircleView::setup()
{
    View::setup();
    setClipsToBounds(true);
    // The setters below write to this layer, so it has to exist before they are called.
    m_circle = make<ShapeLayer>();
    m_circle->disableImplicitAnimations({LayerProperty::Position, LayerProperty::Bounds, LayerProperty::Transform});
    layer()->addSublayer(m_circle);
    setCircleScale(0.01f);
    setCircleColor(Color::white());
    setCircleCenterPosition(boundsCenter(this));
}

void QELPerformantClippedCircleView::setCircleScale(float scale)
{
    m_circleScale = scale;
    m_circle->setTransform(Transform3D::scale(scale, scale));
}

Point QELPerformantClippedCircleView::circleCenterPosition() const { return m_circle->position(); }

void QELPerformantClippedCircleView::setCircleCenterPosition(Point center)
{
    const Rect area = bounds();
    // The longer way to an edge on each axis leads to the farthest corner. In a view of 100 by 200
    // with the centre at (20, 50) that is (80, 150), with length 170, so the diameter is 340.
    const Point farthest{std::max(center.x - area.minX(), area.maxX() - center.x),
        std::max(center.y - area.minY(), area.maxY() - center.y)};
    // The tiny lower limit keeps the diameter above zero when the view is empty.
    const float diameter = 2 * std::max(farthest.length(), std::numeric_limits<float>::min());

    m_circle->setBounds({0, 0, diameter, diameter});
    QPainterPath path;
    path.addEllipse(m_circle->bounds().toQt());
    m_circle->setPath(path);
    m_circle->setPosition(center);
}

Color QELPerformantClippedCircleView::circleColor() const { return m_circle->fillColor(); }

void QELPerformantClippedCircleView::setCircleColor(Color color) { m_circle->setFillColor(color); }

void QELPerformantClippedCircleView::setBounds(const Rect& bounds)
{
    View::setBounds(bounds);
    // The farthest corner moves with the bounds, so the circle is sized again around its unchanged
    // centre.
    setCircleCenterPosition(circleCenterPosition());
}

} // namespace lumora
