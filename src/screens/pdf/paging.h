// What the edition screen and the reader controller have in common: a paging scroll view that holds slots for the
// current page and its neighbours only, the renderer that fills them, the page bar, and the upkeep of the record.
//
// A slot is a page in portrait and a spread in landscape. Its key is its page or its left page, and 1 for the cover.
#pragma once

#include "platform/base/orientation.h"
#include "platform/ui/view_controller.h"
#include "screens/pdf/views/content_view.h"
#include "screens/pdf/views/pagebar.h"

namespace lumora {

class PDFPaging : public ScrollViewDelegate,
                  public GestureRecognizerDelegate,
                  public TolvoMainPagebarDelegate,
                  public PDFControllerDelegateToView,
                  public TolvoContentViewDelegate {
public:
    // How wide the strips at both edges are in which a tap turns the page.
    static constexpr float kTapZoneWidth = 66;

    // While the reader scrolls, the slots follow and the offset is left alone.
    enum class Scroll { ToPage, Fast };

    const TolvoDocumentPtr& document() const { return m_document; }
    PageLayout layout() const { return m_layout; }
    bool barsAreHidden() const { return m_barsAreHidden; }
    // These are null, or empty, until the screen has built its views.
    const std::shared_ptr<TolvoPDFController>& pdfController() const { return m_pdfController; }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<TolvoMainPagebar>& mainPagebar() const { return m_mainPagebar; }
    const std::map<int, std::shared_ptr<TolvoContentView>>& contentViews() const { return m_contentViews; }

    // Shows the record's current page.
    void showDocument();
    // Does nothing for a page that the document does not have.
    virtual void showDocumentPage(int page, Scroll);
    void updateScrollViewContentSize();
    void nextPage() { turnPage(1); }
    void prevPage() { turnPage(-1); }
    void hideBars() { setBarsHidden(true); }
    void showBars() { setBarsHidden(false); }
    void toggleBars() { setBarsHidden(!m_barsAreHidden); }

    void openPage(int page) override { showDocumentPage(page, Scroll::ToPage); }
    void pageContentLoadingComplete(int page, const Image&, PageSide, PageDetail) override;
    void getZoomedPages(int page, PageLayout) override;
    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewWillBeginDecelerating(ScrollView&) override { hideBars(); }
    // Only a touch on a page or on the strip of thumbnails counts as a tap.
    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;

protected:
    // `screen` is the object that this is a part of.
    PDFPaging(ViewController& screen, TolvoDocumentPtr);
    ~PDFPaging() override;

    // From the screen's setup(): saves the record when the app goes away, and follows rotations and memory warnings.
    void observeApplication();
    // Makes the renderer, the scroll view and the page bar, at the back of the screen's view. The thumbnails come
    // from the same renderer unless another is given. For a file that will not open, it says so instead of the pages.
    void setUpPaging(const std::shared_ptr<TolvoPDFController>& thumbnailRenderer = nullptr);
    std::weak_ptr<PDFPaging> weakPaging();

    // The screen's own bars; the page bar is seen to.
    virtual void moveBars(bool hidden) = 0;
    virtual void didMakeContentView(TolvoContentView&) {}
    virtual void close() = 0;

private:
    void setBarsHidden(bool);
    void turnPage(int direction);
    void dropSlots(const std::function<bool(int key)>& isToGo);
    void makeSlot(int page);
    float offsetOfPage(int page) const;
    void willRotateTo(InterfaceOrientation);
    void showFailure(const Error&);

    ViewController& m_screen;
    const TolvoDocumentPtr m_document;
    std::shared_ptr<TolvoPDFController> m_pdfController;
    std::shared_ptr<ScrollView> m_scrollView;
    std::shared_ptr<TolvoMainPagebar> m_mainPagebar;
    std::map<int, std::shared_ptr<TolvoContentView>> m_contentViews;
    PageLayout m_layout;
    // The slots are those of the former orientation, and the offset says nothing about the page.
    bool m_didRotate = false;
    bool m_barsAreHidden = true;
};

} // namespace lumora
