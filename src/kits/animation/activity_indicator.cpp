/*
 * Shows a looping picture animation above a background plate. setup() creates both image views, so
 * the style and animation methods may be called only after it. The animation is dropped when the
 * app resigns active and started again when it becomes active.
 */
#include "kits/animation/activity_indicator.h"

#include "kits/geometry/accessors.h"
#include "platform/base/format.h"
#include "platform/reactive/app_events.h"

namespace lumora {

namespace {

constexpr int kFrameCount = 8;
// The time for all eight frames, so each is shown for an eighth of it, 0.125.
constexpr double kTurnDuration = 1;

std::vector<Image> spinnerFrames()
{
    std::vector<Image> frames;
    for (int number = 1; number <= kFrameCount; ++number)
        frames.push_back(Image::named(formatText("gfx_activityindicator_frame%i.png", number)));
    return frames;
}

} // namespace

TQActivityIndicatorView::TQActivityIndicatorView(const Rect& frame)
    : View(frame)
{
}

void TQActivityIndicatorView::setup()
{
    View::setup();
    setUserInteractionEnabled(false);

    // Added before the spinner, so that it lies beneath it.
    m_background = add<ImageView>(Image::named("gfx_spinnerBackground.png"));
    m_background->setCenter(boundsCenter(this));
    const std::vector<Image> frames = spinnerFrames();
    m_spinnerGraphic = add<ImageView>(frames.front());
    m_spinnerGraphic->setAnimationDuration(kTurnDuration);
    m_spinnerGraphic->setAnimationImages(frames);

    // Both subscriptions are bound to the view's lifetime, since their callbacks use this.
    kApplicationWillResignActiveNotification.signal()
        | subscribe(lifetime(), [this] { layer()->removeAllAnimations(); });
    kApplicationDidBecomeActiveNotification.signal() | subscribe(lifetime(), [this] { startAnimating(); });
    // Applies the default to the plate, which would otherwise stay visible.
    setStyle(TQActivityIndicatorStyle::Plain);
    startAnimating();
}

void TQActivityIndicatorView::setStyle(TQActivityIndicatorStyle style)
{
    m_style = style;
    m_background->setHidden(style == TQActivityIndicatorStyle::Plain);
}

void TQActivityIndicatorView::startAnimating() { m_spinnerGraphic->startAnimating(); }

void TQActivityIndicatorView::stopAnimatingAndHide()
{
    // Hidden first, so that the still picture does not show once the animation stops.
    m_spinnerGraphic->setHidden(true);
    m_spinnerGraphic->stopAnimating();
}

} // namespace lumora
