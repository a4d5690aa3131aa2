/*
 * Dims its area through a mask with a round hole and shows a percentage label on top. Closing
 * shrinks the hole to nothing and then springs the label in; opening hides the label first and
 * then grows the hole. Each step starts the next from its completion, and the caller's completion
 * runs last. The state decides whether a request counts, the in-progress flag holds back an
 * opening, and the current radius tells the layout what to redraw.
 */
#include "ui/components/indicators/progress_overlay_view.h"

#include "kits/animation/progress_animation.h"
#include "kits/animation/remapping.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/base/format.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/special_layers.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {

using namespace TQRemappingFunctions;

void QELProgressOverlayView::setup()
{
    View::setup();
    setUserInteractionEnabled(false);

    m_overlay = add<View>(bounds());
    m_overlay->setBackgroundColor(Color::gray(0, 0.5f));
    m_overlay->setAutoresizing(Flexible::Size);
    m_maskingLayer = make<ShapeLayer>();
    m_maskingLayer->disableImplicitAnimations();
    m_overlay->layer()->setMask(m_maskingLayer);

    m_percentageLabel = add<Label>(bounds());
    m_percentageLabel->setTextAlignment(TextAlignment::Center);
    m_percentageLabel->setFont(QELAppearanceProxy::sharedInstance().primaryThinFontWithSize(90));
    m_percentageLabel->setAdjustsFontSizeToFitWidth(true);
    m_percentageLabel->setTextColor(Color::white());
    m_percentageLabel->setAlpha(0);
    m_percentageLabel->setAutoresizing(Flexible::Size | Flexible::TopMargin | Flexible::BottomMargin);

    setMaskWithRadius(radiusForProgress(1));
}

void QELProgressOverlayView::setProgress(float progress)
{
    m_progress = progress;
    // Rounds to whole percent, so 0.426 reads 43%.
    m_percentageLabel->setText(formatText("%.0f%%", progress * 100));
}

float QELProgressOverlayView::radiusForProgress(float progress) const
{
    // There is nothing in between: 0.99 still gives 0. For a width of 100 the open radius is 151,
    // well past the corners of a square cover. The added 1 keeps it above 0 even at width 0, and
    // layoutSubviews() needs that to recognise an open hole.
    return progress < 1 ? 0 : 1.5f * frameWidth(this) + 1;
}

// An open hole has to grow with the view, or the corners of a cover that was made small would be dimmed.
void QELProgressOverlayView::layoutSubviews()
{
    // While an animation runs, the radius belongs to it, so only the mask's area is brought up to
    // date.
    const bool isFullyOpen = m_currentRadius > 0 && !animationInProgress();
    setMaskWithRadius(isFullyOpen ? radiusForProgress(1) : m_currentRadius);
}

void QELProgressOverlayView::setMaskWithRadius(float radius)
{
    const Rect area = m_overlay->bounds();
    QPainterPath hole;
    hole.addEllipse(area.center().toQt(), radius, radius);
    QPainterPath dimmed;
    dimmed.addRect(area.toQt());
    m_maskingLayer->setFrame(area);
    // The mask lets the overlay show where its path is filled. With radius 0 nothing is cut out
    // and the whole area is dimmed.
    m_maskingLayer->setPath(dimmed.subtracted(hole));
    m_currentRadius = radius;
}

void QELProgressOverlayView::animateToRadius(float radius, Task onFinished)
{
    // Without a distance to cover, the completion runs at once, inside this call.
    if (m_currentRadius == radius)
        return onFinished();
    const auto ease = radius < 0.0001f ? easeWithBezierCurveOut : easeWithBezierCurveIn;
    HXSAnimation::after(circleAnimationDelay, circleAnimationDuration, {},
        guarded(this,
            [=, this, start = m_currentRadius](HXSAnimation& animation) {
                // The last step takes the target itself and not an interpolated value, because the
                // comparison above and the test for an open hole rely on exact radii.
                setMaskWithRadius(
                    animation.progress() < 1 ? lerpFrom(start, radius, ease(float(animation.progress()))) : radius);
            }),
        guarded(this, [onFinished](bool) { onFinished(); }));
}

void QELProgressOverlayView::animatePercentageLabelToVisible(bool visible, Task onComplete)
{
    const float alpha = visible ? 1 : 0;
    // A label that already has the wanted alpha needs no spring, so the next step follows
    // immediately.
    if (m_percentageLabel->alpha() == alpha)
        return onComplete();

    constexpr float small = 0.2f;
    Layer& label = *m_percentageLabel->layer();
    // Sets the starting size: a label that appears grows from 0.2 to 1, and one that leaves
    // shrinks from 1 to 0.2. Only the scale spring reports the end, so the completion runs once.
    label.setTransform(visible ? Transform3D::scale(small, small) : Transform3D());
    addSpring(label, "opacity", {.property = layerOpacityProperty(), .to = alpha});
    addSpring(label, "scale",
        {.property = layerScaleXYProperty(),
            .to = visible ? Point{1, 1} : Point{small, small},
            .bounciness = 11,
            .completion = guarded(this, [onComplete](bool) { onComplete(); })});
}

void QELProgressOverlayView::showPercentageAndFinish(Task completion)
{
    animatePercentageLabelToVisible(true, [this, completion] {
        m_animationInProgress.set(false);
        if (completion)
            completion();
    });
}

void QELProgressOverlayView::animatedCircleCloseWithCompletionBlock(Task completion)
{
    // The state changes before the animation starts, so a second close during the first one is
    // ignored.
    if (std::exchange(m_overlayState, State::Closed) == State::Closed)
        return;
    // After resetState() the hole can still be shut. Without this line animateToRadius(0) would
    // then find nothing to do and skip the closing.
    setMaskWithRadius(radiusForProgress(1));
    m_animationInProgress.set(true);
    animateToRadius(0, [this, completion] { showPercentageAndFinish(completion); });
}

void QELProgressOverlayView::unanimatedCircleOpenWithCompletionBlock(Task completion)
{
    if (std::exchange(m_overlayState, State::Closed) == State::Closed)
        return;
    setMaskWithRadius(0);
    showPercentageAndFinish(std::move(completion));
}

void QELProgressOverlayView::animatedCircleOpenWithCompletionBlock(Task completion)
{
    if (m_overlayState == State::Open)
        return;
    // take(1) matters because open() itself sets the flag and clears it at the end, which would
    // otherwise trigger another opening.
    m_animationInProgress.signal() | filter(std::logical_not()) | take(1)
        | subscribe(lifetime(), [this, completion] { open(completion); });
}

void QELProgressOverlayView::open(Task completion)
{
    m_animationInProgress.set(true);
    animatePercentageLabelToVisible(false, [this, completion] {
        animateToRadius(radiusForProgress(1), [this, completion] {
            // Until here the state still reads Closed, so a close requested during the opening is
            // ignored. It is set before the flag is cleared, so whoever reacts to the flag already
            // finds Open.
            m_overlayState = State::Open;
            m_animationInProgress.set(false);
            if (completion)
                completion();
        });
    });
}

QString QELProgressOverlayView::description() const
{
    return formatText(
        "State: %d progress: %f animationInProgress: %d", m_overlayState, m_progress, animationInProgress());
}

} // namespace lumora
