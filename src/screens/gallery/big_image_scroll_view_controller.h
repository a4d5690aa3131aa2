// Pages through the gallery's pictures at full screen. It has none of its own: a picture moves in as it opens.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"
#include "screens/gallery/image_view_controller.h"

namespace lumora {

class TQGalleryBigImageScrollViewController final : public ViewController, public ScrollViewDelegate {
public:
    std::weak_ptr<TQGalleryViewController> galleryViewController;

    // Also makes the view fill its superview.
    void setContentSizeForNumberOfImages(unsigned count);
    void setupScrollViewForBigImageWithNumber(unsigned number);
    void enableScrolling(bool enabled) { m_scrollView->setScrollEnabled(enabled); }
    unsigned getCurrentFullscreenImageIndex() const;

    // Has that picture, or else the last, jump to full screen on its page.
    void displayImageWithNumber(unsigned number);
    // Sends the pictures that paging has opened back to the grid, all but the current page's.
    void resetBigImages();

private:
    void setup() override;

    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override;

    void determineVisibleImages(TQGalleryViewController&);
    float pageWidth() const;
    // In pages: 2.3 is 30 % of the way from the third picture to the fourth.
    float position() const;
    // Null in an empty gallery.
    GalleryPicturePtr pictureOnPage(unsigned number) const;
    void remember(const GalleryPicturePtr&);

    std::shared_ptr<ScrollView> m_scrollView;
    GalleryPictures m_bigImages;
};

} // namespace lumora
