/*
 * Both arrows are built from two rounded bars that setup creates, so setup must have run before a
 * colour, length, fold or progress is set. A bar is placed by anchor, bounds and centre, and then
 * turned about that anchor by its transform. Each pose is computed afresh from the fraction given,
 * so poses can be set in any order.
 */
#include "ui/components/indicators/arrows.h"

#include "kits/geometry/accessors.h"

#include <cmath>
#include <numbers>

namespace lumora {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ViewPtr addBar(View& arrow, float thickness)
{
    auto bar = arrow.add<View>();
    bar->setBackgroundColor(Color::white());
    bar->layer()->setCornerRadius(thickness / 2);
    return bar;
}

// Lays the bar level with its anchor at (x, the arrow's middle). Its transform then acts about that point.
void placeBar(View& bar, Size size, float anchorX, float x)
{
    bar.layer()->setAnchorPoint({anchorX, 0.5f});
    bar.setBounds(Rect::ofSize(size));
    bar.setCenter({x, boundsHeightHalf(bar.superview())});
}

} // namespace

// Each bar is the slope of a triangle over half the width. A 60 by 40 frame gives a length of 50
// and an angle of about 53 degrees.
QELArrow::QELArrow(const Rect& frame, float thickness)
    : View(frame)
    , m_thickness(thickness)
    , m_length(std::hypot(frame.width / 2, frame.height))
    , m_angle(std::atan2(frame.height, frame.width / 2))
{
}

void QELArrow::setup()
{
    View::setup();
    m_leftSide = addBar(*this, m_thickness);
    m_rightSide = addBar(*this, m_thickness);
    setLengthInPercentage(1);
    m_leftSide->setTransform(Transform3D::rotation(m_angle));
    m_rightSide->setTransform(Transform3D::rotation(-m_angle));
}

void QELArrow::setLengthInPercentage(float fraction)
{
    // Each bar reaches a little past the middle, so that the two merge.
    const float mergeDistance = m_thickness / 4;
    const Size size{m_length * fraction, m_thickness};
    // Anchored at their inner ends, the bars shrink from the outside: at a fraction of 0.5, 50
    // points become 25.
    placeBar(*m_leftSide, size, 1, boundsWidthHalf(this) + mergeDistance);
    placeBar(*m_rightSide, size, 0, boundsWidthHalf(this) - mergeDistance);
}

void QELArrow::setColor(Color color)
{
    m_leftSide->setBackgroundColor(color);
    m_rightSide->setBackgroundColor(color);
}

void QELArrow::flip(float fraction, float direction)
{
    const float angle = direction * m_angle * fraction;
    // Zero at both ends of the fold and largest halfway, where it pushes each bar a quarter of the
    // thickness further inwards.
    const float squeeze = std::sin(fraction * kPi) * m_thickness / 4;
    // Moves the meeting point so that the arrow fills its height: 40 points high and fully down,
    // it goes from y 20 to 40 while the outer ends rise to 0.
    const float lift = direction * boundsHeightHalf(this) * fraction;
    m_leftSide->setTransform(Transform3D::rotation(angle) * Transform3D::translation(squeeze, lift));
    m_rightSide->setTransform(Transform3D::rotation(-angle) * Transform3D::translation(-squeeze, lift));
}

QELMorphingArrow::QELMorphingArrow(const Rect& frame, float thickness)
    : View(frame)
    , m_thickness(thickness)
{
}

void QELMorphingArrow::setup()
{
    View::setup();
    m_bottom = addBar(*this, m_thickness);
    m_top = addBar(*this, m_thickness);
    setProgress(0);
}

void QELMorphingArrow::setProgress(float progress)
{
    m_progress = progress;
    const float width = boundsWidth(this);
    const bool isCross = progress >= 0.5f;
    // The angle falls from 90 degrees at 0 to 45 at a quarter and 0 at a half, then grows to 45
    // again at 1.
    const float angle = isCross ? (2 * progress - 1) * kPi / 4 : (1 - 2 * progress) * kPi / 2;

    // The arrow turns about the centre of the bars' round left ends, which moves so that the shape stays centred.
    const float cap = m_thickness / 2;
    // Width 20, thickness 4 and progress 0.25 give a pivot of about 4.34, which leaves 2.34 points
    // free on either side. At a half both formulas lay the bars flat across the full width, so the
    // change of anchor causes no jump.
    const float pivot = isCross ? width / 2 : cap + (width - m_thickness) * (1 - std::cos(angle)) / 2;
    for (const ViewPtr& bar : {m_top, m_bottom}) {
        placeBar(*bar, {width, m_thickness}, isCross ? 0.5f : cap / width, pivot);
        bar->setTransform(Transform3D::rotation(bar == m_top ? -angle : angle));
    }
}

void QELMorphingArrow::addDebugCrossHair()
{
    for (const Size size : {Size{boundsWidth(this), 1}, Size{1, boundsHeight(this)}})
        add<View>(Rect::around(boundsCenter(this), size))->setBackgroundColor(Color::rgb(1, 0, 0));
}

} // namespace lumora
