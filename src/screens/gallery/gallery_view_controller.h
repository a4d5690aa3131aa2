// A stack of pictures in a host's view. A tap or a pinch spreads it into a grid that covers the window, where one
// picture can be opened to full screen and paged from; pinching inwards goes back the same way.
//
//     const auto gallery = make<TQGalleryViewController>();
//     gallery->setPictures(pictures, context);
//     view()->addSubview(gallery->view());
//     gallery->layoutGalleryWithFullscreenSize(Device::screenSize());
//     gallery->setFrameForPictureStack({40, 200, 320, 220});
//
// gallery_view_controller.cpp has the grid, the modes and the taps; gallery_lifting.cpp the way to the top of the
// window and back; gallery_gathering.cpp the motion between the stack and the grid.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"
#include "screens/gallery/image_view_controller.h"

namespace lumora {

class TapGestureRecognizer;
class TQGalleryBigImageScrollViewController;
class TQGalleryImageSubtitles;

enum class TQGalleryDisplayMode {
    GalleryClosed = 0,
    GalleryOpen = 1,
    GalleryIsBeingManipulated = 2,
    // For a host to set. Pinching comes back with GalleryOpen or ShowingBigImage.
    PinchingDisabled = 3,
    ImageBeingManipulated = 4,
    ShowingBigImage = 5,
    BigImageBeingDragged = 6,
};

class TQGalleryViewController final : public ViewController,
                                      public TQGestureRecognizerDelegate,
                                      public ScrollViewDelegate {
public:
    ~TQGalleryViewController() override;

    // For the host, in this order.

    // How many cells fill the screen, and the space between and around them.
    unsigned rows = 3;
    unsigned cols = 3;
    Point padding{40, 60};
    // Without this the gallery shows createImageObjects().
    void setPictures(std::vector<ImageProtocolPtr>, QELContext = {});
    // Call it once. The gallery does not follow later changes of size.
    void layoutGalleryWithFullscreenSize(Size);
    // In the coordinates of the view's superview.
    void setFrameForPictureStack(const Rect&);

    // The sample pictures among the resources, whose addresses are relative to the "server" setting. None when the
    // list cannot be read.
    static std::vector<ImageProtocolPtr> createImageObjects();

    const GalleryPictures& images() const { return m_images; }
    // The top picture of the stack and the one under it. Null in a gallery that has too few.
    const GalleryPicturePtr& coverImage() const { return m_coverImage; }
    const GalleryPicturePtr& underCoverImage() const { return m_underCoverImage; }
    // The picture that is open or on its way, or null.
    GalleryPicturePtr determineActiveImage() const;

    TQGalleryDisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(TQGalleryDisplayMode);
    void allowPinching(bool);

    // A caption shows when the reader allows it and the open picture asks for it.
    bool allowSubtitle() const { return m_allowSubtitle; }
    void setAllowSubtitle(bool);
    bool showSubtitle() const { return m_showSubtitle; }
    void setShowSubtitle(bool);

    // For the gallery's own parts.

    const std::shared_ptr<ScrollView>& scrollViewHandler() const { return m_grid; }
    const std::shared_ptr<TQGalleryBigImageScrollViewController>& bigImageScrollViewController() const
    {
        return m_pager;
    }
    const std::shared_ptr<TQGalleryImageSubtitles>& subtitles() const { return m_subtitles; }
    // Owns the openness: 0 in the stack, 1 in the grid, and a little beyond either while it overshoots.
    const std::shared_ptr<TQValueBouncer>& valueBouncer() const { return m_valueBouncer; }

    // The rows whose cells are in view, as last found: the top picture, the one under it, then the others in order.
    const GalleryPictures& imagesInView() const { return m_imagesInView; }
    bool isInView(const TQGalleryImageViewController*) const;
    // Has the next getImagesInViewAndManageVisibility() find them anew, show them, and hide all others.
    void recalculateImagesInView() { m_recalculateImagesInView = true; }
    GalleryPictures getImagesInViewAndManageVisibility();
    // The rows whose first picture is in view where it is now, or is open. It shows and hides nothing.
    GalleryPictures getVisibleImagesInOrder() const;

    void scrollToCenterImage(const TQGalleryImageViewController&);
    // Whether the open grid is pulled past one of its ends.
    bool scrollingOverflows() const;

    // How far in front of the stack's plane the top picture lies, and how far behind it any other.
    float aggregateZValuesForImage(const TQGalleryImageViewController&) const;

    void startPinch(PinchGestureRecognizer&) override;
    void pinch(PinchGestureRecognizer&) override;
    void endPinch(PinchGestureRecognizer&) override;
    void cancelPinch(PinchGestureRecognizer& recognizer) override { endPinch(recognizer); }

private:
    using Picture = TQGalleryImageViewController;

    void setup() override;
    void setUpGestures();
    void startLoading();
    void layoutWithImages(const std::vector<ImageProtocolPtr>&);
    Size calculateImageContainerDimensions() const;

    void displayMode_galleryClosed();
    void displayMode_galleryOpen();
    void displayMode_galleryIsBeingManipulated();
    void displayMode_imageBeingManipulated();
    void displayMode_showingBigImage();
    void loadLowResImages();

    void scrollViewDidScroll(ScrollView&) override;
    Rect visibleRect() const;
    float lastContentOffset() const;
    const Picture& firstInRowOf(const Picture&) const;
    void moveCoverAndUnderCoverToTopOfArray();
    GalleryPicturePtr pictureUnder(const GestureRecognizer&);

    void tapOnce();
    void tapTwice();
    void tapAndZoomInOnImage();

    // Lifting.
    void putGalleryToTopOfUIStack();
    void putGalleryBackIntoParentView();
    View* getTopViewAndDisableScrollingForViewsInbetween(View&);
    Point getOffsetFromView(const View&, const View& topView) const;

    // Gathering. A factor is 0 in the grid and 1 in the stack.
    void setUpValueBouncer();
    GatheringDirection bouncerDirection() const;
    bool forwardPinchToImageWithRecognizer(PinchGestureRecognizer&);
    void tapGalleryStack();
    void setupGatheringAnimationWithPinchRecognizer(const PinchGestureRecognizer*);
    GalleryPicturePtr getImageClosestToMiddle();
    static GalleryPicturePtr findImageWithSimilarDimensionsToImage(const Picture&, const GalleryPictures&);

    void gA_mainGatheringAnimation(float openness, GatheringDirection);
    Point stackCenter() const;
    bool didCorrectCenterForUIStackShufflingForImage(Picture&, Point stackCenter, float progress, float openness);
    float gA_calculateScaleToFitInInitFrame() const;
    void gA_animateCoverImage(Picture&, float factor, float stackScale);
    void gA_animateImageUnderCover(Picture&, float factor, float stackScale, GatheringDirection);
    void gA_animateImage(Picture&, float factor, float stackScale, GatheringDirection, unsigned imageCounter);
    void driftOffset(Picture&) const;
    void turnTowardsStack(Picture&, float stackAngle, float factor, GatheringDirection) const;
    void pushBack(Picture&) const;
    static float determineZForImage(const Picture&);
    void stopRotationAnimationForImages(bool stop);
    void settle3DRotationForImages(GatheringDirection);

    ViewPtr m_blackground;
    std::shared_ptr<ScrollView> m_grid;
    std::shared_ptr<TQGalleryBigImageScrollViewController> m_pager;
    std::shared_ptr<TQGalleryImageSubtitles> m_subtitles;
    std::shared_ptr<TQGestureRecognizer> m_gestureHub;
    std::shared_ptr<TapGestureRecognizer> m_tapOnce;
    std::shared_ptr<TQValueBouncer> m_valueBouncer;

    std::optional<std::vector<ImageProtocolPtr>> m_imageInformation;
    QELContext m_context;
    GalleryPictures m_images;
    GalleryPictures m_imagesInView;
    bool m_recalculateImagesInView = true;
    GalleryPicturePtr m_coverImage;
    GalleryPicturePtr m_underCoverImage;

    TQGalleryDisplayMode m_displayMode = TQGalleryDisplayMode::GalleryClosed;
    Size m_winSize;
    bool m_allowSubtitle = true;
    bool m_showSubtitle = false;

    // In the coordinates of whichever view the gallery lies in.
    Rect m_stackFrame;
    bool m_onTopOfViewStack = false;
    std::weak_ptr<View> m_parentView;
    Point m_parentViewOffset;
    // Only those whose scrolling was on.
    std::vector<std::weak_ptr<ScrollView>> m_viewsWithScrollingDisabled;

    // Null while a pinch drives the gallery itself.
    GalleryPicturePtr m_pinchReceiver;
    PinchDrive m_pinchDrive{0.3f};
    bool m_isPinchIgnored = false;
    bool m_stopsTapAnimation = false;
};

} // namespace lumora
