/*
 * The views are built once, when the screen first appears, and the document is shown when it has
 * appeared. From then on scrolling drives the closing gesture: the pull beyond the first page
 * becomes the arrow's progress and the veil's clearness, and letting go reads that same progress
 * to decide whether to close. Page changes go through showDocumentPage, which keeps the slider in
 * step. The bars are moved by translation, where 0 is their place on screen.
 */
#include "screens/pdf/edition_controller.h"

#include "kits/animation/easing.h"
#include "kits/animation/kivo.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/view_animation.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/indicators/arrows.h"
#include "ui/navigation/main_controller.h"

#include <numbers>

namespace lumora {

namespace {

constexpr float kSliderHeight = 30;
constexpr float kBackgroundAlpha = 0.9f;
// How much clearer the background is at the end of a pull.
constexpr float kBackgroundFade = 0.4f;
constexpr double kBarSlideSeconds = 0.4;
constexpr const char* kBarAnimationKey = "yPos";

// The line bends into an arrow early, lingers as one, and snaps into a cross once letting go would close.
float arrowProgressFor(float pull)
{
    // One stretch of the pull, from `from` to `to`, and the stretch of progress that it is mapped
    // to along a curve.
    struct Piece {
        float from, to, outFrom, outTo;
        double (*curve)(double);
    };
    constexpr auto linear = [](double time) { return time; };
    // Each piece begins where the one before it ends, in pull and in progress, so the arrow does
    // not jump. The pull of 0.8 has to give 0.5, since shouldCloseBasedOnOverScroll closes above
    // that.
    static const Piece pieces[] = {{0, 0.1f, 0, 0.1f, linear}, {0.1f, 0.4f, 0.1f, 0.25f, HXSTimingEaseOutCubic},
        {0.4f, 0.7f, 0.25f, 0.35f, linear}, {0.7f, 0.8f, 0.35f, 0.5f, HXSTimingEaseInCubic},
        {0.8f, 1, 0.5f, 1, HXSTimingEaseOutBack}};
    // The search leaves out the last piece and falls back on it, which is how a pull of exactly 1
    // finds a piece. A pull of 0.55 lies halfway through the third, and gives 0.25 + 0.5 * 0.1 =
    // 0.3.
    const Piece& piece
        = *std::find_if(std::begin(pieces), std::end(pieces) - 1, [&](const Piece& each) { return pull < each.to; });
    const auto eased = float(piece.curve(HXSRemapToRange(pull, piece.from, piece.to, 0, 1)));
    return HXSRemapToRange(eased, 0, 1, piece.outFrom, piece.outTo);
}

// A bar has one movement at a time, be it timed or a spring.
void slideBar(View& bar, float translation)
{
    // A spring still running would go on writing the same translation as the timed animation.
    removeSpring(*bar.layer(), kBarAnimationKey);
    kivo_basicAnimation(
        *bar.layer(), kBarAnimationKey, layerTranslationYProperty(), [&](KIVOBasicAnimation& animation, bool) {
            animation.setToValue(translation);
            animation.setDuration(kBarSlideSeconds);
            animation.setAnimationCurve(KIVOAnimationCurveEase);
        });
}

void springBarHome(View& bar)
{
    // The reverse of slideBar: the timed movement has to end before the spring takes over the
    // translation.
    kivo_removeAnimationForKey(*bar.layer(), kBarAnimationKey);
    addSpring(*bar.layer(), kBarAnimationKey, {.property = layerTranslationYProperty(), .to = 0.f, .bounciness = 13});
}

} // namespace

std::shared_ptr<QELPDFController> QELPDFController::withPDFPath(const QString& path)
{
    return withTolvoDocument(TolvoDocument::withFilePath(path));
}

std::shared_ptr<QELPDFController> QELPDFController::withTolvoDocument(TolvoDocumentPtr document)
{
    return document ? make<QELPDFController>(std::move(document)) : nullptr;
}

// QELViewController stands first among the bases, so it is already built when PDFPaging is handed
// this screen.
QELPDFController::QELPDFController(TolvoDocumentPtr document)
    : PDFPaging(*this, std::move(document))
{
}

void QELPDFController::setup()
{
    QELViewController::setup();
    observeApplication();
    setTitle("QEL-PDF");
    setStyle(ScreenStyle::FullScreenLight);
}

void QELPDFController::viewWillAppear(bool animated)
{
    QELViewController::viewWillAppear(animated);
    // The screen can come back after backButtonPressed, so the fades made there are undone and
    // closing is possible again.
    if (std::exchange(m_isClosing, false)) {
        m_backgroundView->setAlpha(kBackgroundAlpha);
        if (topbarView)
            topbarView->setAlpha(1);
    }
    // The scroll view is there once the screen has been built, and building twice would double the
    // views and recognizers.
    if (scrollView())
        return;
    withoutAnimation([this] {
        view()->setBackgroundColor(Color::clear());
        // The order matters. didMakeContentView needs the tap recognizer, so that precedes the
        // paging, while the background and the slider both use the scroll view that the paging
        // makes.
        setupSingleTapRecognizer();
        setUpPaging(smallPdfController);
        addBackground();
        setupTopBar();
        addDragToClose();
        addSlider();
    });
}

void QELPDFController::viewDidAppear(bool animated)
{
    QELViewController::viewDidAppear(animated);
    showDocument();
}

void QELPDFController::didReceiveMemoryWarning()
{
    QELViewController::didReceiveMemoryWarning();
    if (smallPdfController)
        smallPdfController->setResetPdfDoc(true);
}

void QELPDFController::setupSingleTapRecognizer()
{
    m_tapGestureRecognizer = make<TapGestureRecognizer>();
    m_tapGestureRecognizer->setDelegate(weakPaging());
    m_tapGestureRecognizer->addAction(lifetime(), [this] { handleSingleTap(); });
    view()->addGestureRecognizer(m_tapGestureRecognizer);
}

void QELPDFController::addBackground()
{
    m_backgroundView = make<View>(view()->bounds());
    m_backgroundView->setBackgroundColor(Color::black());
    m_backgroundView->setAlpha(kBackgroundAlpha);
    m_backgroundView->setAutoresizing(Flexible::Size);
    // Beneath the pages, so that it shows around them and through the gap that a pull opens.
    view()->insertSubviewBelow(m_backgroundView, scrollView().get());
}

void QELPDFController::setupTopBar()
{
    if (const auto button = backButton.lock())
        button->setImage(
            imageBySettingColorOnFilledAreas(button->image(), Color::white(), Color::gray(0, 0.2f), {1, 1}));
    if (!topbarView)
        return;
    setFrameWidth(topbarView, frameWidth(view()));
    // The bar starts out of sight, one height above its place. moveBars later animates this same
    // translation to 0.
    topbarView->setTransform(Transform3D::translation(0, -frameHeight(topbarView)));
    view()->addSubview(topbarView);
}

void QELPDFController::addDragToClose()
{
    m_dragToCloseArrow = view()->add<QELMorphingArrow>(Rect{0, 0, 30, 80}, 4);
    setFrameMidY(m_dragToCloseArrow, frameHeightHalf(view()));
    // The arrow waits just outside the left edge, until showDragToClose moves it in.
    setFrameMaxX(m_dragToCloseArrow, 0);
    m_dragToCloseArrow->setAlpha(0.5f);
    m_dragToCloseArrow->setTransform(Transform3D::rotation(std::numbers::pi_v<float>));
    m_dragToCloseArrow->setAutoresizing(Flexible::TopMargin | Flexible::BottomMargin);
}

void QELPDFController::addSlider()
{
    m_slider = view()->add<Slider>(Rect{0, boundsHeight(view()) - kSliderHeight, boundsWidth(view()), kSliderHeight});
    m_slider->setAutoresizing(Flexible::Width | Flexible::TopMargin);
    m_slider->setThumbImage(Image::named("gfx_pdf_slider_handle"));
    m_slider->setMinimumTrackImage(Image::named("gfx_pdf_slider_bg"));
    m_slider->setMaximumTrackImage(Image::named("gfx_pdf_slider_bg"));
    m_slider->setMinimumValue(1);
    m_slider->setMaximumValue(float(document()->pageCount().value_or(0)));
    m_slider->setValue(1);
    m_slider->setContinuous(true);
    m_slider->setHidden(scrollView()->isHidden());
    // The value is cut to a whole number, so 3.9 gives page 3. showDocumentPage then sets the
    // slider to 3, which makes the handle snap from page to page.
    m_slider->addAction(
        ControlEvent::ValueChanged, lifetime(), [this] { showDocumentPage(int(m_slider->value()), Scroll::ToPage); });
}

void QELPDFController::showDocumentPage(int page, Scroll scroll)
{
    page = std::max(1, page);
    PDFPaging::showDocumentPage(page, scroll);
    // The slider is null until addSlider has run. A page past the end leaves it where it is.
    if (m_slider && page <= document()->pageCount())
        m_slider->setValue(float(page));
}

void QELPDFController::didMakeContentView(TolvoContentView& slot)
{
    const auto doubleTap = make<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    // The recognizer is captured by reference, because a shared pointer in its own action would
    // keep it alive for good.
    doubleTap->addAction(slot.lifetime(), [&slot, &recognizer = *doubleTap] {
        ScrollView& page = slot.zoomingScrollView();
        // Anything but the smallest zoom, even a slight one, goes back to the whole page.
        const bool isWhole = page.zoomScale() == TolvoContentView::kMinimumZoom;
        zoomToPoint(page, recognizer.locationInView(&slot),
            isWhole ? TolvoContentView::kMaximumZoom : TolvoContentView::kMinimumZoom, true);
    });
    slot.addGestureRecognizer(doubleTap);
    // A single tap has to wait until a double tap is ruled out, or each zoom would also turn the
    // page or move the bars.
    m_tapGestureRecognizer->requireToFail(doubleTap);
}

void QELPDFController::handleSingleTap()
{
    const float x = m_tapGestureRecognizer->locationInView(view().get()).x;
    if (x < kTapZoneWidth)
        prevPage();
    else if (x > boundsWidth(view()) - kTapZoneWidth)
        nextPage();
    else
        toggleBars();
}

void QELPDFController::moveBars(bool hidden)
{
    // `hidden` speaks of the thumbnails and the top bar; the slider does the opposite. It is as
    // high as its translation, so moving down by 30 takes it just off the screen.
    hidden ? springBarHome(*m_slider) : slideBar(*m_slider, kSliderHeight);
    if (topbarView)
        slideBar(*topbarView, hidden ? -frameHeight(topbarView) : 0);

    const ScreenStyle style = hidden ? ScreenStyle::Bare : ScreenStyle::LightStatusBar;
    setStyle(style, BarAnimation::Slide);
    // The status strip obeys the screen on the stack.
    if (auto* host = dynamic_cast<QELViewController*>(parent()))
        host->setStyle(style, BarAnimation::Slide);
}

void QELPDFController::scrollViewDidScroll(ScrollView& pages)
{
    PDFPaging::scrollViewDidScroll(pages);
    // The offset turns negative when the first page is pulled to the right: -40 is a pull of 40.
    // Elsewhere the pull is 0, and is still passed on so that arrow, bars and veil return to rest.
    const float pull = std::max(0.f, -pages.contentOffset().x);
    if (pull > 0)
        hideBars();
    showDragToClose(pull);
}

float QELPDFController::dragToCloseThreshold() { return isTablet() ? 200 : 100; }

void QELPDFController::showDragToClose(float pull)
{
    if (topbarView) {
        setFrameMinX(topbarView, pull);
        setFrameMinX(mainPagebar(), pull);
    }
    // Progress and veil stop changing at the threshold, while the arrow and the bars go on
    // following the finger.
    const float fraction = std::min(1.f, pull / dragToCloseThreshold());
    m_dragToCloseArrow->setProgress(arrowProgressFor(fraction));
    // The arrow is 30 wide, so it trails the page's edge by 15: at a pull of 100 its right side is
    // at 85.
    setFrameMaxX(m_dragToCloseArrow, pull - frameWidthHalf(m_dragToCloseArrow));
    // This alpha multiplies with the view's own 0.9. At a full pull the colour has 0.9 - 0.4 =
    // 0.5, which leaves a veil of 0.45.
    m_backgroundView->setBackgroundColor(Color::gray(0, pull > 0 ? kBackgroundAlpha - kBackgroundFade * fraction : 1));
}

// Progress passes 0.5 at four fifths of the threshold, so closing takes a pull of more than 80 on
// a phone and 160 on a tablet.
bool QELPDFController::shouldCloseBasedOnOverScroll() const { return m_dragToCloseArrow->progress() > 0.5f; }

void QELPDFController::scrollViewDidEndDragging(ScrollView&, bool)
{
    if (shouldCloseBasedOnOverScroll())
        backButtonPressed();
}

void QELPDFController::backButtonPressed()
{
    // A second pull while the screen slides out would pop the one beneath.
    if (std::exchange(m_isClosing, true))
        return;
    if (topbarView)
        animate(0.4, [this] { topbarView->setAlpha(0); });
    animate(0.1, [this] { m_backgroundView->setAlpha(0); });
    QELMainController::getInstance().popTopMostControllerAnimated(true, false);
}

} // namespace lumora
