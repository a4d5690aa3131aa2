/*
 * Shows a document through a sliding window of slots in a horizontally paging scroll view.
 * setUpPaging() must come first, as showDocument() measures the scroll view without a null check.
 * From then on the scroll offset drives the rest: scrollViewDidScroll() works out the page, and
 * showDocumentPage() records it, drops and makes slots, and asks the renderer for pictures, which
 * come back through pageContentLoadingComplete(). A rotation only sets a flag, and the next
 * showDocumentPage() rebuilds the slots for the new size.
 */
#include "screens/pdf/paging.h"

#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"
#include "platform/ui/rotation.h"
#include "platform/ui/view_animation.h"
#include "screens/pdf/views/failure_view.h"

#include <cmath>

namespace lumora {

namespace {

constexpr double kPageTurnSeconds = 0.5;

PageLayout layoutFor(InterfaceOrientation orientation)
{
    return isLandscape(orientation) ? PageLayout::Landscape : PageLayout::Portrait;
}

// The left page of a spread is even, so 5 and 4 both give 4. Page 1 would give 0, which is raised
// to the cover's key, 1.
int spreadKey(int page) { return std::max(1, page - page % 2); }

} // namespace

PDFPaging::PDFPaging(ViewController& screen, TolvoDocumentPtr document)
    : m_screen(screen)
    , m_document(std::move(document))
    , m_layout(layoutFor(interfaceOrientation()))
{
    // The rest of the class uses the record without a null check.
    LUMORA_ASSERT_PARAMETER(m_document);
    m_document->updateProperties();
}

// The page bar holds the renderer too, and may stay in a transition for a while.
PDFPaging::~PDFPaging()
{
    if (m_pdfController)
        m_pdfController->stopMashina();
}

// Shares the screen's ownership but points at this part of it, so delegates expire together with
// the screen.
std::weak_ptr<PDFPaging> PDFPaging::weakPaging() { return std::shared_ptr<PDFPaging>(strong(&m_screen), this); }

void PDFPaging::observeApplication()
{
    Lifetime& lifetime = m_screen.lifetime();
    merge(kApplicationWillResignActiveNotification.signal(), kApplicationWillTerminateNotification.signal())
        | subscribe(lifetime, [this] { m_document->saveTolvoDocument(); });
    kMemoryWarningNotification.signal() | subscribe(lifetime, [this] {
        if (m_pdfController)
            m_pdfController->setResetPdfDoc(true);
    });
    kInterfaceWillRotateNotification.signal()
        | subscribe(lifetime, [this](InterfaceOrientation orientation) { willRotateTo(orientation); });
    // A screen that is not in a window has its old size yet, and catches up as it appears.
    kInterfaceDidRotateNotification.signal() | subscribe(lifetime, [this] {
        if (m_scrollView && m_scrollView->window())
            showDocumentPage(m_document->currentPage(), Scroll::ToPage);
    });
}

void PDFPaging::setUpPaging(const std::shared_ptr<TolvoPDFController>& thumbnailRenderer)
{
    View& view = *m_screen.view();
    TolvoPDFModel::instance().numberOfPages = m_document->pageCount().value_or(0);
    m_pdfController = make<TolvoPDFController>(*m_document);
    m_pdfController->setViewDelegate(weakPaging());

    m_scrollView = make<ScrollView>(view.bounds());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setAutoresizing(Flexible::Size);
    m_scrollView->setAutoresizesSubviews(false);
    m_scrollView->setDelegate(weakPaging());
    view.insertSubview(m_scrollView, 0);

    m_mainPagebar = make<TolvoMainPagebar>(TolvoMainPagebar::frameAtBottomOf(view.bounds()), m_document,
        thumbnailRenderer ? thumbnailRenderer : m_pdfController);
    m_mainPagebar->setDelegate(weakPaging());
    view.insertSubview(m_mainPagebar, 1);

    // Asked only now, because showFailure() hides the scroll view and so needs it made.
    if (const auto& error = m_pdfController->openingError())
        showFailure(editionErrorFor(*error));
}

void PDFPaging::showFailure(const Error& error)
{
    m_scrollView->setHidden(true);
    const auto failure = m_screen.view()->add<PDFFailureView>(m_screen.view()->bounds(), error);
    failure->goBackSignal() | subscribe(m_screen.lifetime(), [this] { close(); });
}

void PDFPaging::willRotateTo(InterfaceOrientation orientation)
{
    // The layout changes at once, but the slots and the offset are still the old ones. Until
    // showDocumentPage() has rebuilt them, the flag makes scrollViewDidScroll() ignore the offset.
    m_layout = layoutFor(orientation);
    m_didRotate = true;
    if (m_pdfController)
        m_pdfController->setDidRotate(true);
}

void PDFPaging::showDocument()
{
    // Read before the content is resized, since a scroll callback on the way would change the
    // record's current page.
    const int startPage = m_document->currentPage();
    // The count sits in a shared instance that content views read, so it is set again for this
    // document before slots are made.
    TolvoPDFModel::instance().numberOfPages = m_document->pageCount().value_or(0);
    updateScrollViewContentSize();
    showDocumentPage(startPage, Scroll::ToPage);
    m_document->setLastOpen(Clock::currentDate());
}

void PDFPaging::updateScrollViewContentSize()
{
    // The last page's offset plus one slot. Ten pages in landscape, 1024 wide, give 5 * 1024 +
    // 1024 = 6144, which is the cover and five spreads.
    const int lastPage = m_document->pageCount().value_or(1);
    m_scrollView->setContentSize({offsetOfPage(lastPage) + boundsWidth(m_scrollView), boundsHeight(m_scrollView)});
}

float PDFPaging::offsetOfPage(int page) const
{
    // The integer division puts both pages of a spread at one offset: 4 and 5 give two widths, and
    // the cover, as 0 or 1, gives none.
    return boundsWidth(m_scrollView) * float(m_layout == PageLayout::Landscape ? page / 2 : page - 1);
}

void PDFPaging::showDocumentPage(int page, Scroll scroll)
{
    if (!m_scrollView || page < 1 || page > m_document->pageCount().value_or(0))
        return;
    const bool isSpread = m_layout == PageLayout::Landscape;
    const int pagesInSlot = isSpread ? 2 : 1;
    page = isSpread ? spreadKey(page) : page;
    // The range reaches one slot to each side: page 5 gives 4 to 6 in portrait, and 2 to 6 in
    // steps of two in landscape. For the cover, first is 0 in landscape, its empty left page, and
    // 1 in portrait.
    const int first = page == 1 ? 1 - isSpread : page - pagesInSlot;
    const int last = page == 1 ? 2 : page + pagesInSlot;
    // Set before the offset moves, so that the scroll callback measures its distance from the new
    // page. In landscape this is the left page, so opening 5 records 4.
    m_document->setCurrentPage(page);
    m_pdfController->setCurrentPage(page);

    // A page turn animates the offset, and so calls this from inside its animation.
    withoutAnimation([&] {
        if (m_didRotate) {
            dropSlots([](int) { return true; });
            updateScrollViewContentSize();
            m_didRotate = false;
        }
        // The cover's key is 1 and not 0, so distances from it are odd. The extra one in landscape
        // keeps spread 4 while the cover shows, as 4 - 1 = 3.
        dropSlots([&](int key) { return page - key > pagesInSlot || key - page > pagesInSlot + isSpread; });
        for (int each = first; each <= last; each += pagesInSlot)
            makeSlot(each);
    });
    // Asked for after the slots are made, because a picture that finds no slot is dropped.
    m_pdfController->getPagesContentFromPage(first, last, m_layout);
    if (scroll == Scroll::ToPage)
        m_scrollView->setContentOffset({offsetOfPage(page), 0}, false);
}

void PDFPaging::dropSlots(const std::function<bool(int key)>& isToGo)
{
    // The test runs twice for a slot and must answer the same both times. Erasing the entry alone
    // would leave the view in the scroll view.
    std::erase_if(m_contentViews, [&](const auto& slot) {
        if (isToGo(slot.first))
            slot.second->removeFromSuperview();
        return isToGo(slot.first);
    });
}

void PDFPaging::makeSlot(int page)
{
    // The landscape cover comes as page 0 and is kept under 1, while its view is still made with
    // 0. A slot that exists stays as it is, with its pictures and its zoom.
    auto& slot = m_contentViews[std::max(1, page)];
    if (slot)
        return;
    const Rect frame = Rect::at({offsetOfPage(page), 0}, boundsSize(m_scrollView));
    slot = m_scrollView->add<TolvoContentView>(frame, page, m_layout);
    slot->setDelegate(weakPaging());
    didMakeContentView(*slot);
}

void PDFPaging::scrollViewDidScroll(ScrollView& scrollView)
{
    const bool isSpread = m_layout == PageLayout::Landscape;
    const float pageWidth = boundsWidth(&scrollView) / (isSpread ? 2 : 1);
    if (m_didRotate || pageWidth <= 0)
        return;
    // In portrait, 768 wide, offset 1920 gives floor(2.5 - 0.5) + 2 = 4, so a page takes over
    // halfway. In landscape the unit is half a width: at 1024, offset 2816 gives floor(5.5 - 0.5)
    // + 1 = 6, so spread 6 takes over from 4 at three quarters of the way.
    const int page = int(std::floor(scrollView.contentOffset().x / pageWidth - 0.5f)) + (isSpread ? 1 : 2);
    const int distance = std::abs(page - m_document->currentPage());
    // The first two spreads are only one page apart.
    if (isSpread ? page == 2 || distance >= 2 : distance >= 1)
        showDocumentPage(std::max(1, page), Scroll::Fast);
}

void PDFPaging::pageContentLoadingComplete(int page, const Image& image, PageSide side, PageDetail detail)
{
    // A right page is looked up by its spread, so 5 finds slot 4. The slot may have been dropped
    // while the picture was being drawn.
    const auto slot = m_contentViews.find(side == PageSide::Right ? spreadKey(page) : page);
    if (slot != m_contentViews.end())
        slot->second->pageContentLoadingComplete(image, side, detail);
}

void PDFPaging::getZoomedPages(int page, PageLayout layout)
{
    m_pdfController->getZoomedPageContent(page, layout);
    if (layout == PageLayout::Landscape && page != 1)
        m_pdfController->getZoomedPageContent(page + 1, layout);
}

void PDFPaging::turnPage(int direction)
{
    hideBars();
    // From the nearest slot, so that a tap while the pages still glide does not leave them askew.
    const float width = boundsWidth(m_scrollView);
    // At width 768 and offset 1700, the nearest slot is 2, so a forward turn goes to 3 * 768 =
    // 2304. Before the first slot the target is negative, and after the last it equals the content
    // width, so neither moves.
    const float target = (std::round(contentOffsetX(m_scrollView) / width) + float(direction)) * width;
    if (target >= 0 && target < contentSizeWidth(m_scrollView))
        animate(kPageTurnSeconds, [&] { m_scrollView->setContentOffset({target, 0}, false); });
}

void PDFPaging::setBarsHidden(bool hidden)
{
    // Without a page bar the flag stays untouched. Otherwise the exchange stores the new state,
    // and a call that changes nothing ends here, as when hideBars() runs on every deceleration.
    if (!m_mainPagebar || std::exchange(m_barsAreHidden, hidden) == hidden)
        return;
    moveBars(hidden);
    hidden ? m_mainPagebar->hidePagebar() : m_mainPagebar->showPagebar();
}

bool PDFPaging::gestureShouldReceiveTouch(GestureRecognizer&, const Touch& touch)
{
    return dynamic_cast<ScrollView*>(touch.view.lock().get()) != nullptr;
}

} // namespace lumora
