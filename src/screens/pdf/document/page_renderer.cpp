/*
 * Planning stays on the main thread while drawing runs on a serial queue. Requests are gathered in
 * m_waiting, and startNextRender drops those that are out of date, takes the most urgent and hands
 * it over with copies of what the queue needs. The picture comes back to the main thread, is
 * delivered if it is still wanted, and the next render starts. m_loadedPages keeps a page from
 * being asked for twice, so setCurrentPage and setDidRotate have to come before
 * getPagesContentFromPage, which reads both.
 */
#include "screens/pdf/document/page_renderer.h"

#include "platform/base/log.h"

namespace lumora {

namespace {

// In dots an inch.
struct Resolutions {
    float portrait;
    float landscape;
    float zoomedPortrait;
    float zoomedLandscape;
    float thumbnail;
};

constexpr Resolutions kRetinaResolutions{180, 150, 300, 240, 20};
constexpr Resolutions kPlainResolutions{90, 75, 180, 150, 14};
constexpr float kLargeThumbnailResolution = 150;

} // namespace

// After the constructor, the document is used on the render queue alone. The tasks share
// ownership, so a render under way keeps its source alive when the controller lets go of it.
struct TolvoPDFController::Source {
    QUrl fileURL;
    QString password;
    PdfDocumentPtr document;

    void reopen()
    {
        // The old document is let go before the new one is opened, so that the source does not
        // hold both at once. If opening fails, later renders give empty pictures.
        document = nullptr;
        document = TolvoPDFDocumentCreateUnlocked(fileURL, password).value_or(nullptr);
    }

    Image render(int page, float resolution) const
    {
        const Image image = document ? PDFPageConverter::convertPDFPageToImage({*document, page}, resolution) : Image();
        // This is routine at both ends of the document.
        if (!image)
            LOG_INFO("Error while loading pdf page number: %i", page);
        return image;
    }
};

TolvoPDFController::TolvoPDFController(const TolvoDocument& record)
{
    const auto document = TolvoPDFDocumentCreateUnlocked(record.fileURL(), record.password());
    m_source = std::make_shared<Source>(Source{record.fileURL(), record.password(), document.value_or(nullptr)});
    if (document)
        m_firstPageSize = (*document)->pageSize(1);
    else
        m_openingError = document.error();
}

TolvoPDFController::~TolvoPDFController() { stopMashina(); }

void TolvoPDFController::stopMashina()
{
    m_waiting.clear();
    // The queue is serial, so the document is released after a render that is already running. The
    // null m_source makes enqueue refuse new work and keeps a late picture from being delivered,
    // and a second call finds nothing to do.
    if (m_source)
        m_queue.async([source = std::exchange(m_source, nullptr)] { source->document = nullptr; });
}

void TolvoPDFController::getPagesContentFromPage(int firstPage, int lastPage, PageLayout layout)
{
    m_layout = layout;
    const bool dropsAll = std::exchange(m_didRotate, false);
    // Forgetting a page is what lets the loop below ask for it again. Its waiting render has to go
    // as well, or one with the old layout would stay in line after a rotation.
    std::erase_if(m_loadedPages, [&](int page) { return dropsAll || !isNearCurrentPage(page, layout); });
    std::erase_if(m_waiting,
        [this](const Render& render) { return render.kind == Kind::Page && !m_loadedPages.contains(render.page); });

    // In landscape a range of 4 to 4 asks for pages 4 and 5.
    for (int page = firstPage; page <= lastPage + (layout == PageLayout::Landscape); ++page) {
        if (m_loadedPages.insert(page).second)
            enqueue({Kind::Page, page, layout});
    }
    startNextRender();
}

void TolvoPDFController::getZoomedPageContent(int page, PageLayout layout)
{
    m_layout = layout;
    enqueue({Kind::Zoomed, page, layout});
    startNextRender();
}

void TolvoPDFController::addGettingPageBarImageToQueue(int page)
{
    enqueue({Kind::Thumbnail, page});
    // Later, so that the pages which a screen asks for as it opens get ahead.
    mainQueue().async(guarded(this, [this] { startNextRender(); }));
}

void TolvoPDFController::enqueue(const Render& render)
{
    // Kind, page and layout must all match for a duplicate. A render under way has already left
    // the list, so it does not count as one.
    if (m_source && std::find(m_waiting.begin(), m_waiting.end(), render) == m_waiting.end())
        m_waiting.push_back(render);
}

bool TolvoPDFController::isOnShow(const Render& render) const
{
    const int ahead = render.page - m_currentPage;
    return render.kind == Kind::Page && (ahead == 0 || (ahead == 1 && render.layout == PageLayout::Landscape));
}

bool TolvoPDFController::isNearCurrentPage(int page, PageLayout layout) const
{
    const int ahead = page - m_currentPage;
    // In landscape this is the spread and one more on either side: with page 4 current, pages 2 to
    // 7. In portrait, page 5 keeps 4 to 6.
    return layout == PageLayout::Landscape ? ahead >= -2 && ahead <= 3 : std::abs(ahead) <= 1;
}

// Asked before a render and again before its delivery, as the reader may have moved on in between.
// Normal pages are not tested for distance here, because getPagesContentFromPage takes the far
// ones out of the list.
bool TolvoPDFController::isWanted(const Render& render) const
{
    if (render.kind == Kind::Thumbnail) {
        const auto pagebar = m_pagebarDelegate.lock();
        return pagebar && pagebar->isNeedLoad(render.page);
    }
    // A picture from before a rotation would land on the wrong half of a spread.
    return render.layout == m_layout && (render.kind == Kind::Page || isNearCurrentPage(render.page, render.layout));
}

float TolvoPDFController::resolutionFor(const Render& render) const
{
    const Resolutions& resolutions = m_isRetina ? kRetinaResolutions : kPlainResolutions;
    const bool isPortrait = render.layout == PageLayout::Portrait;
    if (render.kind == Kind::Thumbnail)
        return m_isSmall ? kLargeThumbnailResolution : resolutions.thumbnail;
    if (render.kind == Kind::Zoomed)
        return isPortrait ? resolutions.zoomedPortrait : resolutions.zoomedLandscape;
    return isPortrait ? resolutions.portrait : resolutions.landscape;
}

void TolvoPDFController::startNextRender()
{
    if (m_isBusy)
        return;
    std::erase_if(m_waiting, [this](const Render& render) { return !isWanted(render); });
    if (m_waiting.empty())
        return;
    // Pairs compare from the left, and false sorts before true. With page 5 current in portrait,
    // page 5 gets (false, Page) and beats a zoomed page at (true, Zoomed). Among equals the one
    // asked for first wins.
    const auto next = std::min_element(m_waiting.begin(), m_waiting.end(), [this](const Render& a, const Render& b) {
        return std::pair(!isOnShow(a), a.kind) < std::pair(!isOnShow(b), b.kind);
    });
    const Render render = *next;
    m_waiting.erase(next);

    m_isBusy = true;
    const auto finish = guarded(this, [this, render](const Image& image) {
        if (m_source && image && isWanted(render))
            deliver(render, image);
        // Cleared after the delivery, so that a delegate which asks for more pages from within its
        // callback just adds to the list.
        m_isBusy = false;
        startNextRender();
    });
    m_queue.async([finish, source = m_source, page = render.page, resolution = resolutionFor(render),
                      reopens = std::exchange(m_resetPdfDoc, false)] {
        if (reopens)
            source->reopen();
        mainQueue().async(std::bind_front(finish, source->render(page, resolution)));
    });
}

void TolvoPDFController::deliver(const Render& render, const Image& image)
{
    // The page bar is not tested for null, because isWanted has just found it alive.
    if (render.kind == Kind::Thumbnail)
        return m_pagebarDelegate.lock()->pagebarImageLoadingComplete(image, render.page);
    // Even pages lie on the left of a spread and odd ones on the right, so page 1 counts as a
    // right page.
    const bool isRight = render.layout == PageLayout::Landscape && render.page % 2 == 1;
    if (const auto view = m_viewDelegate.lock()) {
        view->pageContentLoadingComplete(render.page, image, isRight ? PageSide::Right : PageSide::LeftOrOnly,
            render.kind == Kind::Zoomed ? PageDetail::Zoomed : PageDetail::Normal);
    }
}

} // namespace lumora
