// The bar of thumbnails that springs up from the bottom of the screen. Only a window of pages around those on show
// have thumbnails, so a long document costs no more than a short one.
#pragma once

#include "screens/pdf/document/page_renderer.h"
#include "screens/pdf/views/track_control.h"

#include <map>

namespace lumora {

class TolvoMainPagebarDelegate {
public:
    virtual ~TolvoMainPagebarDelegate() = default;

    virtual void openPage(int page) = 0;
};

// The state of one page's thumbnail.
struct ImagesFlags {
    bool onPageBar = false;
    bool isRendered = false;

    QString description() const;
};

class TolvoMainPagebar final : public View, public ScrollViewDelegate, public PDFControllerDelegateToPagebar {
public:
    // Where the bar is shown in a screen with these bounds.
    static Rect frameAtBottomOf(const Rect& bounds);

    // It starts hidden, just below `frame`.
    TolvoMainPagebar(const Rect& frame, TolvoDocumentPtr, std::shared_ptr<TolvoPDFController>);

    void setDelegate(std::weak_ptr<TolvoMainPagebarDelegate> delegate) { m_delegate = std::move(delegate); }
    TolvoTrackControl& trackControl() const { return *m_trackControl; }

    void showPagebar();
    void hidePagebar();

    // A bar that has been reset is empty, and stays so until it is started.
    void start();
    void reset();
    void clearImageCache();
    // Up to its owner to call.
    void didReceiveMemoryWarning() { clearImageCache(); }

    enum class Update { IfMoved, Forced };
    void updateFirstAndLastPagesOnScreen2(float offsetX, Update);
    int beginPage() const { return m_beginPage; }
    int endPage() const { return m_endPage; }
    ImagesFlags flagsOf(int page) const;
    bool onScreen(int page) const;
    // Whether every page of the window has its thumbnail.
    bool allPagesOnScreenRendered() const;

    void pagebarImageLoadingComplete(const Image&, int page) override;
    bool isNeedLoad(int page) const override;
    void scrollViewDidScroll(ScrollView&) override;
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    // A page of the window.
    struct Thumbnail {
        // The placeholder, and in time the page's picture.
        std::shared_ptr<ImageView> view;
        bool isRendered = false;
    };

    void addBackground();
    void addTrackControl();
    void addPageNumbers();
    void addSeparatorLine();
    void initSmallPageView(int page);
    void deleteSmallPageView(int page);
    void trackViewTouchUpInside(const GestureRecognizer&);

    const TolvoMainPagebarSizes m_sizes;
    const TolvoDocumentPtr m_document;
    const std::shared_ptr<TolvoPDFController> m_pdfController;
    const int m_pageCount;
    std::weak_ptr<TolvoMainPagebarDelegate> m_delegate;
    std::shared_ptr<TolvoTrackControl> m_trackControl;

    bool m_isStarted = false;
    int m_beginPage = 0;
    int m_endPage = 0;
    std::map<int, Thumbnail> m_thumbnails;
    // How far the strip has moved since the window was last updated.
    float m_offsetCounter = 0;
    float m_previousOffset = 0;
};

} // namespace lumora
