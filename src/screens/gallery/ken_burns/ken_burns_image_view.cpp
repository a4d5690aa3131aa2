/*
 * Moves an inner image view between frames computed from the animation's points, one timed segment
 * after another. startKenBurns begins the chain, runKenBurns moves to the next point, and
 * finishedAnimatingToAFrame either runs the next segment or ends the run. m_pointIndex advances
 * when a segment begins, so during a move it already names the target. The inner view is created
 * in setup, which has to come before anything that uses it.
 */
#include "screens/gallery/ken_burns/ken_burns_image_view.h"

#include "platform/base/frame_clock.h"
#include "platform/ui/view_animation.h"
#include "screens/gallery/ken_burns/image_view_helper.h"

#include <cmath>

namespace lumora {

TQKenBurnsImageView::TQKenBurnsImageView(const Rect& frame, std::optional<TQImageObject> imageDO)
    : View(frame)
    , m_imageDO(std::move(imageDO))
{
}

void TQKenBurnsImageView::setup()
{
    View::setup();
    setOpaque(true);
    setUpImageView();
    // Applies the object that the constructor could only store, now that there is an inner view to
    // show it.
    setImageDO(m_imageDO);
}

void TQKenBurnsImageView::setUpImageView()
{
    setClipsToBounds(true);
    m_imageView = add<TQImageView>(bounds());
    // A moving picture's frame has its proportions anyway. This keeps one that stays at the bounds from stretching.
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
}

void TQKenBurnsImageView::setImageDO(std::optional<TQImageObject> imageDO)
{
    m_imageDO = std::move(imageDO);
    // A segment under way is not cancelled. When its timer fires, the run goes on through the new
    // picture's points, or ends if that picture cannot move.
    m_pointIndex = 0;
    // The frame comes first, so that only the version that suits it is fetched.
    m_imageView->setFrame(suggestedContentsRectForViewSize(bounds().size()));
    m_imageView->setImageObject(m_imageDO);
}

void TQKenBurnsImageView::setFrame(const Rect& frame)
{
    // The base class goes first, because the update reads the new bounds.
    View::setFrame(frame);
    updateImageFrameAndURL();
}

void TQKenBurnsImageView::updateImageFrameAndURL()
{
    if (!m_imageDO)
        return;
    // During a move this is the frame at the segment's target, not one in between.
    m_imageView->setFrame(frameForPoint(currentAnimationPoint(), m_imageDO->imageAspect(), bounds().size()));
    m_imageView->updateImageURLForCurrentBounds();
}

Rect TQKenBurnsImageView::suggestedContentsRectForViewSize(Size size) const
{
    return frameForPoint(initialPosition(), m_imageDO ? m_imageDO->imageAspect() : Size{}, size);
}

Rect TQKenBurnsImageView::frameForPoint(const TQPointObject& point, Size imageAspect, Size viewPort) const
{
    return canMove() ? TQImageViewHelper::frameForPosition(point, imageAspect, viewPort) : Rect::ofSize(viewPort);
}

bool TQKenBurnsImageView::canMove() const
{
    // A count of 0 also covers a missing picture or animation, so the code below may dereference
    // both.
    if (pointCount() == 0 || m_imageDO->imageUrls.empty())
        return false;
    // A ratio that overflows, vanishes or is not a number would spoil the frame, even where both
    // sides are above 0.
    const auto hasSize = [](const TQImageUrlObject& version) {
        return !version.imageAspect().isEmpty() && std::isnormal(TQImageViewHelper::aspect(version.imageAspect()));
    };
    // One sum tests all three values, since an infinity or NaN in any of them leaves it not
    // finite.
    const auto isUsable
        = [](const TQPointObject& point) { return point.z < 100 && std::isfinite(point.x + point.y + point.z); };
    return std::ranges::all_of(m_imageDO->imageUrls, hasSize)
        && std::ranges::all_of(m_imageDO->animation->points, isUsable);
}

unsigned TQKenBurnsImageView::pointCount() const
{
    return m_imageDO && m_imageDO->animation ? unsigned(m_imageDO->animation->points.size()) : 0;
}

TQPointObject TQKenBurnsImageView::pointAt(unsigned index) const
{
    return index < pointCount() ? m_imageDO->animation->points[index] : TQPointObject{};
}

TQPointObject TQKenBurnsImageView::advanceToNextAnimationPoint()
{
    // Three points give 0, 1, 2, 0. A single point stays at 0.
    m_pointIndex = isOnLastPoint() ? 0 : m_pointIndex + 1;
    return currentAnimationPoint();
}

Rect TQKenBurnsImageView::advanceToAndReturnNextFrameForAnimation()
{
    // Uses the proportions of the version chosen last, which may differ from those of the last one
    // in the list.
    const auto& version = m_imageView->currentImageURLObject();
    return frameForPoint(advanceToNextAnimationPoint(), version ? version->imageAspect() : Size{}, bounds().size());
}

void TQKenBurnsImageView::startKenBurns(Task completion, bool repeats)
{
    m_wantsToStop = false;
    // The order matters: a picture that cannot move must not set m_isRunning, as no segment would
    // ever clear it. A completion passed during a run is dropped.
    if (canMove() && !std::exchange(m_isRunning, true))
        runKenBurns(std::move(completion), repeats);
}

// A timer ends the segment. The animation's own end comes at once when there is nothing to move, and a loop through
// one point, or with no duration, would then never let the main queue rest.
void TQKenBurnsImageView::runKenBurns(Task completion, bool repeats)
{
    const double wanted = m_imageDO->animation->duration;
    const double duration = std::isfinite(wanted) ? std::max(wanted, kFrameDuration) : kFrameDuration;
    const Rect target = advanceToAndReturnNextFrameForAnimation();
    m_segment.start(duration, [=, this] { finishedAnimatingToAFrame(completion, repeats); });
    animate({.duration = duration, .curve = TimingCurve::linear()}, [&] { m_imageView->setFrame(target); });
    // Choosing for the target's size lets a zoom fetch the larger version while the picture is
    // still moving.
    m_imageView->updateImageURLForBounds(target);
}

void TQKenBurnsImageView::finishedAnimatingToAFrame(Task completion, bool repeats)
{
    // Without repeats, three points starting from the first make two segments, and the run ends on
    // index 2.
    if (!m_wantsToStop && canMove() && (repeats || !isOnLastPoint()))
        return runKenBurns(std::move(completion), repeats);
    // Both flags are cleared before the completion runs, so that it can call startKenBurns again.
    m_wantsToStop = m_isRunning = false;
    if (completion)
        completion();
}

} // namespace lumora
