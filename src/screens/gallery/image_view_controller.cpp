/*
 * Opens and closes one picture by a single value, from its cell at 0 to the full screen at 1. A
 * pinch feeds the bouncer, which reports values back; a tap follows a timed curve and writes its
 * values into the bouncer, so that both agree on where the picture is. Each step sinks and fades
 * the grid, moves the view between grid and pager, and sets its scale, centre, tilt and version.
 * When the motion ends, the remaining tilt dies out in an animation of its own. The image has to
 * be set up before it is fitted to a cell, since the fitting uses its stored size.
 */
#include "screens/gallery/image_view_controller.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/math_utilities.h"
#include "kits/animation/value_bouncer.h"
#include "platform/base/device.h"
#include "screens/gallery/big_image_scroll_view_controller.h"
#include "screens/gallery/gallery_view_controller.h"
#include "screens/gallery/motion.h"

namespace lumora {

using namespace gallery_motion;
using namespace TQMathUtilities;
using namespace TQRemappingFunctions;

namespace {

using Mode = TQGalleryDisplayMode;

constexpr float kBorderWidth = 0;
constexpr float kGalleryDepth = 300;

// Opening values: where the large version takes over, where the other pictures are gone, where the caption comes.
constexpr float kHighResFrom = 0.03f;
constexpr float kOthersGoneAt = 0.8f;
constexpr float kCaptionFrom = 0.95f;

// The share of the tilt that is left after a step; the other 0.2 goes towards the new target.
constexpr float kZoomTiltDecay = 0.8f;
constexpr float kLargestZoomTilt = 20 * kDegree;
constexpr float kRestingTiltSpeed = 0.001f;

void setMode(const std::weak_ptr<TQGalleryViewController>& gallery, Mode mode)
{
    if (const auto alive = gallery.lock())
        alive->setDisplayMode(mode);
}

// Keeps the shape: 2 by 1 in a box of 300 by 300 becomes 300 by 150.
Size fitted(Size size, Size box) { return size * smallerSizeRatioForSize(box, size); }

QString addressForSize(const QELImageProtocol& image, Size size)
{
    // Rounded up to whole pixels, so 100.5 points at a screen scale of 2 ask for 201. Anything
    // that is not above 1, NaN included, asks for 1.
    const float pixels = std::ceil(size.width * Device::screenScale());
    return image.urlTextWithImageWidth(pixels > 1 ? unsigned(pixels) : 1);
}

} // namespace

void TQGalleryImageViewController::setup()
{
    ViewController::setup();
    m_imageView = make<TQGalleryImageView>();
    setView(m_imageView);
    setupValueBouncer();
    setupRandomAnimationProperties();
}

void TQGalleryImageViewController::setupValueBouncer()
{
    m_bouncer = make<TQValueBouncer>(guarded(this, [this](float value) {
        driveAnimations(value);
        // `driveAnimations` takes only exactly 1 as open. A value that overshoots, such as 1.05,
        // would otherwise leave the gallery in the manipulated mode.
        if (value >= 1)
            setMode(galleryViewController, Mode::ShowingBigImage);
    }));
    m_bouncer->didDecelerateBlock = guarded(this, [this](float value) {
        // Coming to rest anywhere else leaves the mode as it is.
        if (value == 1 || value == 0)
            setMode(galleryViewController, value == 1 ? Mode::ShowingBigImage : Mode::GalleryOpen);
        endZoomAnimation();
    });
    m_bouncer->decay = 0.8f;
    m_bouncer->counterDecay = 0.6f;
}

void TQGalleryImageViewController::setUpWithQELImage(const QELImageProtocol& image, Size container)
{
    m_galleryView = weak(m_imageView->superview());
    const float aspect = image.widthHeightAspect();
    // An aspect that is zero, negative, infinite or NaN falls back to the whole container.
    const Size size = std::isfinite(aspect) && aspect > 0 ? fitted({aspect, 1}, container) : container;
    // The large address is for the picture fitted to the gallery's bounds, the small one for its
    // size in the container.
    m_imageView->supplyURLBig(
        addressForSize(image, fitted(size, galleryBounds().size())), addressForSize(image, size), size);
}

void TQGalleryImageViewController::constrainImageToDimensions(Size cell)
{
    const Size picture = m_imageView->imageSize();
    originalImageFrame = Rect::ofSize(picture.isEmpty() ? cell : fitted(picture, cell));
    // The cell keeps its origin and takes the new size, so the centre has to be worked out again
    // after it.
    originalFrame = Rect::at(originalFrame.origin(), cell);
    originalCenter = originalFrame.center();
    positionImageInMiddleOfLayer();
}

void TQGalleryImageViewController::positionImageInMiddleOfLayer()
{
    m_imageView->setFrame(Rect::around(originalFrame.center(), originalImageFrame.size()));
    m_imageView->layer()->setBorderWidth(kBorderWidth);
    m_imageView->layer()->setBorderColor(Color::white());
}

float TQGalleryImageViewController::openingValue() const { return m_bouncer->normalizedCurrentValue(); }

void TQGalleryImageViewController::setCurrentScale(float scale)
{
    m_currentScale = scale;
    m_imageView->scaleHighResLoadingViewWithScale(scale);
}

float TQGalleryImageViewController::getTimeForInitialVelocity(float velocity, float goalVelocity, float decay)
{
    // Solves velocity * decay^n = goal for n frames and turns them into seconds. From 1 to 0.001
    // at a decay of 0.8 takes about 31 frames. The decay has to lie between 0 and 1, because at 1
    // its logarithm is 0.
    return float(-std::log(std::abs(double(velocity)) / goalVelocity) / std::log(double(decay)) / kFramesPerSecond);
}

void TQGalleryImageViewController::startPinch(PinchGestureRecognizer& recognizer)
{
    setMode(galleryViewController, Mode::ImageBeingManipulated);
    // Comes before the pinch takes over the value, as it acts only while that is exactly 1.
    scrollGalleryToRightPosition();
    // Ends a tilt that is still dying out, which would otherwise work against the pinch.
    m_stopAnimation = true;
    m_pinchDrive.start(*m_bouncer, recognizer.scale());
}

void TQGalleryImageViewController::pinch(PinchGestureRecognizer& recognizer)
{
    m_pinchDrive.push(*m_bouncer, recognizer.scale());
}

void TQGalleryImageViewController::endPinch(PinchGestureRecognizer&)
{
    m_bouncer->end();
    // While this was set, the tilt's final animation would have stopped at its first frame.
    m_stopAnimation = false;
}

void TQGalleryImageViewController::autoAnimateImageUp(bool up)
{
    m_stopAnimation = true;
    setMode(galleryViewController, Mode::ImageBeingManipulated);
    scrollGalleryToRightPosition();

    const auto onFrame = [this, up](float progress, bool&) {
        const float value = up ? tapCurve(progress) : 1 - tapCurve(progress);
        driveAnimations(value);
        // Keeps `openingValue` in step with the tap, although the bouncer is not driving it.
        m_bouncer->overrideCurrentValue(value);
        // `driveAnimations` reports the picture as open at exactly 1. This puts the manipulated
        // mode back until the completion handler sets the final one.
        setMode(galleryViewController, Mode::ImageBeingManipulated);
    };
    TQAnimationProxy::animateWithDuration(kTapDuration, 0, guarded(this, onFrame), guarded(this, [this, up] {
        // Has to come before `endZoomAnimation`, whose frames stop while it is set.
        m_stopAnimation = false;
        setMode(galleryViewController, up ? Mode::ShowingBigImage : Mode::GalleryOpen);
        endZoomAnimation();
    }));
}

void TQGalleryImageViewController::driveAnimations(float value)
{
    // At 1 the grid is hidden by `animateImage`, so there is nothing to move or fade in it.
    if (value != 1)
        animateGallery(value);
    setMode(galleryViewController, value == 1 ? Mode::ShowingBigImage : Mode::ImageBeingManipulated);
    animateImage(value, ShortCut::No);
}

// The grid sinks back, and its other pictures fade out one after another.
void TQGalleryImageViewController::animateGallery(float value)
{
    const auto gallery = galleryViewController.lock();
    const ViewPtr grid = m_galleryView.lock();
    if (!gallery || !grid)
        return;

    grid->setTransform(Transform3D::translation(0, 0, -kGalleryDepth * easeWithBezierCurveInOut(value, 0.6f)));
    // Setting the transform has replaced the perspective along with it, so it is added again at
    // each step. At 0 the grid lies flat and needs none.
    if (value != 0)
        addStandardPerspectiveToLayer(*grid->layer());

    // Runs ahead of the opening: at 0.4 the fade is half done, and from 0.8 on it is complete.
    const float fade = HXKClamp(value / kOthersGoneAt, 0, 1);
    const GalleryPictures visible = gallery->getVisibleImagesInOrder();
    int turn = 0;
    for (const GalleryPicturePtr& other : visible) {
        // The turn advances only for the other pictures, so this one leaves no gap in the sequence
        // of fades.
        if (other->imageNumber != imageNumber)
            other->view()->setAlpha(1 - getSplitFactorForNumber(turn++, int(visible.size()) - 1, 0.9f, fade));
    }
}

void TQGalleryImageViewController::animateImage(float value, ShortCut shortCut)
{
    if (const ViewPtr grid = m_galleryView.lock())
        grid->setHidden(value >= 1);
    m_imageView->setHidden(false);
    m_imageView->setAlpha(1);
    // The smallest opening already moves the view into the pager. This comes before the
    // positioning, which depends on where the view lies.
    if (value > 0)
        removeFromGalleryView(shortCut);
    else
        addToGalleryView(shortCut);
    if (const auto gallery = galleryViewController.lock(); gallery && shortCut == ShortCut::No)
        gallery->setShowSubtitle(value >= kCaptionFrom);

    // The scale is set before the tilt, which takes its speed from the change in scale. With an
    // end scale of 4, a value of 0.5 gives 2.5.
    setCurrentScale(lerpFrom(1, animateImage_determineEndScale(), value));
    animateImage_animatePositionWithFactor(value);
    animateImage_animateZoomRotationWithShortCut(shortCut, m_currentScale);
    m_imageView->layer()->setBorderColor(Color::white().withAlpha(HXKClamp(1 - easeWithBezierCurveOut(value), 0, 1)));
    m_imageView->setDisplayMode(
        value > kHighResFrom ? TQGalleryImageDisplayMode::HighRes : TQGalleryImageDisplayMode::LowRes, shortCut);
    applyZoomTransform();
}

Rect TQGalleryImageViewController::galleryBounds() const
{
    return parent() ? parent()->view()->bounds() : Rect::ofSize(Device::screenSize());
}

float TQGalleryImageViewController::animateImage_determineEndScale() const
{
    // A picture of 100 by 50 on a screen of 400 by 800 ends at 4, where its width fills the
    // screen.
    return smallerSizeRatioForSize(galleryBounds().size(), m_imageView->bounds().size());
}

// In the pager, this is measured from the corner of the picture's page.
Point TQGalleryImageViewController::cellCenterInSuperview() const
{
    const auto gallery = galleryViewController.lock();
    if (m_inGallery || !gallery)
        return originalCenter;
    // Takes off how far the grid is scrolled: a centre at 900 with the grid scrolled by 600 lies
    // at 300.
    return originalCenter - Point{0, gallery->scrollViewHandler()->contentOffset().y};
}

void TQGalleryImageViewController::animateImage_animatePositionWithFactor(float value)
{
    const Rect screen = galleryBounds();
    // The clamp keeps the centre on its path when the value overshoots, while the scale may go
    // beyond its end.
    const float eased = easeWithBezierCurveInOut(HXKClamp(value, 0, 1), 0.5f);
    // The pager has its pages side by side, so picture 3 on a screen 400 wide is moved by 1200.
    const Point page{m_inGallery ? 0 : float(imageNumber) * screen.width, 0};
    m_imageView->setCenter(HXKPointInterpolate(cellCenterInSuperview(), screen.center(), eased) + page);
}

void TQGalleryImageViewController::animateImage_animateZoomRotationWithShortCut(ShortCut shortCut, float scale)
{
    m_zoomVector = rotate90DegCounterClockwise(cellCenterInSuperview() - galleryBounds().center());
    // Written this way round to catch NaN too. A positive x means that the axis has a length even
    // when the cell lies right at the centre.
    if (!(m_zoomVector.x > 0))
        m_zoomVector.x = 100;
    calculateRotationForZoomAnimationWithInputValue(scale * 10, shortCut);
}

void TQGalleryImageViewController::calculateRotationForZoomAnimationWithInputValue(float input, ShortCut shortCut)
{
    // The change since the last step stands for the speed. A scale going from 1 to 1.05 changes
    // the input by 0.5, which asks for a tilt of 0.1, and from rest the angle moves to 0.02.
    const float wanted = 0.2f * (input - std::exchange(m_lastZoomInput, input));
    const float target = clampValue(std::isnan(wanted) ? m_currentZoomAngle : wanted, kLargestZoomTilt);
    // A short cut drops the tilt, but the input above is stored all the same, so the jump does not
    // count as speed at the next step.
    m_currentZoomAngle = shortCut == ShortCut::Yes ? 0 : lerpFrom(m_currentZoomAngle, target, 1 - kZoomTiltDecay);
}

// The tilt goes in twice, before and after the scale.
void TQGalleryImageViewController::applyZoomTransform()
{
    const Transform3D tilt = Transform3D::rotation(m_currentZoomAngle, m_zoomVector.x, m_zoomVector.y, 0);
    m_imageView->setTransform(tilt * tilt.scaled(m_currentScale, m_currentScale, m_currentScale));
    addStandardPerspectiveToLayer(*m_imageView->layer());
}

void TQGalleryImageViewController::endZoomAnimation()
{
    // The lower bound equals the goal speed, so a picture with hardly any tilt gets a time of 0
    // instead of a negative one.
    const float speed
        = std::max(std::abs(m_currentZoomAngle) * (1 - kZoomTiltDecay) * kFramesPerSecond, kRestingTiltSpeed);
    const float duration = usableDuration(getTimeForInitialVelocity(speed, kRestingTiltSpeed, kZoomTiltDecay));
    TQAnimationProxy::animateWithDuration(
        duration, 0, guarded(this, [this, start = m_currentZoomAngle](float progress, bool& stop) {
            stop = m_stopAnimation;
            if (stop)
                return;
            // Measured from the angle at the start, so each frame depends on progress alone and
            // not on the frames before it.
            m_currentZoomAngle = start * (1 - settleCurve(progress));
            applyZoomTransform();
        }));
}

void TQGalleryImageViewController::displayBigImage()
{
    animateImage(1, ShortCut::Yes);
    // Brings the stored value in line with the jump, since `animateImage` does not touch the
    // bouncer.
    m_bouncer->overrideCurrentValue(1);
}

void TQGalleryImageViewController::displaySmallImage()
{
    animateImage(0, ShortCut::Yes);
    m_bouncer->overrideCurrentValue(0);
    // Has to come last, because `animateImage` makes the view opaque.
    m_imageView->setAlpha(0);
}

// A picture that the reader has paged to may have its cell out of view, and would have nowhere to shrink to.
void TQGalleryImageViewController::scrollGalleryToRightPosition()
{
    const auto gallery = galleryViewController.lock();
    if (!gallery || m_imageView->displayMode() != TQGalleryImageDisplayMode::HighRes || openingValue() != 1)
        return;
    // The check below needs an up-to-date list of the pictures in view.
    gallery->recalculateImagesInView();
    if (gallery->isInView(this))
        return;
    // Puts the grid back to its flat position for the scrolling, and the call after it sinks the
    // grid again.
    animateGallery(0);
    gallery->scrollToCenterImage(*this);
    animateGallery(1);
    // Scrolling has changed where the cell lies, and with it the tilt's axis, so the open state is
    // worked out anew without motion.
    animateImage(1, ShortCut::Yes);
}

void TQGalleryImageViewController::removeFromGalleryView(ShortCut shortCut)
{
    const auto gallery = galleryViewController.lock();
    // The flag changes only if the gallery is still there, so it stays true to where the view
    // lies. A view already in the pager is left alone.
    if (!gallery || !std::exchange(m_inGallery, false))
        return;
    TQGalleryBigImageScrollViewController& pager = *gallery->bigImageScrollViewController();
    pager.view()->addSubview(m_imageView);
    if (shortCut == ShortCut::No)
        pager.setupScrollViewForBigImageWithNumber(imageNumber);
}

void TQGalleryImageViewController::addToGalleryView(ShortCut shortCut)
{
    const ViewPtr grid = m_galleryView.lock();
    // Without a grid the flag stays as it is, and a view already in the grid is not added twice.
    if (!grid || std::exchange(m_inGallery, true))
        return;
    grid->addSubview(m_imageView);
    if (const auto gallery = galleryViewController.lock(); gallery && shortCut == ShortCut::No)
        gallery->recalculateImagesInView();
}

} // namespace lumora
