// One slot of the paged scroller: a page, or a spread, that can be zoomed. Until its picture comes, a page shows its
// number. It knows nothing of the PDF.
#pragma once

#include "platform/graphics/font.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "screens/pdf/document/page_drawing.h"

namespace lumora {

class ImageView;

class TolvoContentViewDelegate {
public:
    virtual ~TolvoContentViewDelegate() = default;

    // Once for each view, as it is first zoomed, with the page that it was made with.
    virtual void getZoomedPages(int /* page */, PageLayout) {}
};

class TolvoContentView final : public View, public ScrollViewDelegate {
public:
    static constexpr float kMinimumZoom = 1;
    static constexpr float kMaximumZoom = 3;

    // A spread is made with its left page, so the cover's with 0. The tag is the page, and 1 for the cover.
    TolvoContentView(const Rect& frame, int page, PageLayout);

    void setDelegate(std::weak_ptr<TolvoContentViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const Font& pageNumberFont() const { return m_pageNumberFont; }
    void setPageNumberFont(const Font& font) { m_pageNumberFont = font; }

    ScrollView& zoomingScrollView() const { return *m_scrollView; }
    // Null until it has come.
    Image pageImage(PageSide) const;

    // The first picture fades in. Nothing replaces a zoomed one.
    void pageContentLoadingComplete(const Image&, PageSide, PageDetail);
    void updateMinimumMaximumZoom();
    // A new loading indicator.
    static ViewPtr statusView();

    View* viewForZooming(ScrollView&) override { return m_containerView.get(); }
    void scrollViewWillBeginZooming(ScrollView&) override;

protected:
    void setup() override;

private:
    struct Side {
        std::shared_ptr<ImageView> imageView;
        ViewPtr number;
        ViewPtr status;
        bool isZoomed = false;
    };

    void addPlaceholder(Side&, int page, const Rect& area);

    const int m_pageNumber;
    const PageLayout m_layout;
    Font m_pageNumberFont;
    std::weak_ptr<TolvoContentViewDelegate> m_delegate;
    std::shared_ptr<ScrollView> m_scrollView;
    ViewPtr m_containerView;
    Side m_left;
    Side m_right;
    bool m_hasZoomed = false;
};

} // namespace lumora
