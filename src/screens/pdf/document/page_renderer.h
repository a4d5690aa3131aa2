// Turns the pages around the one being read into pictures, in the background and one at a time.
//
// It is used, and calls its delegates, on the main thread. That is also where it picks each next render, at the moment
// when the last is done: the pages on show come first, then zoomed pages, then their neighbours, then thumbnails.
#pragma once

#include "platform/base/object.h"
#include "platform/base/queue.h"
#include "screens/pdf/document/document_record.h"
#include "screens/pdf/document/page_drawing.h"

namespace lumora {

class PDFControllerDelegateToView {
public:
    virtual ~PDFControllerDelegateToView() = default;

    virtual void pageContentLoadingComplete(int page, const Image&, PageSide, PageDetail) = 0;
};

class PDFControllerDelegateToPagebar {
public:
    virtual ~PDFControllerDelegateToPagebar() = default;

    virtual void pagebarImageLoadingComplete(const Image&, int page) = 0;
    // Asked when the thumbnail's turn has come.
    virtual bool isNeedLoad(int page) const = 0;
};

class TolvoPDFController final : public Object {
public:
    explicit TolvoPDFController(const TolvoDocument&);
    ~TolvoPDFController() override;

    // Why the document would not open. Nothing is ever delivered then.
    const std::optional<Error>& openingError() const { return m_openingError; }

    void setViewDelegate(std::weak_ptr<PDFControllerDelegateToView> delegate) { m_viewDelegate = std::move(delegate); }
    void setPagebarDelegate(std::weak_ptr<PDFControllerDelegateToPagebar> to) { m_pagebarDelegate = std::move(to); }

    // In landscape, the left page of the spread.
    void setCurrentPage(int page) { m_currentPage = page; }
    // The next planning drops every page that is waiting, under way or done.
    void setDidRotate(bool didRotate) { m_didRotate = didRotate; }
    // The next render closes the document, with all that it has cached, and opens it again.
    void setResetPdfDoc(bool reset) { m_resetPdfDoc = reset; }
    // Thumbnails are then rendered large.
    void setIsSmall(bool isSmall) { m_isSmall = isSmall; }

    // Forgets the pages that are far from the current one, and renders those of the range that it has not.
    // In landscape the range goes on to the page after `lastPage`.
    void getPagesContentFromPage(int firstPage, int lastPage, PageLayout);
    // Dropped if the page is far from the current one, before or after the render.
    void getZoomedPageContent(int page, PageLayout);
    void addGettingPageBarImageToQueue(int page);
    // Empty without a document, and once stopped.
    Rect getFirstPdfPageRect() const { return m_source ? Rect::ofSize(m_firstPageSize) : Rect(); }

    // Nothing is delivered from here on, and the document is closed. It does not wait for a render under way.
    void stopMashina();

private:
    // In the order of their urgency, but for the pages on show.
    enum class Kind { Zoomed, Page, Thumbnail };
    struct Render {
        Kind kind;
        int page;
        PageLayout layout = PageLayout::Portrait;

        bool operator==(const Render&) const = default;
    };
    struct Source;

    bool isOnShow(const Render&) const;
    bool isNearCurrentPage(int page, PageLayout) const;
    bool isWanted(const Render&) const;
    float resolutionFor(const Render&) const;
    void enqueue(const Render&);
    void startNextRender();
    void deliver(const Render&, const Image&);

    const bool m_isRetina = TolvoConstants::instance().retinaDisplay;
    const Queue m_queue = Queue::serial("no.qel.pdf.render");
    // Null once stopped. What it holds belongs to the queue.
    std::shared_ptr<Source> m_source;
    Size m_firstPageSize;
    std::optional<Error> m_openingError;

    std::weak_ptr<PDFControllerDelegateToView> m_viewDelegate;
    std::weak_ptr<PDFControllerDelegateToPagebar> m_pagebarDelegate;
    int m_currentPage = 1;
    PageLayout m_layout = PageLayout::Portrait;
    bool m_didRotate = false;
    bool m_resetPdfDoc = false;
    bool m_isSmall = false;

    // The pages whose render is waiting, under way or done.
    std::set<int> m_loadedPages;
    std::vector<Render> m_waiting;
    bool m_isBusy = false;
};

} // namespace lumora
