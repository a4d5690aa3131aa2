// A picture's own part in a gathering: its random character, its tilt while it travels, and its coming to rest.
#include "kits/animation/animation_proxy.h"
#include "kits/animation/math_utilities.h"
#include "screens/gallery/gallery_view_controller.h"
#include "screens/gallery/image_view_controller.h"
#include "screens/gallery/motion.h"

#include <QRandomGenerator>

namespace lumora {

using namespace gallery_motion;
using namespace TQRemappingFunctions;

namespace {

constexpr float kTiltPerPointMoved = 0.07f;
constexpr float kLargestTilt = 30 * kDegree;
constexpr float kTiltDecay = 0.8f;
// The speeds, a second, that count as rest.
constexpr float kRestingSpeed = 0.001f;
// Finer than the speed above, since it measures radians, where a small number is already a visible
// turn.
constexpr float kRestingTurningSpeed = 0.0001f;

float randomBelow(quint32 limit) { return float(QRandomGenerator::global()->generate() % limit); }

// The time of a motion that leaves `decay` of the remaining way after each frame.
float timeToCover(float distance, float decay, float restingSpeed)
{
    // The first frame covers 1 - decay of the way: 100 points at a decay of 0.8 start with 20
    // points a frame, which is then turned into a speed per second.
    return TQGalleryImageViewController::getTimeForInitialVelocity(
        distance * (1 - decay) * kFramesPerSecond, restingSpeed, decay);
}

// A part with a negative share has no way to go and stays. One without a share is done at once.
float partProgress(float progress, float share) { return settleCurve(HXKClamp(progress / share, 0, 1)); }

} // namespace

// Where the parts start from, and the share of the whole time that each takes.
struct TQGalleryImageViewController::Settling {
    GatheringDirection direction;
    float tilt;
    float angle;
    Point offset;
    float tiltShare;
    float angleShare;
    float offsetShare;
};

void TQGalleryImageViewController::setupRandomAnimationProperties()
{
    // Whole degrees from -15 to 14. The offset is 0 to 49 points each way, centerDecay runs from
    // 0.2 to 0.499 and m_remapStart from 0 to 0.396, so it stays well below the 1 that
    // remapLocal() maps up to.
    gatheringAngle = (randomBelow(30) - 15) * kDegree;
    gatheringOffset = {randomBelow(50), randomBelow(50)};
    centerDecay = randomBelow(300) * 0.001f + 0.2f;
    m_remapStart = randomBelow(100) * 0.004f;
}

float TQGalleryImageViewController::remapLocal(float openness) const
{
    // Holds the picture back until the openness passes its own start, so that pictures set off one
    // after another yet arrive together. With a start of 0.2, an openness of 0.6 gives 0.5.
    return std::max(0.f, HXKRemapToZeroOne(openness, m_remapStart, 1));
}

void TQGalleryImageViewController::setRotationVector(Point direction)
{
    // The axis lies across the movement, so the picture tips along its way.
    m_vector = TQMathUtilities::rotate90DegCounterClockwise(direction);
}

Transform3D TQGalleryImageViewController::movementTilt() const
{
    return Transform3D::rotation(m_current3DAngle, m_vector.x, m_vector.y, 0);
}

void TQGalleryImageViewController::calculateRotationWithPosition(Point position, bool reset)
{
    const float wanted = kTiltPerPointMoved * HXKPointDistance(std::exchange(m_lastPos, position), position);
    // A reset, or a distance that is not a number, aims at the present tilt, which holds it and
    // brings its speed to zero. The position is stored all the same, so the next distance counts
    // from here.
    const float target = clampValue(reset || std::isnan(wanted) ? m_current3DAngle : wanted, kLargestTilt);
    // A fifth of the difference each call: from rest, a move of 5 points wants 0.35 and gives
    // 0.07.
    const float angle = lerpFrom(m_current3DAngle, target, 1 - kTiltDecay);
    m_rotationalVelocity3D = angle - std::exchange(m_current3DAngle, angle);
    // This replaces the whole transform, so any turn, shift or scale has to be applied again
    // afterwards.
    m_imageView->setTransform(movementTilt());
}

float TQGalleryImageViewController::goalAngle(GatheringDirection direction) const
{
    if (direction == GatheringDirection::Opening)
        return 0;
    // The top picture has no case here; callers treat its angle as 0 themselves.
    return underCoverImage ? kUnderCoverAngle : gatheringAngle;
}

float TQGalleryImageViewController::calculateTimeForCorrectingTilt() const
{
    // The time follows from the speed of the tilt, not its size, so a tilt that was being held
    // gets no time.
    if (m_rotationalVelocity3D == 0)
        return 0;
    return getTimeForInitialVelocity(m_rotationalVelocity3D * kFramesPerSecond, kRestingSpeed, kTiltDecay);
}

float TQGalleryImageViewController::calculateTimeForCorrectingZAngleWithOpening(GatheringDirection direction) const
{
    return timeToCover(
        coverImage ? 0 : goalAngle(direction) - currentAngle, offsetAndZAngleDecay, kRestingTurningSpeed);
}

float TQGalleryImageViewController::calculateTimeForCorrectingOffset() const
{
    return timeToCover(currentOffset.length(), offsetAndZAngleDecay, kRestingSpeed);
}

float TQGalleryImageViewController::calculateTimeForCorrectingPosition() const
{
    // Despite its name, centerDecay is the share of the way covered in each frame, so what remains
    // is 1 minus it.
    return timeToCover(HXKPointDistance(currentCenter, currentCenterGoal), 1 - centerDecay, kRestingSpeed);
}

float TQGalleryImageViewController::setupEndRotationAnimationWhileOpening(GatheringDirection direction)
{
    const float tiltTime = calculateTimeForCorrectingTilt();
    const float angleTime = calculateTimeForCorrectingZAngleWithOpening(direction);
    const float offsetTime = calculateTimeForCorrectingOffset();
    const float longest = std::max({tiltTime, angleTime, offsetTime, calculateTimeForCorrectingPosition()});
    // Starting values are copied because each frame overwrites the live ones, and easing from
    // those would compound. If the tilt needs 0.2 seconds and the position 0.8, the tilt's share
    // is 0.25 and it is done after a quarter of the motion.
    const Settling settling{direction, m_current3DAngle, currentAngle, currentOffset, tiltTime / longest,
        angleTime / longest, offsetTime / longest};

    const auto onFrame = [this, settling](float progress, bool& stop) {
        // A quick reader can page to a picture that is still settling in its cell.
        stop = m_stopAnimation || !m_inGallery;
        if (!stop)
            stepSettling(settling, progress);
    };
    const auto onEnd = [this, direction] {
        // goalAngle() reads gatheringAngle in every frame, so new random values must wait for the
        // end or the goal would jump. They serve the next gathering.
        if (!m_stopAnimation && direction == GatheringDirection::Closing)
            setupRandomAnimationProperties();
    };
    const float duration = usableDuration(longest);
    TQAnimationProxy::animateWithDuration(duration, 0, guarded(this, onFrame), guarded(this, onEnd));
    return duration;
}

void TQGalleryImageViewController::stepSettling(const Settling& settling, float progress)
{
    View& picture = *m_imageView;
    const bool isLastFrame = progress >= 1;
    // Unlike the other parts, the position steps on from its live value and does not depend on the
    // progress.
    currentCenter = HXKPointInterpolate(currentCenter, currentCenterGoal, centerDecay);
    picture.setCenter(currentCenter);

    m_current3DAngle = settling.tilt * (1 - partProgress(progress, settling.tiltShare));
    picture.setTransform(movementTilt());
    if (!isLastFrame)
        TQMathUtilities::addStandardPerspectiveToLayer(*picture.layer());

    // The top picture lies straight, and its offset is kept as it is instead of being eased away.
    if (coverImage) {
        currentAngle = 0;
    } else {
        currentAngle
            = lerpFrom(settling.angle, goalAngle(settling.direction), partProgress(progress, settling.angleShare));
        currentOffset = settling.offset * (1 - partProgress(progress, settling.offsetShare));
        picture.setTransform(picture.transform().rotated(currentAngle));
        // It lies wholly under the two top pictures by now.
        if (isLastFrame && settling.direction == GatheringDirection::Closing && !underCoverImage)
            picture.setHidden(true);
    }

    const auto gallery = galleryViewController.lock();
    // The depth comes without a sign for front or back; it is added below, positive for the top
    // picture and negative for the rest. Without a gallery the picture stays in the plane.
    const float depth = gallery ? gallery->aggregateZValuesForImage(*this) : 0;
    picture.setTransform(picture.transform()
        * Transform3D::translation(currentOffset.x, currentOffset.y, coverImage ? depth : -depth)
        * Transform3D::scale(m_currentScale, m_currentScale, m_currentScale));
}

} // namespace lumora
