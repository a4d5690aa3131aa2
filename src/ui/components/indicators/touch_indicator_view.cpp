/*
 * Paints ringed discs and runs the looping hint built on one of them. The hint places a spot in
 * its middle, hidden at first; one call of startAnimating() brings it in, and the end of the fade
 * starts a pause that leads to the next call.
 */
#include "ui/components/indicators/touch_indicator_view.h"

#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"

#include <QPainter>

namespace lumora {

namespace {

// The fill comes last, so it covers the inner half of the ring.
void drawRingedDisc(QPainter& painter, const Rect& bounds, Color fill)
{
    // The inset of 1 leaves room for the outer half of the pen, which is 2 wide. In bounds of 60
    // the disc is 58 across and the ring just reaches the border.
    QPainterPath disc;
    disc.addEllipse(bounds.insetBy(1, 1).toQt());
    painter.strokePath(disc, QPen(Qt::white, 2));
    painter.fillPath(disc, fill.toQt());
}

} // namespace

void QELTouchIndicatorView::setup()
{
    View::setup();
    setUserInteractionEnabled(false);
    setNeedsDisplay();
}

void QELTouchIndicatorView::draw(QPainter& painter) { drawRingedDisc(painter, bounds(), Color::gray(1, 0.5f)); }

void QELAnimatedTouchIndicatorView::setup()
{
    View::setup();
    setUserInteractionEnabled(false);
    m_touchIndicatorView = add<QELTouchIndicatorView>(Rect::around(boundsCenter(this), {60, 60}));
    m_touchIndicatorView->setAutoresizing(Flexible::Margins);
    m_touchIndicatorView->setAlpha(0);
}

void QELAnimatedTouchIndicatorView::startAnimating()
{
    View& spot = *m_touchIndicatorView;
    // Each round puts the spot back to three times its size and invisible, since the round before
    // left it at full alpha and scale 1.
    spot.setTransform(Transform3D::scale(3, 3));
    spot.setAlpha(0);
    addSpring(*spot.layer(), "transformAnimation",
        {.property = layerScaleXYProperty(), .to = Point{1, 1}, .bounciness = 2, .speed = 1});
    addSpring(spot, "alphaAnimation",
        {.property = viewAlphaProperty(),
            .to = 1.f,
            .bounciness = 2,
            .speed = 1,
            .completion = guarded(this, [this](bool) { m_pause.start(3, [this] { startAnimating(); }); })});
}

void QELCircleView::setCircleColor(Color color)
{
    m_circleColor = color;
    setNeedsDisplay();
}

void QELCircleView::setIconView(ViewPtr icon)
{
    // The old icon goes first, so passing null simply clears it and passing the same icon again
    // puts it back on top.
    if (m_iconView)
        m_iconView->removeFromSuperview();
    m_iconView = std::move(icon);
    if (!m_iconView)
        return;
    m_iconView->setFrame(bounds());
    addSubview(m_iconView);
}

void QELCircleView::draw(QPainter& painter) { drawRingedDisc(painter, bounds(), m_circleColor); }

} // namespace lumora
