// Moves one picture of the gallery.
//
// One number, which a value bouncer owns, opens it: at 0 the picture lies in the gallery, at 1 it fills the screen.
// image_view_controller.cpp has that motion. While the gallery gathers its pictures, it moves them itself, and
// image_gathering_motion.cpp gives each its own character in that and brings it to rest afterwards.
#pragma once

#include "platform/ui/view_controller.h"
#include "screens/gallery/gesture_hub.h"
#include "screens/gallery/image_view.h"
#include "screens/gallery/pinch_drive.h"

namespace lumora {

class TQGalleryViewController;
class TQValueBouncer;

// Where a gathering is heading: for the stack, or for the grid.
enum class GatheringDirection : bool { Closing, Opening };

class TQGalleryImageViewController final : public ViewController, public TQGestureRecognizerDelegate {
public:
    std::weak_ptr<TQGalleryViewController> galleryViewController;
    // Its index in the gallery, and its page in the pager.
    unsigned imageNumber = 0;
    // Its cell in the grid, that cell's centre, and the picture's size in it.
    Rect originalFrame;
    Point originalCenter;
    Rect originalImageFrame;

    const std::shared_ptr<TQGalleryImageView>& imageView() const { return m_imageView; }

    // The view must lie in the grid by now.
    void setUpWithQELImage(const QELImageProtocol&, Size containerDimensions);
    // Fits the picture into a cell of that size at the origin of `originalFrame`.
    void constrainImageToDimensions(Size);

    // Opening and closing.

    bool isBeingManipulated() const { return openingValue() != 0; }
    bool isFullscreen() const { return openingValue() >= 1; }
    float openingValue() const;

    void startPinch(PinchGestureRecognizer&) override;
    void pinch(PinchGestureRecognizer&) override;
    void endPinch(PinchGestureRecognizer&) override;
    void tapOnce() { autoAnimateImageUp(true); }
    void tapTwice() { autoAnimateImageUp(false); }

    // Jumps for the pager. The small picture is left transparent, like the rest of the grid behind an open picture.
    void displayBigImage();
    void displaySmallImage();

    float currentScale() const { return m_currentScale; }
    void setCurrentScale(float);
    void setShadowOpacity(float opacity) { m_imageView->setDropShadowOpacity(opacity); }
    void tintBlack(float alpha) { m_imageView->tintBlack(alpha); }

    // The seconds until a speed that is multiplied by `decay` on every frame has fallen to the goal. Negative when it
    // is below the goal already.
    static float getTimeForInitialVelocity(float velocity, float goalVelocity, float decay);

    // Gathering.

    // Whether it is the top picture of the stack, or the one right under that.
    bool coverImage = false;
    bool underCoverImage = false;
    // Whether its centre is measured in a gallery that lies in its host, rather than lifted.
    bool inClosedMode = false;

    // Drawn at random: how it lies in the stack, and the share of the way to its goal that it covers in a frame.
    float gatheringAngle = 0;
    Point gatheringOffset;
    float centerDecay = 0;
    // What is left after a frame of the way that its offset and its flat angle have to go.
    float offsetAndZAngleDecay = 0.85f;

    float currentAngle = 0;
    Point currentOffset;
    Point currentCenter;
    Point currentCenterGoal;

    void setupRandomAnimationProperties();
    // Its own progress within the gallery's. It starts later, and arrives together with the gallery.
    float remapLocal(float openness) const;
    // It tilts about the axis that is perpendicular to this direction of travel.
    void setRotationVector(Point direction);
    // Replaces the view's transform with a tilt that follows its speed. With `reset` the movement does not count.
    void calculateRotationWithPosition(Point position, bool reset);
    // Brings tilt, angle, offset and position to rest. Answers with the seconds that takes.
    float setupEndRotationAnimationWhileOpening(GatheringDirection);
    // While this is set, that animation ends at its next frame, and so does the dying out of the zoom tilt.
    void stopRotationAnimation(bool stop) { m_stopAnimation = stop; }

private:
    struct Settling;

    void setup() override;
    void setupValueBouncer();
    void positionImageInMiddleOfLayer();

    void autoAnimateImageUp(bool up);
    void driveAnimations(float value);
    void animateGallery(float value);
    void animateImage(float value, ShortCut);
    float animateImage_determineEndScale() const;
    void animateImage_animatePositionWithFactor(float value);
    void animateImage_animateZoomRotationWithShortCut(ShortCut, float scale);
    void calculateRotationForZoomAnimationWithInputValue(float input, ShortCut);
    void applyZoomTransform();
    void endZoomAnimation();
    Rect galleryBounds() const;
    Point cellCenterInSuperview() const;

    void scrollGalleryToRightPosition();
    void removeFromGalleryView(ShortCut);
    void addToGalleryView(ShortCut);

    float goalAngle(GatheringDirection) const;
    float calculateTimeForCorrectingTilt() const;
    float calculateTimeForCorrectingZAngleWithOpening(GatheringDirection) const;
    float calculateTimeForCorrectingOffset() const;
    float calculateTimeForCorrectingPosition() const;
    void stepSettling(const Settling&, float progress);
    Transform3D movementTilt() const;

    std::shared_ptr<TQGalleryImageView> m_imageView;
    std::shared_ptr<TQValueBouncer> m_bouncer;
    // The grid, and whether the view lies in it rather than in the pager.
    std::weak_ptr<View> m_galleryView;
    bool m_inGallery = true;
    bool m_stopAnimation = false;
    PinchDrive m_pinchDrive{0.2f};
    float m_currentScale = 1;

    // The tilt that follows the speed of zooming.
    Point m_zoomVector;
    float m_currentZoomAngle = 0;
    float m_lastZoomInput = 0;

    // The tilt that follows the speed of gathering.
    Point m_vector;
    float m_current3DAngle = 0;
    float m_rotationalVelocity3D = 0;
    Point m_lastPos;
    float m_remapStart = 0;
};

using GalleryPicturePtr = std::shared_ptr<TQGalleryImageViewController>;
using GalleryPictures = std::vector<GalleryPicturePtr>;

} // namespace lumora
