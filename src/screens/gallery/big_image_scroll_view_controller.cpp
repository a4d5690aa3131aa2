/*
 * Turns the pager's scroll offset into a position in pages and keeps the gallery's pictures in
 * step with it. Each scroll step opens pictures on the two pages that the position lies between
 * and moves the captions from one to the other. Pictures opened on the way are remembered, so that
 * resetBigImages() can send them back to the grid. The start and end of a drag switch the
 * gallery's display mode.
 */
#include "screens/gallery/big_image_scroll_view_controller.h"

#include "screens/gallery/gallery_view_controller.h"
#include "screens/gallery/image_subtitles.h"

#include <cmath>

namespace lumora {

namespace {

// A bounce before the first page counts as that page.
unsigned pageNumber(float page) { return page > 0 ? unsigned(page) : 0; }

} // namespace

void TQGalleryBigImageScrollViewController::setup()
{
    ViewController::setup();
    m_scrollView = make<ScrollView>(Rect{0, 0, 100, 100});
    m_scrollView->setDelegate(weak(this));
    m_scrollView->setPagingEnabled(true);
    // This needs the scroll view made above. The gallery turns scrolling on when it enters
    // ShowingBigImage.
    enableScrolling(false);
    setView(m_scrollView);
}

void TQGalleryBigImageScrollViewController::setContentSizeForNumberOfImages(unsigned count)
{
    // The frame comes first because the page width is read from the bounds: 5 pictures in a
    // superview 400 wide need a content width of 2000.
    if (const View* superview = m_scrollView->superview())
        m_scrollView->setFrame(Rect::ofSize(superview->bounds().size()));
    m_scrollView->setContentSize({pageWidth() * float(count), 0});
}

void TQGalleryBigImageScrollViewController::setupScrollViewForBigImageWithNumber(unsigned number)
{
    m_scrollView->setContentOffset({pageWidth() * float(number), 0}, false);
}

float TQGalleryBigImageScrollViewController::pageWidth() const { return m_scrollView->bounds().width; }

float TQGalleryBigImageScrollViewController::position() const
{
    return pageWidth() > 0 ? m_scrollView->contentOffset().x / pageWidth() : 0;
}

unsigned TQGalleryBigImageScrollViewController::getCurrentFullscreenImageIndex() const
{
    // Position 2.3 gives 2 and 2.5 gives 3. There is no upper limit here; pictureOnPage() applies
    // it.
    return pageNumber(std::round(position()));
}

GalleryPicturePtr TQGalleryBigImageScrollViewController::pictureOnPage(unsigned number) const
{
    const auto gallery = galleryViewController.lock();
    if (!gallery || gallery->images().empty())
        return nullptr;
    return gallery->images()[std::min<size_t>(number, gallery->images().size() - 1)];
}

void TQGalleryBigImageScrollViewController::displayImageWithNumber(unsigned number)
{
    if (const GalleryPicturePtr picture = pictureOnPage(number)) {
        picture->displayBigImage();
        remember(picture);
    }
}

void TQGalleryBigImageScrollViewController::remember(const GalleryPicturePtr& picture)
{
    if (std::ranges::find(m_bigImages, picture) == m_bigImages.end())
        m_bigImages.push_back(picture);
}

void TQGalleryBigImageScrollViewController::resetBigImages()
{
    const unsigned current = getCurrentFullscreenImageIndex();
    // The current page's picture leaves the list too, although it stays open. The next drag puts
    // it back in.
    for (const GalleryPicturePtr& picture : std::exchange(m_bigImages, {})) {
        if (picture->imageNumber != current)
            picture->displaySmallImage();
    }
}

void TQGalleryBigImageScrollViewController::determineVisibleImages(TQGalleryViewController& gallery)
{
    // At 2.3, left and nearer are 2 and right is 3, so picture 3 is opened below; at 2.7 it is
    // picture 2. The caller has ruled out an empty gallery, so pictureOnPage() is not null here.
    const unsigned left = pageNumber(std::floor(position()));
    const unsigned right = pageNumber(std::ceil(position()));
    const unsigned nearer = getCurrentFullscreenImageIndex();
    gallery.subtitles()->setCurrentText(pictureOnPage(left)->imageView()->subtitleText);
    gallery.subtitles()->setNextText(pictureOnPage(right)->imageView()->subtitleText);

    if (right != nearer)
        displayImageWithNumber(right);
    if (left != nearer)
        displayImageWithNumber(left);
    // The nearer picture is open already, unless one slow frame has skipped the half page on which it came into view.
    if (m_scrollView->isScrollEnabled() && !pictureOnPage(nearer)->isBeingManipulated())
        displayImageWithNumber(nearer);
}

void TQGalleryBigImageScrollViewController::scrollViewDidScroll(ScrollView&)
{
    const auto gallery = galleryViewController.lock();
    if (!gallery || gallery->images().empty())
        return;
    determineVisibleImages(*gallery);
    // Position 2.3 gives 0.3. Exactly on a page the result is 1, where both captions belong to the
    // same picture.
    gallery->subtitles()->animateBetweenLabels(1 - std::abs(position() - std::ceil(position())));
}

void TQGalleryBigImageScrollViewController::scrollViewWillBeginDragging(ScrollView&)
{
    // However fast the reader leaves this picture, it has to be sent back later.
    if (const GalleryPicturePtr picture = pictureOnPage(getCurrentFullscreenImageIndex()))
        remember(picture);
    if (const auto gallery = galleryViewController.lock())
        gallery->setDisplayMode(TQGalleryDisplayMode::BigImageBeingDragged);
}

void TQGalleryBigImageScrollViewController::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    // Without deceleration the paging ends here. Otherwise the mode would stay
    // BigImageBeingDragged, in which pinching is off.
    if (!willDecelerate)
        scrollViewDidEndDecelerating(scrollView);
}

void TQGalleryBigImageScrollViewController::scrollViewDidEndDecelerating(ScrollView&)
{
    if (const auto gallery = galleryViewController.lock())
        gallery->setDisplayMode(TQGalleryDisplayMode::ShowingBigImage);
}

} // namespace lumora
