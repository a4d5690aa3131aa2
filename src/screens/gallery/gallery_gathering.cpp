// The motion between the stack and the grid. Every new openness runs one step, which moves each picture in view and
// gives it its look: the top picture flat in front, the next turned and showing around it, the rest darker behind.
#include "kits/animation/animation_proxy.h"
#include "kits/animation/math_utilities.h"
#include "kits/animation/value_bouncer.h"
#include "platform/base/device.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/gallery/gallery_view_controller.h"
#include "screens/gallery/motion.h"

namespace lumora {

using namespace gallery_motion;
using namespace TQMathUtilities;
using namespace TQRemappingFunctions;

namespace {

using Mode = TQGalleryDisplayMode;

constexpr float kFarthestFromMiddle = 1000;
constexpr float kWorstLikeness = 100;
constexpr float kStackFitMargin = 10;
constexpr float kCoverShadowOpacity = 0.5f;
constexpr float kTintStep = 0.05f;
constexpr float kOffsetDriftWhilePushed = 0.01f;
constexpr float kDepthGap = 1;

float underCoverMargin() { return isTablet() ? 20 : 10; }

Size sizeOf(const GalleryPicturePtr& picture) { return picture ? picture->originalImageFrame.size() : Size{}; }

Size turned(Size size, float angle) { return boundingBoxForRectangle(Rect::ofSize(size), angle).size(); }

Size grown(Size size, float by) { return {size.width + by, size.height + by}; }

void append(TQGalleryImageViewController& picture, const Transform3D& step)
{
    picture.view()->setTransform(picture.view()->transform() * step);
}

void scale(TQGalleryImageViewController& picture, float factor)
{
    append(picture, Transform3D::scale(factor, factor, factor));
    picture.setCurrentScale(factor);
}

// The picture with the lowest score below the limit; the earlier of two equals.
GalleryPicturePtr lowestScoring(const GalleryPictures& pictures, float limit, const auto& scoreOf)
{
    GalleryPicturePtr best;
    for (const GalleryPicturePtr& picture : pictures) {
        if (const float score = scoreOf(*picture); score < limit) {
            limit = score;
            best = picture;
        }
    }
    return best;
}

} // namespace

void TQGalleryViewController::setUpValueBouncer()
{
    m_valueBouncer = make<TQValueBouncer>(
        guarded(this, [this](float openness) { gA_mainGatheringAnimation(openness, bouncerDirection()); }));
    m_valueBouncer->didDecelerateBlock = guarded(this, [this](float openness) {
        setDisplayMode(openness == 1 ? Mode::GalleryOpen : Mode::GalleryClosed);
        // The pictures are told to stop when the motion begins, which for a brief pinch is after its release.
        stopRotationAnimationForImages(false);
        settle3DRotationForImages(bouncerDirection());
    });
    m_valueBouncer->forceOvershootInPercent(0.06f, 0.04f);
    m_valueBouncer->overflowDecay = 0.7f;
    m_valueBouncer->decay = 0.8f;
    m_valueBouncer->counterDecay = 0.7f;
}

GatheringDirection TQGalleryViewController::bouncerDirection() const
{
    return m_valueBouncer->goal == m_valueBouncer->maximum ? GatheringDirection::Opening : GatheringDirection::Closing;
}

void TQGalleryViewController::setFrameForPictureStack(const Rect& frame)
{
    // The frame is in the host's coordinates, so the gallery has to be there before it takes it.
    putGalleryBackIntoParentView();
    m_valueBouncer->overrideCurrentValue(0);
    m_stackFrame = frame;
    m_blackground->setFrame(frame);
    if (m_underCoverImage)
        m_underCoverImage->currentAngle = kUnderCoverAngle;
    // There is only this one step, so the pictures have to jump the whole way also when they were stacked before.
    for (const GalleryPicturePtr& picture : m_images)
        picture->inClosedMode = false;
    gA_mainGatheringAnimation(0, GatheringDirection::Closing);
}

void TQGalleryViewController::startPinch(PinchGestureRecognizer& recognizer)
{
    m_isPinchIgnored = scrollingOverflows();
    if (m_isPinchIgnored)
        return;

    m_pinchReceiver = m_displayMode == Mode::GalleryOpen ? nullptr : determineActiveImage();
    if (m_pinchReceiver)
        return m_pinchReceiver->startPinch(recognizer);

    if (m_displayMode == Mode::GalleryOpen) {
        const bool spreads = recognizer.velocity() > 0;
        if (spreads && forwardPinchToImageWithRecognizer(recognizer))
            return;
        // Spreading fingers may yet turn and close the gallery, whose top picture then has to be among the gathered.
        if (!spreads || !isInView(m_coverImage.get()))
            setupGatheringAnimationWithPinchRecognizer(&recognizer);
    }
    m_stopsTapAnimation = true;
    m_pinchDrive.start(*m_valueBouncer, recognizer.scale());
}

void TQGalleryViewController::pinch(PinchGestureRecognizer& recognizer)
{
    if (m_isPinchIgnored)
        return;
    if (m_pinchReceiver)
        m_pinchReceiver->pinch(recognizer);
    else
        m_pinchDrive.push(*m_valueBouncer, recognizer.scale());
}

void TQGalleryViewController::endPinch(PinchGestureRecognizer& recognizer)
{
    if (m_isPinchIgnored)
        return;
    if (m_pinchReceiver)
        return m_pinchReceiver->endPinch(recognizer);
    stopRotationAnimationForImages(false);
    m_valueBouncer->end();
}

bool TQGalleryViewController::forwardPinchToImageWithRecognizer(PinchGestureRecognizer& recognizer)
{
    m_pinchReceiver = pictureUnder(recognizer);
    if (m_pinchReceiver)
        m_pinchReceiver->startPinch(recognizer);
    return m_pinchReceiver != nullptr;
}

void TQGalleryViewController::tapGalleryStack()
{
    stopRotationAnimationForImages(true);
    for (const GalleryPicturePtr& picture : getImagesInViewAndManageVisibility())
        picture->currentAngle = picture->underCoverImage ? kUnderCoverAngle : picture->gatheringAngle;
    m_stopsTapAnimation = false;
    const View* cover = m_coverImage ? m_coverImage->view().get() : nullptr;
    if (!cover || !cover->pointInside(m_tapOnce->locationInView(cover)))
        return;

    const auto onFrame = [this](float progress, bool& stop) {
        stop = m_stopsTapAnimation;
        if (stop)
            return;
        gA_mainGatheringAnimation(tapCurve(progress), GatheringDirection::Opening);
        m_valueBouncer->overrideCurrentValue(tapCurve(progress) * m_valueBouncer->maximum);
    };
    TQAnimationProxy::animateWithDuration(kTapDuration, 0, guarded(this, onFrame), guarded(this, [this] {
        stopRotationAnimationForImages(false);
        settle3DRotationForImages(GatheringDirection::Opening);
        setDisplayMode(Mode::GalleryOpen);
    }));
}

void TQGalleryViewController::setupGatheringAnimationWithPinchRecognizer(const PinchGestureRecognizer* recognizer)
{
    const GalleryPictures inView = getImagesInViewAndManageVisibility();
    if (inView.empty())
        return;

    m_coverImage = recognizer ? pictureUnder(*recognizer) : nullptr;
    if (!m_coverImage)
        m_coverImage = getImageClosestToMiddle();
    // The first is the previous top picture, if that is still in view.
    if (!m_coverImage)
        m_coverImage = inView.front();
    m_underCoverImage = findImageWithSimilarDimensionsToImage(*m_coverImage, inView);

    for (const GalleryPicturePtr& picture : m_images) {
        picture->coverImage = picture == m_coverImage;
        picture->underCoverImage = picture == m_underCoverImage;
    }
    if (m_underCoverImage)
        m_grid->bringSubviewToFront(m_underCoverImage->view().get());
    m_grid->bringSubviewToFront(m_coverImage->view().get());
    recalculateImagesInView();
}

GalleryPicturePtr TQGalleryViewController::getImageClosestToMiddle()
{
    return lowestScoring(getImagesInViewAndManageVisibility(), kFarthestFromMiddle,
        [middle = visibleRect().center()](Picture& each) { return HXKPointDistance(each.view()->center(), middle); });
}

GalleryPicturePtr TQGalleryViewController::findImageWithSimilarDimensionsToImage(
    const Picture& picture, const GalleryPictures& candidates)
{
    return lowestScoring(candidates, kWorstLikeness, [&](const Picture& other) {
        const Size ratio = divideSize(other.originalImageFrame.size(), picture.originalImageFrame.size());
        return other.imageNumber == picture.imageNumber ? kWorstLikeness : std::abs(2 - (ratio.width + ratio.height));
    });
}

void TQGalleryViewController::gA_mainGatheringAnimation(float openness, GatheringDirection direction)
{
    setDisplayMode(openness == 0 ? Mode::GalleryClosed : Mode::GalleryIsBeingManipulated);
    m_grid->setBackgroundColor(Color::black().withAlpha(HXKClamp(openness, 0, 1)));

    // The closed gallery's view has the stack's corner as its own.
    const Point center = stackCenter() - (openness == 0 ? m_stackFrame.origin() : Point{});
    const float stackScale = gA_calculateScaleToFitInInitFrame();
    unsigned others = 0;
    for (const GalleryPicturePtr& picture : getImagesInViewAndManageVisibility()) {
        View& view = *picture->view();
        view.setHidden(false);
        const float progress = picture->coverImage ? openness : picture->remapLocal(openness);
        const bool didJump = didCorrectCenterForUIStackShufflingForImage(*picture, center, progress, openness);
        picture->calculateRotationWithPosition(view.center(), didJump);
        addStandardPerspectiveToLayer(*view.layer());

        if (picture->coverImage)
            gA_animateCoverImage(*picture, 1 - progress, stackScale);
        else if (picture->underCoverImage)
            gA_animateImageUnderCover(*picture, 1 - progress, stackScale, direction);
        else
            gA_animateImage(*picture, 1 - progress, stackScale, direction, others++);
    }
}

// In the content of the grid, while the gallery is lifted.
Point TQGalleryViewController::stackCenter() const
{
    return m_stackFrame.center() + Point{0, m_grid->contentOffset().y};
}

// The stack's centre jumps as the gallery is lifted or put back. The picture then jumps with it, which keeps it in its
// place on the screen, and the answer is yes.
bool TQGalleryViewController::didCorrectCenterForUIStackShufflingForImage(
    Picture& picture, Point stackCenter, float progress, float openness)
{
    const Point goal = HXKPointInterpolate(picture.originalCenter, stackCenter, 1 - progress);
    const Point goalMovement = goal - std::exchange(picture.currentCenterGoal, goal);
    const bool isClosed = openness == 0;
    const bool jumps = std::exchange(picture.inClosedMode, isClosed) != isClosed;
    if (jumps)
        picture.currentCenter += goalMovement;
    picture.currentCenter = HXKPointInterpolate(picture.currentCenter, goal, picture.centerDecay);
    picture.view()->setCenter(picture.currentCenter);
    return jumps;
}

// At this scale the top picture and the turned one under it fit the stack's frame together.
float TQGalleryViewController::gA_calculateScaleToFitInInitFrame() const
{
    const Size under = turned(grown(sizeOf(m_underCoverImage), kStackFitMargin), kUnderCoverAngle);
    const Size cover = sizeOf(m_coverImage);
    return smallerSizeRatioForSize(
        m_stackFrame.size(), {std::max(under.width, cover.width), std::max(under.height, cover.height)});
}

void TQGalleryViewController::gA_animateCoverImage(Picture& picture, float factor, float stackScale)
{
    scale(picture, lerpFrom(1, stackScale, factor));
    append(picture, Transform3D::translation(0, 0, aggregateZValuesForImage(picture)));
    picture.currentAngle = 0;
    picture.setShadowOpacity(kCoverShadowOpacity * factor);
}

void TQGalleryViewController::gA_animateImageUnderCover(
    Picture& picture, float factor, float stackScale, GatheringDirection direction)
{
    picture.tintBlack(kTintStep * factor);
    driftOffset(picture);
    const float scaleToShowAroundCover
        = biggerSizeRatioForSize(grown(sizeOf(m_coverImage) * stackScale, underCoverMargin()),
            turned(picture.originalImageFrame.size(), kUnderCoverAngle));
    scale(picture, lerpFrom(1, scaleToShowAroundCover, factor));
    turnTowardsStack(picture, kUnderCoverAngle, factor, direction);
    pushBack(picture);
}

void TQGalleryViewController::gA_animateImage(
    Picture& picture, float factor, float stackScale, GatheringDirection direction, unsigned imageCounter)
{
    driftOffset(picture);
    picture.tintBlack(kTintStep * factor * float(imageCounter + 2));
    turnTowardsStack(picture, picture.gatheringAngle, factor, direction);
    const float scaleToHideUnderCover = smallerSizeRatioForSize(
        sizeOf(m_coverImage) * stackScale, turned(picture.originalImageFrame.size(), picture.currentAngle));
    scale(picture, lerpFrom(1, scaleToHideUnderCover, factor));
    pushBack(picture);
}

// The stack slowly fans out while it is held, and tidies itself when it is let go.
void TQGalleryViewController::driftOffset(Picture& picture) const
{
    picture.currentOffset = m_valueBouncer->beingPushed
        ? HXKPointInterpolate(picture.currentOffset, picture.gatheringOffset, kOffsetDriftWhilePushed)
        : picture.currentOffset * picture.offsetAndZAngleDecay;
}

void TQGalleryViewController::turnTowardsStack(
    Picture& picture, float stackAngle, float factor, GatheringDirection direction) const
{
    float& angle = picture.currentAngle;
    if (m_valueBouncer->beingPushed) {
        // Under the fingers the angle only grows.
        angle = stackAngle < 0 ? std::min(angle, stackAngle * factor) : std::max(angle, stackAngle * factor);
    } else {
        const float goal = direction == GatheringDirection::Opening ? 0 : stackAngle;
        angle = lerpFrom(angle, goal, 1 - picture.offsetAndZAngleDecay);
    }
    picture.view()->setTransform(picture.view()->transform().rotated(angle));
}

void TQGalleryViewController::pushBack(Picture& picture) const
{
    const Point offset = picture.currentOffset;
    append(picture, Transform3D::translation(offset.x, offset.y, -aggregateZValuesForImage(picture)));
}

// The depth that the picture takes up as it is tilted now.
float TQGalleryViewController::determineZForImage(const Picture& picture)
{
    const Transform3D transform = picture.imageView()->transform();
    const Size half = picture.originalImageFrame.size() / 2;
    const auto depthOfCorner = [&](float y) {
        return std::abs(
            HXKVector3DSubtract(applyMatrix(transform, {half.width, y, 0}), extractPositionFromTransform(transform)).z);
    };
    return 2 * std::max(depthOfCorner(half.height), depthOfCorner(-half.height));
}

// Each picture lies behind all the depth that those in front of it take up, so that none cuts through another.
float TQGalleryViewController::aggregateZValuesForImage(const Picture& picture) const
{
    if (picture.coverImage)
        return determineZForImage(picture) / 2;
    float depth = (m_underCoverImage ? determineZForImage(*m_underCoverImage) : 0) + kDepthGap;
    if (picture.underCoverImage)
        return depth / 2;
    for (const GalleryPicturePtr& other : m_images) {
        if (other->imageNumber < picture.imageNumber && !other->coverImage && !other->underCoverImage)
            depth += determineZForImage(*other) + kDepthGap;
    }
    return depth + determineZForImage(picture) / 2;
}

void TQGalleryViewController::stopRotationAnimationForImages(bool stop)
{
    for (const GalleryPicturePtr& picture : getImagesInViewAndManageVisibility()) {
        picture->stopRotationAnimation(stop);
        if (stop)
            picture->setRotationVector(picture->originalCenter - stackCenter());
    }
}

void TQGalleryViewController::settle3DRotationForImages(GatheringDirection direction)
{
    moveCoverAndUnderCoverToTopOfArray();
    for (const GalleryPicturePtr& picture : getImagesInViewAndManageVisibility())
        picture->setupEndRotationAnimationWhileOpening(direction);
}

} // namespace lumora
