/*
 * Loads the cover whenever the model has a new issue and runs a repeating arrow animation near the
 * bottom edge. The arrow is built in setup, so pulses can be shown or hidden only after that.
 * Whether a pulse is active is held in m_pulse alone.
 */
#include "screens/contents/cards/issue_cover.h"

#include "core/foundation/signal_extensions.h"
#include "kits/animation/easing.h"
#include "kits/animation/progress_animation.h"
#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/view_animation.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/indicators/arrows.h"

namespace lumora {

namespace {

constexpr Size kTapAreaSize{80, 80};
constexpr Size kArrowSize{57, 25};
constexpr float kArrowThickness = 7;
constexpr float kArrowRise = 40;
constexpr double kPulseCycle = 4;
constexpr double kHideDuration = 0.3;

} // namespace

QELTableOfContentsIssueCover::QELTableOfContentsIssueCover(IssueModelPtr model, const Rect& frame)
    : QELImageView(frame)
    , m_model(std::move(model))
{
    // Checks the member, because the parameter has already been moved from.
    LUMORA_ASSERT_PARAMETER(m_model != nullptr);
}

void QELTableOfContentsIssueCover::setup()
{
    QELImageView::setup();
    m_model->issue.signal() | hxs_distinctNotNil() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        setImageSource(issue->cover, {issue->publicationId, issue->issueId}, ContentMode::ScaleAspectFill,
            boundsSize(this) * Device::screenScale());
    });
    setupContainerViewAndArrowView();
}

void QELTableOfContentsIssueCover::setupContainerViewAndArrowView()
{
    // The 80 by 80 area is larger than the 57 by 25 arrow, which makes it easier to hit. It sits
    // on the cover's bottom edge and keeps to it on resizing.
    const ViewPtr container = add<View>(Rect::ofSize(kTapAreaSize));
    centerHorizontallyInSuperview(*container);
    container->setAutoresizing(Flexible::LeftMargin | Flexible::RightMargin | Flexible::TopMargin);
    setFrameMaxY(container, boundsHeight(this));

    m_arrowTapRecognizer = make<TapGestureRecognizer>();
    container->addGestureRecognizer(m_arrowTapRecognizer);

    m_arrowView = container->add<QELArrow>(Rect::ofSize(kArrowSize), kArrowThickness);
    centerInSuperview(*m_arrowView);
}

void QELTableOfContentsIssueCover::showPulsatingArrowWithDelay(double delay)
{
    if (m_pulse)
        return;
    m_arrowView->setAlpha(0);

    const HXSAnimationPtr pulse = HXSAnimation::after(delay, kPulseCycle, HXSAnimationOption::Repeat, {});
    // Emptying m_pulse runs this and so cancels the animation. As m_pulse is declared after
    // m_arrowView it is also destroyed first, so the steps below do not outlive the arrow they
    // refer to.
    m_pulse.emplace().add([pulse] { pulse->cancel(); });

    // Where the two fades overlap, the second wins, which makes the arrow flash as it sets off.
    QELArrow& arrow = *m_arrowView;
    // Times are shares of the 4 second cycle: the fade in takes 0.14 * 4 = 0.56 seconds.
    pulse->afterRelative(0, 0.14, [&arrow](double t) { arrow.setAlpha(float(HXSTimingEaseInCubic(t))); });
    pulse->afterRelative(0.1, 0.56, [&arrow](double t) { arrow.setAlpha(float(1 - HXSTimingEaseOutQuad(t))); });
    // The rise ends after 0.7 * 4 = 2.8 seconds, 40 points up and with the flip gone from 0.5 to
    // 1. The rest of the cycle is a pause.
    pulse->afterRelative(0, 0.7, [&arrow](double t) {
        const auto risen = float(HXSTimingEaseOutCubic(t));
        arrow.setTransform(Transform3D::translation(0, -kArrowRise * risen));
        arrow.flipUp(0.5f + 0.5f * risen);
    });
}

void QELTableOfContentsIssueCover::hidePulsatingArrow()
{
    // The pulse goes first, or its steps would keep setting the alpha that is being faded. This
    // also lets a later call start a new pulse.
    m_pulse.reset();
    animate(kHideDuration, [this] { m_arrowView->setAlpha(0); });
}

} // namespace lumora
