/*
 * Builds the gallery's views and gestures, lays the pictures out in a grid and switches between
 * the display modes. After setup(), layoutGalleryWithFullscreenSize() takes the pictures given by
 * setPictures(), or else the bundled list, makes a controller for each and leaves the gallery as a
 * closed stack. From then on taps are handled according to m_displayMode, and setDisplayMode()
 * arranges view order, scrolling and pinching for the mode it enters. The list of pictures in view
 * is kept between calls and worked out again only after recalculateImagesInView() has asked for
 * it.
 */
#include "screens/gallery/gallery_view_controller.h"

#include "core/foundation/bundle_files.h"
#include "platform/base/settings.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/gallery/big_image_scroll_view_controller.h"
#include "screens/gallery/image_subtitles.h"

namespace lumora {

namespace {

using Mode = TQGalleryDisplayMode;

constexpr const char* kSamplePictureList = "test_qelpresizedimages.json";
// The rows leave this much of the screen's height, so that the next row shows that there is more.
constexpr float kShareLeftForNextRow = 0.1f;

ImageProtocolPtr pictureOnServer(const QJsonArray& json)
{
    const QUrl server(Settings::text("server"));
    std::vector<QELPresizedImage> versions = QELPresizedImages(json).images();
    for (QELPresizedImage& version : versions) {
        // A URL that starts with a slash is completed with the configured server. resolved() drops
        // the path of the server's own address, so "/a.jpg" counts from the root of the host.
        if (version.url.startsWith('/'))
            version.url = server.resolved(QUrl(version.url)).toString(QUrl::FullyEncoded);
    }
    return std::make_shared<QELPresizedImages>(std::move(versions));
}

} // namespace

TQGalleryViewController::~TQGalleryViewController()
{
    // A host that lets go of an open gallery gets its window and its scrolling back.
    if (m_onTopOfViewStack) {
        putGalleryBackIntoParentView();
        // Putting the gallery back has added the view to its parent again, if that still exists,
        // so it has to be taken out afterwards.
        m_blackground->removeFromSuperview();
    }
}

void TQGalleryViewController::setup()
{
    ViewController::setup();
    setUpValueBouncer();
    m_blackground = make<View>();
    setView(m_blackground);

    m_grid = m_blackground->add<ScrollView>(Rect{0, 0, 100, 100});
    m_grid->setDelegate(weak(this));
    m_grid->setBackgroundColor(Color::black());

    m_pager = make<TQGalleryBigImageScrollViewController>();
    // The link back is weak, since the gallery owns the pager and the two would otherwise keep
    // each other alive.
    m_pager->galleryViewController = weak(this);
    addChild(m_pager);
    m_blackground->addSubview(m_pager->view());

    // The gallery starts closed without entering that mode, and the empty pager must not cover the stack's buttons.
    m_grid->setScrollEnabled(false);
    m_pager->view()->setHidden(true);

    setUpGestures();
    m_subtitles = m_blackground->add<TQGalleryImageSubtitles>(Rect{0, 0, 100, 100});
}

void TQGalleryViewController::setUpGestures()
{
    const auto prioritized = make<PinchGestureRecognizer>();
    prioritized->setCancelsTouchesInView(false);
    m_gestureHub = make<TQGestureRecognizer>(TQGestureRecognizer::Recognizers{prioritized}, TQGestureType::Pinch);
    m_gestureHub->addRecognizersToView(*m_blackground);
    m_gestureHub->setDelegate(weak(this));

    // The single tap does not wait for the double tap to fail, so that the stack and the grid answer at once.
    m_tapOnce = make<TapGestureRecognizer>();
    m_tapOnce->addAction(lifetime(), [this] { tapOnce(); });
    m_blackground->addGestureRecognizer(m_tapOnce);

    const auto doubleTap = make<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addAction(lifetime(), [this] { tapTwice(); });
    m_blackground->addGestureRecognizer(doubleTap);
}

void TQGalleryViewController::setPictures(std::vector<ImageProtocolPtr> pictures, QELContext context)
{
    // layoutWithImages() dereferences each entry, so nulls have to go before the list is stored.
    std::erase(pictures, nullptr);
    m_imageInformation = std::move(pictures);
    m_context = std::move(context);
}

void TQGalleryViewController::startLoading()
{
    // An empty list from setPictures() still counts as given, and the bundled one is then not
    // read.
    if (!m_imageInformation)
        m_imageInformation = createImageObjects();
}

std::vector<ImageProtocolPtr> TQGalleryViewController::createImageObjects()
{
    // Without a readable file the array is empty, and so is the gallery.
    const QJsonArray list = QELFileHelper::loadJSONFile(kSamplePictureList).value_or(QJsonDocument()).array();
    std::vector<ImageProtocolPtr> pictures;
    for (const QJsonValue versions : list)
        pictures.push_back(pictureOnServer(versions.toArray()));
    return pictures;
}

void TQGalleryViewController::layoutGalleryWithFullscreenSize(Size size)
{
    // The size and the frames come before the layout: visibleRect() uses the one, and the cells
    // are measured from the grid's bounds.
    m_winSize = size;
    m_blackground->setFrame(Rect::ofSize(size));
    m_grid->setFrame(Rect::ofSize(size));
    startLoading();
    layoutWithImages(*m_imageInformation);
    m_subtitles->layoutWithScreenSize(size);

    // Without a recognizer the picture closest to the middle becomes the top one. In an empty
    // gallery both pictures stay null, hence the check below.
    setupGatheringAnimationWithPinchRecognizer(nullptr);
    // Only these two show in the stack. The others are fetched when it is first opened.
    for (const GalleryPicturePtr& picture : {m_coverImage, m_underCoverImage}) {
        if (picture)
            picture->imageView()->setDisplayMode(TQGalleryImageDisplayMode::LowRes);
    }
    // Called for its effect: it hides the pictures out of view and moves the two chosen ones to
    // the front of the list.
    getImagesInViewAndManageVisibility();
    setDisplayMode(Mode::GalleryClosed);
}

Size TQGalleryViewController::calculateImageContainerDimensions() const
{
    const Size screen = m_grid->bounds().size();
    // There is one more gap than there are columns or rows. With padding 10, a screen of 340 by
    // 500 and 3 columns by 4 rows, a cell is (340 - 40) / 3 = 100 wide and (500 - 50 - 50) / 4 =
    // 100 high.
    return {(screen.width - padding.x * float(cols + 1)) / float(cols),
        (screen.height - padding.y * float(rows + 1) - kShareLeftForNextRow * screen.height) / float(rows)};
}

void TQGalleryViewController::layoutWithImages(const std::vector<ImageProtocolPtr>& images)
{
    const Size cell = calculateImageContainerDimensions();
    const Point pitch = Point{cell.width, cell.height} + padding;
    const auto count = unsigned(images.size());
    for (unsigned index = 0; index < count; ++index) {
        const auto picture = make<Picture>();
        m_grid->addSubview(picture->view());
        addChild(picture);
        // The number is also the index in m_images, which firstInRowOf() and the pager's pages
        // rely on.
        picture->imageNumber = unsigned(m_images.size());
        picture->galleryViewController = weak(this);
        picture->imageView()->context = m_context;
        m_images.push_back(picture);

        // With 3 columns, padding 10 and cells of 100 by 100 the pitch is 110, so index 7 falls in
        // column 1 of row 2, at (120, 230).
        const Point corner = padding + Point{float(index % cols) * pitch.x, float(index / cols) * pitch.y};
        picture->setUpWithQELImage(*images[index], cell);
        picture->originalFrame = Rect::at(corner, cell);
        picture->constrainImageToDimensions(cell);
        // The gathering motion eases currentCenter towards a goal and measures how far that goal
        // has moved since the last step, so both have to start at the picture's own place.
        picture->currentCenter = picture->currentCenterGoal = picture->originalCenter;
    }
    m_pager->setContentSizeForNumberOfImages(count);
    // Rounds up, so that a part-filled row counts: 7 pictures in 3 columns make (7 + 2) / 3 = 3
    // rows. The padding added below leaves a gap under the last one.
    const unsigned rowCount = (count + cols - 1) / cols;
    m_grid->setContentSize({m_blackground->frame().width, pitch.y * float(rowCount) + padding.y});
    recalculateImagesInView();
}

void TQGalleryViewController::setDisplayMode(Mode mode)
{
    // The gathering motion asks for its mode on every step; this lets the work of entering a mode
    // run only once.
    if (mode == m_displayMode)
        return;
    switch (mode) {
    case Mode::GalleryClosed:
        displayMode_galleryClosed();
        break;
    case Mode::GalleryOpen:
        displayMode_galleryOpen();
        break;
    case Mode::GalleryIsBeingManipulated:
        displayMode_galleryIsBeingManipulated();
        break;
    case Mode::ImageBeingManipulated:
        displayMode_imageBeingManipulated();
        break;
    case Mode::ShowingBigImage:
        displayMode_showingBigImage();
        break;
    // These two change nothing but pinching. It stays off until GalleryOpen or ShowingBigImage is
    // entered.
    case Mode::PinchingDisabled:
    case Mode::BigImageBeingDragged:
        allowPinching(false);
        break;
    }
    // Set last, so while the functions above run, m_displayMode still names the mode being left.
    m_displayMode = mode;
}

void TQGalleryViewController::displayMode_galleryClosed()
{
    // Putting the gallery back shifts m_stackFrame from the top view's coordinates to the
    // parent's, so the frame may be applied only afterwards. With an offset of (0, 100), a stack
    // at (20, 300) returns to (20, 200).
    putGalleryBackIntoParentView();
    m_blackground->setFrame(m_stackFrame);
    m_grid->setScrollEnabled(false);
    m_pager->view()->setHidden(true);
}

void TQGalleryViewController::displayMode_galleryOpen()
{
    m_grid->setScrollEnabled(true);
    m_pager->view()->setHidden(true);
    // This puts the grid above the pager and the captions as well.
    m_blackground->bringSubviewToFront(m_grid.get());
    m_blackground->setBackgroundColor(Color::black());
    allowPinching(true);
}

void TQGalleryViewController::displayMode_galleryIsBeingManipulated()
{
    loadLowResImages();
    // The view is about to fill the screen, and the host has to show through around the pictures.
    // The grid's own black fades with the openness.
    m_blackground->setBackgroundColor(Color::clear());
    m_grid->setScrollEnabled(false);
    // The lift measures the offset to the top view while this view is still at the stack's frame,
    // so the full-screen frame comes after it. The rotation vectors come last because they use the
    // stack's centre, which the lift moves.
    putGalleryToTopOfUIStack();
    m_blackground->setFrame(Rect::ofSize(m_winSize));
    stopRotationAnimationForImages(true);
}

void TQGalleryViewController::displayMode_imageBeingManipulated()
{
    // This reads the current page from the pager's offset and width, so it comes before the pager
    // is sized again below.
    m_pager->resetBigImages();
    m_pager->enableScrolling(false);
    m_pager->view()->setHidden(false);
    m_pager->setContentSizeForNumberOfImages(unsigned(m_images.size()));
    m_grid->setScrollEnabled(false);
    // The order matters: the pager has to cover the grid, and the captions the pager.
    m_blackground->bringSubviewToFront(m_pager->view().get());
    m_blackground->bringSubviewToFront(m_subtitles.get());
}

void TQGalleryViewController::displayMode_showingBigImage()
{
    // A drag between pages has turned pinching off, and its end comes back through here.
    allowPinching(true);
    m_pager->enableScrolling(true);
}

void TQGalleryViewController::loadLowResImages()
{
    for (const GalleryPicturePtr& picture : m_images)
        picture->imageView()->setDisplayMode(TQGalleryImageDisplayMode::LowRes);
}

void TQGalleryViewController::allowPinching(bool allowed)
{
    for (const GestureRecognizerPtr& recognizer : m_gestureHub->allRecognizers())
        recognizer->setEnabled(allowed);
}

// The part of the grid that the open gallery shows. The view's own frame would not do: it is the stack's when closed.
Rect TQGalleryViewController::visibleRect() const { return Rect::at({0, m_grid->contentOffset().y}, m_winSize); }

// A row is in view, or out of it, with its first picture.
const TQGalleryImageViewController& TQGalleryViewController::firstInRowOf(const Picture& picture) const
{
    // With 3 columns, picture 7 gives 7 - 1 = 6, the first of its row.
    return *m_images[picture.imageNumber - picture.imageNumber % cols];
}

GalleryPictures TQGalleryViewController::getImagesInViewAndManageVisibility()
{
    // The flag is cleared as it is read, so later calls get the stored list and leave the
    // pictures' visibility alone until the next request.
    if (!std::exchange(m_recalculateImagesInView, false))
        return m_imagesInView;

    m_imagesInView.clear();
    for (const GalleryPicturePtr& picture : m_images) {
        // Tests the place in the grid and not the view's present frame, which moves while the
        // gallery gathers.
        const bool inView = visibleRect().intersects(firstInRowOf(*picture).originalFrame);
        picture->view()->setHidden(!inView);
        if (inView) {
            picture->view()->setAlpha(1);
            m_imagesInView.push_back(picture);
        }
    }
    moveCoverAndUnderCoverToTopOfArray();
    return m_imagesInView;
}

void TQGalleryViewController::moveCoverAndUnderCoverToTopOfArray()
{
    // The top picture is moved second and so ends up first, while the others keep their order.
    // With 2 on top and 1 under it, 0 1 2 3 becomes 1 0 2 3 and then 2 1 0 3. A picture that is
    // null or out of view is not found and moves nothing.
    for (const GalleryPicturePtr& picture : {m_underCoverImage, m_coverImage}) {
        if (const auto found = std::ranges::find(m_imagesInView, picture); found != m_imagesInView.end())
            std::rotate(m_imagesInView.begin(), found, std::next(found));
    }
}

bool TQGalleryViewController::isInView(const Picture* picture) const
{
    return std::ranges::any_of(m_imagesInView, [&](const auto& each) { return each.get() == picture; });
}

GalleryPictures TQGalleryViewController::getVisibleImagesInOrder() const
{
    GalleryPictures visible;
    // Going through m_images keeps the order of the numbers, whichever picture is on top. A row
    // whose first picture is being manipulated counts wherever that picture's frame now lies.
    std::ranges::copy_if(m_images, std::back_inserter(visible), [this](const GalleryPicturePtr& picture) {
        const Picture& first = firstInRowOf(*picture);
        return first.isBeingManipulated() || visibleRect().intersects(first.imageView()->frame());
    });
    return visible;
}

GalleryPicturePtr TQGalleryViewController::determineActiveImage() const
{
    const unsigned page = m_pager->getCurrentFullscreenImageIndex();
    const auto found = std::ranges::find_if(m_images, [page](const GalleryPicturePtr& picture) {
        // Paging can leave several pictures open at full screen, and of those only the one on the
        // current page counts. A picture still on its way counts whatever the page.
        return picture->isBeingManipulated() && (!picture->isFullscreen() || picture->imageNumber == page);
    });
    return found == m_images.end() ? nullptr : *found;
}

// Where pictures overlap, the top picture wins.
GalleryPicturePtr TQGalleryViewController::pictureUnder(const GestureRecognizer& recognizer)
{
    for (const GalleryPicturePtr& picture : getImagesInViewAndManageVisibility()) {
        if (picture->view()->pointInside(recognizer.locationInView(picture->view().get())))
            return picture;
    }
    return nullptr;
}

void TQGalleryViewController::scrollViewDidScroll(ScrollView&)
{
    recalculateImagesInView();
    getImagesInViewAndManageVisibility();
}

float TQGalleryViewController::lastContentOffset() const
{
    // Content shorter than the screen gives 0 and not a negative offset, which also keeps the
    // bounds of the clamp in scrollToCenterImage() in order.
    return std::max(0.f, m_grid->contentSize().height - m_winSize.height);
}

void TQGalleryViewController::scrollToCenterImage(const Picture& picture)
{
    // On a screen 500 high, a centre at 900 gives an offset of 650, and one at 100 gives -150,
    // which is held to 0.
    const float y = std::clamp(picture.originalCenter.y - m_winSize.height / 2, 0.f, lastContentOffset());
    m_grid->setContentOffset({m_grid->contentOffset().x, y}, false);
    recalculateImagesInView();
}

bool TQGalleryViewController::scrollingOverflows() const
{
    const float offset = m_grid->contentOffset().y;
    // True while the open grid is pulled beyond its ends, with one point of slack at the lower
    // end. A pinch that starts then is ignored until it is over.
    return m_displayMode == Mode::GalleryOpen && (offset < 0 || offset > lastContentOffset() + 1);
}

void TQGalleryViewController::tapOnce()
{
    // In the other modes a single tap does nothing.
    if (m_displayMode == Mode::GalleryClosed)
        tapGalleryStack();
    else if (m_displayMode == Mode::GalleryOpen)
        tapAndZoomInOnImage();
    else if (m_displayMode == Mode::ShowingBigImage)
        setAllowSubtitle(!m_allowSubtitle);
}

void TQGalleryViewController::tapAndZoomInOnImage()
{
    if (const GalleryPicturePtr picture = pictureUnder(*m_tapOnce))
        picture->tapOnce();
}

void TQGalleryViewController::tapTwice()
{
    if (m_displayMode != Mode::ShowingBigImage)
        return;
    if (const GalleryPicturePtr picture = determineActiveImage())
        picture->tapTwice();
    // The first of the two taps has toggled the captions.
    setAllowSubtitle(!m_allowSubtitle);
}

void TQGalleryViewController::setAllowSubtitle(bool allowed)
{
    if (allowed)
        m_subtitles->callAndAnimate(true, true);
    else
        m_subtitles->dismissAndAnimate(true);
    // This is the reader's choice, switched by tapping. It lasts while setShowSubtitle() hides and
    // shows the captions, and has to be true for them to be shown there.
    m_allowSubtitle = allowed;
}

void TQGalleryViewController::setShowSubtitle(bool shown)
{
    if (shown && m_allowSubtitle) {
        // A picture on its way has not always reported its value yet; it asks again on its next frame.
        if (const GalleryPicturePtr picture = determineActiveImage())
            m_subtitles->setCurrentText(picture->imageView()->subtitleText);
        m_subtitles->callAndAnimate(true, false);
    } else {
        m_subtitles->dismissAndAnimate(true);
    }
    // Keeps what was asked for, even if the reader's choice has kept the captions hidden.
    m_showSubtitle = shown;
}

} // namespace lumora
