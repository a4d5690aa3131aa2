/*
 * Runs a strip of page thumbnails that has views only for the pages near those on show. Movement
 * of the strip adds up in scrollViewDidScroll, and past a threshold
 * updateFirstAndLastPagesOnScreen2 works out a new window, removes the views that fell out of it
 * and makes placeholders for the rest. Pages without a picture are queued with the PDF controller,
 * and pagebarImageLoadingComplete takes in the results. The map of thumbnails ties these together.
 * setup() has to make the strip before it calls start(), which reads the strip's offset.
 */
#include "screens/pdf/views/pagebar.h"

#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/view_animation.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/label_extensions.h"

namespace lumora {

namespace {

// The pages that the window has on either side of those on show.
constexpr int kWindowMargin = 6;
constexpr float kMovementBetweenUpdates = 200;
// The spring lifts the bar past its place, which must not open a gap under it.
constexpr float kRoomForOvershoot = 100;
constexpr double kFadeSeconds = 0.3;

} // namespace

QString ImagesFlags::description() const
{
    return QString::asprintf("onPageBar = %d, isRendered = %d", onPageBar, isRendered);
}

Rect TolvoMainPagebar::frameAtBottomOf(const Rect& bounds)
{
    // The heights have to hold the strip's content: on a tablet the thumbnails span 30 to 245 and
    // the captions 256 to 271, out of 300.
    const float height = isTablet() ? 300 : 160;
    return {bounds.x, bounds.height - height, bounds.width, height};
}

// The count is read through m_document because the parameter has been moved from, which relies on
// m_document being declared before m_pageCount. An unknown count becomes 0 and leaves the bar
// without thumbnails.
TolvoMainPagebar::TolvoMainPagebar(
    const Rect& frame, TolvoDocumentPtr document, std::shared_ptr<TolvoPDFController> pdfController)
    : View(frame.offsetBy(0, frame.height))
    , m_document(std::move(document))
    , m_pdfController(std::move(pdfController))
    , m_pageCount(m_document->pageCount().value_or(0))
{
}

void TolvoMainPagebar::setup()
{
    View::setup();
    m_pdfController->setPagebarDelegate(weak(this));
    setAutoresizing(Flexible::Width | Flexible::TopMargin);
    setAlpha(0);
    addBackground();
    addTrackControl();
    addSeparatorLine();
    start();
}

void TolvoMainPagebar::addBackground()
{
    const auto background = add<View>(bounds().insetBy({.bottom = -kRoomForOvershoot}));
    background->setAutoresizing(Flexible::Width);
    background->setBackgroundColor(Color::gray(0, 0.8f));
}

void TolvoMainPagebar::addTrackControl()
{
    const Rect page = m_pdfController->getFirstPdfPageRect();
    // The first page's proportions serve for all thumbnails. A page of 600 by 800 at a height of
    // 215 gives a width of 161.25, and an empty rectangle gives 0 instead of a division by zero.
    const float previewPageWidth = page.isEmpty() ? 0 : m_sizes.thumbSmallHeight * page.width / page.height;
    m_trackControl = add<TolvoTrackControl>(
        bounds().offsetBy(0, m_sizes.topScrollGap - m_sizes.scrollSliderGap), previewPageWidth, m_pageCount);
    m_trackControl->setStrokePage(m_document->currentPage());
    // Marking the page has also scrolled the strip, as it is not visible yet. It goes back to 0,
    // where m_previousOffset starts, before this bar becomes the delegate and counts movement.
    m_trackControl->setContentOffset({});
    m_trackControl->setDelegate(weak(this));
    addPageNumbers();

    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this, &recognizer = *tap] { trackViewTouchUpInside(recognizer); });
    m_trackControl->addGestureRecognizer(tap);
}

// Every page has its number, so that a strip flung past the thumbnails still shows where it is.
void TolvoMainPagebar::addPageNumbers()
{
    const Font font = QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(14);
    for (int page = 1; page <= m_pageCount; ++page) {
        const auto caption = labelWithFont(font, Color::gray(0.8f), QString::number(page));
        caption->setTextAlignment(TextAlignment::Center);
        caption->setFrame(m_trackControl->captionFrame(page));
        m_trackControl->addSubview(caption);
    }
}

void TolvoMainPagebar::addSeparatorLine()
{
    const auto line = add<View>(Rect{0, 0, boundsWidth(this), 1});
    line->setAutoresizing(Flexible::Width);
    line->setBackgroundColor(Color::gray(1, 0.2f));
}

void TolvoMainPagebar::layoutSubviews() { setFrameWidth(m_trackControl, boundsWidth(this)); }

// setIsVisible(true) comes last because only a strip that is not visible scrolls to the marked
// page. The counter starts at its threshold, so the first movement, however small, updates the
// window.
void TolvoMainPagebar::showPagebar()
{
    m_offsetCounter = kMovementBetweenUpdates;
    m_trackControl->setStrokePage(m_document->currentPage());
    setAlpha(1);
    addSpring(*layer(), "yPos", {.property = layerTranslationYProperty(), .to = -frameHeight(this), .bounciness = 13});
    m_trackControl->setIsVisible(true);
}

void TolvoMainPagebar::hidePagebar()
{
    addSpring(*layer(), "yPos", {.property = layerTranslationYProperty(), .to = 0.f});
    m_trackControl->setIsVisible(false);
}

void TolvoMainPagebar::start()
{
    m_isStarted = true;
    clearImageCache();
}

// A picture that arrives after this is dropped, since isNeedLoad is false for a page without an
// entry in the map.
void TolvoMainPagebar::reset()
{
    m_isStarted = false;
    m_beginPage = m_endPage = 0;
    while (!m_thumbnails.empty())
        deleteSmallPageView(m_thumbnails.begin()->first);
}

void TolvoMainPagebar::clearImageCache()
{
    // Forced gets past the check for an unmoved window, so pages that still lack a picture are
    // queued again, while rendered ones keep theirs.
    updateFirstAndLastPagesOnScreen2(contentOffsetX(m_trackControl), Update::Forced);
}

void TolvoMainPagebar::scrollViewDidScroll(ScrollView& strip)
{
    const float offset = strip.contentOffset().x;
    // Movement counts in both directions: 120 forwards and 90 back make 210, which is over the
    // threshold.
    m_offsetCounter += std::abs(offset - std::exchange(m_previousOffset, offset));
    if (m_offsetCounter <= kMovementBetweenUpdates)
        return;
    updateFirstAndLastPagesOnScreen2(offset, Update::IfMoved);
    m_offsetCounter = 0;
}

void TolvoMainPagebar::updateFirstAndLastPagesOnScreen2(float offsetX, Update update)
{
    // With no pages, the clamps below would get an upper bound under their lower one, which
    // std::clamp does not allow.
    if (!m_isStarted || m_pageCount == 0)
        return;
    const auto [firstOnShow, lastOnShow] = m_trackControl->pagesAround(offsetX, offsetX + frameWidth(this));
    // The estimate may reach past either end. For pages 3 to 9 out of 12, the window is 1 to 12,
    // not -3 to 15.
    const int first = std::clamp(firstOnShow - kWindowMargin, 1, m_pageCount);
    const int last = std::clamp(lastOnShow + kWindowMargin, 1, m_pageCount);
    if (first == m_beginPage && last == m_endPage && update == Update::IfMoved)
        return;

    // This must run while the members still hold the old window. At first both are 0, and removing
    // page 0 does nothing.
    for (int page = m_beginPage; page <= m_endPage; ++page) {
        if (page < first || page > last)
            deleteSmallPageView(page);
    }
    m_beginPage = first;
    m_endPage = last;
    for (int page = first; page <= last; ++page)
        initSmallPageView(page);
}

void TolvoMainPagebar::initSmallPageView(int page)
{
    Thumbnail& thumbnail = m_thumbnails[page];
    if (!thumbnail.view) {
        thumbnail.view = m_trackControl->add<ImageView>(m_trackControl->thumbnailFrame(page));
        thumbnail.view->setImage(Image::named("gfx_pdf_page_right").resizable({10, 10, 10, 10}));
    }
    if (!thumbnail.isRendered)
        m_pdfController->addGettingPageBarImageToQueue(page);
}

void TolvoMainPagebar::deleteSmallPageView(int page)
{
    if (const auto removed = m_thumbnails.extract(page))
        removed.mapped().view->removeFromSuperview();
}

ImagesFlags TolvoMainPagebar::flagsOf(int page) const
{
    const auto found = m_thumbnails.find(page);
    return found == m_thumbnails.end() ? ImagesFlags() : ImagesFlags{true, found->second.isRendered};
}

bool TolvoMainPagebar::isNeedLoad(int page) const { return flagsOf(page).onPageBar && !flagsOf(page).isRendered; }

bool TolvoMainPagebar::onScreen(int page) const
{
    const float offset = contentOffsetX(m_trackControl);
    const auto [first, last] = m_trackControl->pagesAround(offset, offset + frameWidth(this));
    return first <= page && page <= last;
}

bool TolvoMainPagebar::allPagesOnScreenRendered() const
{
    // An empty bar counts as rendered, as all_of is true for no elements.
    return std::all_of(
        m_thumbnails.begin(), m_thumbnails.end(), [](const auto& entry) { return entry.second.isRendered; });
}

void TolvoMainPagebar::pagebarImageLoadingComplete(const Image& image, int page)
{
    if (!isNeedLoad(page))
        return;
    Thumbnail& thumbnail = m_thumbnails[page];
    // Set before the fade, so that a second delivery in the meantime is not taken up.
    thumbnail.isRendered = true;
    const auto placeholder = thumbnail.view;
    if (!onScreen(page))
        return placeholder->setImage(image);

    // The picture fades in as a child over the placeholder, which then takes it over. The
    // completion holds both views, since the page may leave the window during the fade.
    const auto fading = placeholder->add<ImageView>(placeholder->bounds());
    fading->setImage(image);
    fading->setAlpha(0);
    animate(
        {.duration = kFadeSeconds, .curve = TimingCurve::linear(), .allowsUserInteraction = true},
        [&] { fading->setAlpha(1); },
        [placeholder, fading](bool) {
            placeholder->setImage(fading->image());
            fading->removeFromSuperview();
        });
}

void TolvoMainPagebar::trackViewTouchUpInside(const GestureRecognizer& tap)
{
    const int page = m_trackControl->pageAt(tap.locationInView(m_trackControl.get()).x);
    if (const auto delegate = m_delegate.lock())
        delegate->openPage(page);
    m_trackControl->setStrokePage(page);
}

} // namespace lumora
