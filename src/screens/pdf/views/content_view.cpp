/*
 * Builds a zoomable slot whose placeholders give way to pictures, separately for each side.
 * setup() lays out a number and a spinner for each page and an empty image view above them.
 * pageContentLoadingComplete() then fills a side, first with a fade and later in place. The first
 * zoom asks the delegate for sharper pictures, which arrive by the same method and close their
 * side to further ones.
 */
#include "screens/pdf/views/content_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_animation.h"
#include "ui/components/labels/label_extensions.h"

namespace lumora {

namespace {

constexpr float kPageNumberSize = 100;
// The digits are drawn into a picture as large as their label, so it is no larger than they need.
constexpr float kPageNumberHeight = 130;
constexpr Size kStatusSize{300, 100};
constexpr float kSpinnerTop = 30;
constexpr double kFadeSeconds = 0.3;

void discard(ViewPtr& view)
{
    // The reference is cleared before the view is removed, and a second call finds null and does
    // nothing.
    if (const ViewPtr old = std::exchange(view, nullptr))
        old->removeFromSuperview();
}

} // namespace

TolvoContentView::TolvoContentView(const Rect& frame, int page, PageLayout layout)
    : View(frame)
    , m_pageNumber(page)
    , m_layout(layout)
    , m_pageNumberFont(Font::named("Inter-Thin", kPageNumberSize).value_or(Font::system(kPageNumberSize)))
{
}

void TolvoContentView::setup()
{
    View::setup();
    const int page = std::max(1, m_pageNumber);
    setTag(page);
    setAutoresizing(Flexible::Size);

    m_scrollView = add<ScrollView>(bounds());
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setDelaysContentTouches(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setAutoresizesSubviews(false);
    m_scrollView->setBouncesZoom(true);
    m_scrollView->setDirectionalLockEnabled(true);
    m_scrollView->setDelegate(weak(this));
    m_scrollView->setContentSize(bounds().size());
    updateMinimumMaximumZoom();

    // This is the view that zooming scales, so numbers, spinners and pictures all go inside it.
    m_containerView = m_scrollView->add<View>(bounds());
    m_containerView->setAutoresizesSubviews(false);
    // Touches fall through to the scroll view, which is what
    // PDFPaging::gestureShouldReceiveTouch() looks for.
    m_containerView->setUserInteractionEnabled(false);

    const Rect leftHalf{0, 0, boundsWidthHalf(this), boundsHeight(this)};
    if (m_layout == PageLayout::Portrait) {
        addPlaceholder(m_left, page, bounds());
    } else if (page == 1) {
        // The cover fills the right half only: in a slot 1024 wide its area starts at 512.
        addPlaceholder(m_right, page, leftHalf.offsetBy(leftHalf.width, 0));
    } else {
        addPlaceholder(m_left, page, leftHalf);
        // An even last page has nothing to its right: with ten pages, spread 10 gets no second
        // number or spinner. The shared count must be set before the slot is made.
        if (page != TolvoPDFModel::instance().numberOfPages)
            addPlaceholder(m_right, page + 1, leftHalf.offsetBy(leftHalf.width, 0));
    }
    // Added after the placeholders, so that a picture lies over the spinner while it fades in. In
    // portrait the right side has no image view, and pictures for it are ignored.
    m_left.imageView = m_containerView->add<ImageView>();
    if (m_layout == PageLayout::Landscape)
        m_right.imageView = m_containerView->add<ImageView>();
}

void TolvoContentView::addPlaceholder(Side& side, int page, const Rect& area)
{
    const auto number = labelWithFont(m_pageNumberFont, Color::white(), QString::number(page));
    number->setTextAlignment(TextAlignment::Center);
    number->setFrame(Rect::around(area.center(), {area.width, kPageNumberHeight}));
    side.number = number;
    side.status = statusView();
    setCenterX(side.status, area.midX());
    setFrameMinY(side.status, area.midY() + (isTablet() ? 40 : 30));
    m_containerView->addSubview(side.number);
    m_containerView->addSubview(side.status);
}

ViewPtr TolvoContentView::statusView()
{
    const auto status = make<View>(Rect::ofSize(kStatusSize));
    const auto spinner = status->add<Spinner>(SpinnerStyle::White);
    setCenterX(spinner, frameWidthHalf(status));
    setFrameMinY(spinner, kSpinnerTop);
    spinner->startAnimating();
    return status;
}

void TolvoContentView::updateMinimumMaximumZoom()
{
    m_scrollView->setMinimumZoomScale(kMinimumZoom);
    m_scrollView->setMaximumZoomScale(kMaximumZoom);
}

Image TolvoContentView::pageImage(PageSide which) const
{
    const Side& side = which == PageSide::Right ? m_right : m_left;
    return side.imageView ? side.imageView->image() : Image();
}

void TolvoContentView::pageContentLoadingComplete(const Image& image, PageSide which, PageDetail detail)
{
    Side& side = which == PageSide::Right ? m_right : m_left;
    // Pictures may come out of order, and a plain one that arrives late must not cover a sharp
    // one. Each side has its own flag, so one page of a spread can be sharp before the other.
    if (!side.imageView || side.isZoomed)
        return;
    side.isZoomed = detail == PageDetail::Zoomed;
    // Must be read before the new picture is set, as it decides whether to fade in or just swap.
    const bool isFirst = side.imageView->image().isNull();

    Rect frame = TolvoPDFModel::getPdfRectsWithSize(image.size(), m_layout);
    if (which == PageSide::Right)
        frame.x = frameWidthHalf(this);
    side.imageView->setFrame(frame);
    side.imageView->setImage(image);
    if (!isFirst)
        return;

    // The number goes at once, or it would show through the fading page; the spinner stays until
    // the fade has ended.
    discard(side.number);
    side.imageView->setAlpha(0);
    // A spinner that went on turning under the page would keep frames coming.
    animate(
        {.duration = kFadeSeconds, .curve = TimingCurve::linear(), .allowsUserInteraction = true},
        [&] { side.imageView->setAlpha(1); }, guarded(this, [&side](bool) { discard(side.status); }));
}

void TolvoContentView::scrollViewWillBeginZooming(ScrollView&)
{
    // The exchange runs before the delegate is tested, so the first zoom is used up even when no
    // delegate is there. PDFPaging::makeSlot() sets one as soon as the view is made.
    if (const auto delegate = m_delegate.lock(); !std::exchange(m_hasZoomed, true) && delegate)
        delegate->getZoomedPages(m_pageNumber, m_layout);
}

} // namespace lumora
