/*
 * Shows one picture in a small or a large version and fades between them as the display mode
 * changes. A mode change either fades in a version that has arrived or fetches it once, with an
 * overlay for waiting and failure. Pictures arrive later, so their handlers store them first and
 * then check the current mode before showing anything. Both versions share one fade, which clears
 * the other version only at its end. The addresses have to be supplied before the first mode
 * change, since fetching reads them.
 */
#include "screens/gallery/image_view.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/remapping.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/image_view.h"
#include "screens/gallery/picture_loader.h"
#include "ui/components/states/load_and_error_view.h"

#include <QRandomGenerator>

namespace lumora {

namespace {

using Mode = TQGalleryImageDisplayMode;

constexpr float kLowResFadeDuration = 0.5f;
constexpr float kHighResFadeDuration = 0.8f;
// A large version that comes sooner than this never shows a spinner.
constexpr double kHighResSpinnerDelay = 0.3;

QString placeholderCaption()
{
    // Gives 0 to 9. A 1 yields three lines, a 4 two and an 8 only the first.
    const quint32 chance = QRandomGenerator::global()->generate() % 10;
    QString caption = "This is a test. This is where you would have any subtitles related to this image.";
    if (chance < 6)
        caption += "\nAnd here's what a second line would look like.";
    if (chance < 2)
        caption += "\n And here's what a third line would look like.";
    return caption;
}

} // namespace

// False as well before the first fade has made the image view, so a picture that has arrived but
// was never shown gets faded in.
bool TQGalleryImageView::Version::isOpaque() const { return imageView && imageView->alpha() >= 1; }

void TQGalleryImageView::Version::setAlpha(float alpha) const
{
    if (!imageView)
        return;
    imageView->setHidden(alpha == 0);
    imageView->setAlpha(alpha);
}

// Passes the current error state back in, so that a failure recorded while the overlay was hidden
// is still there when it appears.
void TQGalleryImageView::Version::showOverlay() const { overlay->setShowError(overlay->isShowingError(), false); }

void TQGalleryImageView::Version::hideOverlay(ShortCut shortCut) const
{
    overlay->setShowError(overlay->isShowingError(), true, shortCut == ShortCut::No);
}

void TQGalleryImageView::Version::prepareToReload()
{
    // Without this the switch that follows would show the overlay but start no new fetch.
    wasRequested = false;
    overlay->setShowError(false, false);
}

TQGalleryImageView::TQGalleryImageView()
    : View({0, 0, 100, 100})
    , subtitleText(placeholderCaption())
{
}

void TQGalleryImageView::setup()
{
    View::setup();
    setClipsToBounds(true);

    m_low.overlay = add<QELLoadAndErrorView>(guarded(this, [this] {
        m_low.prepareToReload();
        switchToLowRes();
    }));
    const auto reloadHighRes = guarded(this, [this] {
        m_high.prepareToReload();
        switchToHighResWithShortCut(ShortCut::No);
    });
    m_high.overlay = add<QELLoadAndErrorView>(reloadHighRes, QELLoadAndErrorView::Look::Dark);
    m_high.overlay->setBackgroundColor(Color::clear());
    m_high.overlay->layer()->setCornerRadius(5);
    // Starts hidden, without a fade. It appears only once the large version has kept the reader
    // waiting, or has failed.
    m_high.hideOverlay(ShortCut::Yes);
}

void TQGalleryImageView::supplyURLBig(const QString& urlBig, const QString& urlSmall, Size dimensions)
{
    m_high.url = urlBig;
    m_low.url = urlSmall;
    m_imageSize = dimensions;
    // The overlays get their size here, whereas `setFrame` resizes just the image views.
    m_low.overlay->setFrame(Rect::ofSize(dimensions));
    m_high.overlay->setFrame(Rect::ofSize(dimensions));
}

void TQGalleryImageView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    for (const Version* version : {&m_low, &m_high}) {
        if (version->imageView)
            version->imageView->setFrame(bounds());
    }
    // A shadow that had to follow the content would be worked out anew at every step of a fade.
    QPainterPath outline;
    outline.addRect(bounds().toQt());
    layer()->setShadowPath(outline);
}

void TQGalleryImageView::setDisplayMode(Mode mode, ShortCut shortCut)
{
    // The mode is stored before any switching, because fades and loads check it. Setting the same
    // mode again does nothing, so a caller may repeat it at every step of a motion without
    // restarting a fade.
    if (std::exchange(m_displayMode, mode) == mode)
        return;
    if (mode == Mode::HighRes)
        switchToHighResWithShortCut(shortCut);
    else if (mode == Mode::LowRes)
        switchToLowRes();
}

void TQGalleryImageView::switchToLowRes()
{
    animateOutHighResLoadingView();
    // The last one raised lies on top: the small picture, then its overlay, then the large
    // version's overlay.
    bringSubviewToFront(m_low.imageView.get());
    bringSubviewToFront(m_low.overlay.get());
    bringSubviewToFront(m_high.overlay.get());
    if (!lowRes) {
        m_low.showOverlay();
        // The mark stays set after a failure, so switching back and forth does not repeat the
        // request.
        if (!std::exchange(m_low.wasRequested, true))
            loadLowRes();
    } else if (!m_low.isOpaque()) {
        // It is not opaque when a finished fade of the large version has cleared it, or when its
        // own fade was cut short.
        animateInLowResImage(lowRes);
    }
}

void TQGalleryImageView::switchToHighResWithShortCut(ShortCut shortCut)
{
    bringSubviewToFront(m_high.overlay.get());
    m_low.hideOverlay(shortCut);
    if (!highRes) {
        animateInHighResLoadingView();
        if (!std::exchange(m_high.wasRequested, true))
            loadHighRes();
    } else if (!m_high.isOpaque()) {
        animateInHighResImage(highRes);
    } else {
        // The small version had only begun to fade in, and would stay on top as a blur.
        m_low.setAlpha(0);
    }
}

void TQGalleryImageView::loadLowRes()
{
    const auto show = [this](const Image& image) {
        // Kept even when the mode does not want it now, so that the next switch finds it and needs
        // no fetch.
        lowRes = image;
        // It also stands in for a large version that is still on its way.
        if (m_displayMode == Mode::None || (m_displayMode == Mode::HighRes && highRes))
            return;
        animateInLowResImage(image);
        // The fade has just raised the picture above everything else, so whatever belongs over it
        // is raised again.
        bringSubviewToFront(m_high.overlay.get());
        bringSubviewToFront(m_shadowView.get());
    };
    loadPictureAt(m_low.url, context) | subscribe(lifetime(), show, [this](const Error&) { loadingFailedLowRes(); });
}

void TQGalleryImageView::loadHighRes()
{
    const auto show = [this](const Image& image) {
        highRes = image;
        // If the reader has gone back meanwhile, the picture is only stored, and the next switch
        // to the large version fades it in.
        if (m_displayMode == Mode::HighRes)
            animateInHighResImage(image);
    };
    loadPictureAt(m_high.url, context) | subscribe(lifetime(), show, [this](const Error&) { loadingFailedHighRes(); });
}

// The second argument hides the overlay. A failure of the version that is not on show is recorded
// without being seen.
void TQGalleryImageView::loadingFailedLowRes() { m_low.overlay->setShowError(true, m_displayMode != Mode::LowRes); }

void TQGalleryImageView::loadingFailedHighRes() { m_high.overlay->setShowError(true, m_displayMode != Mode::HighRes); }

void TQGalleryImageView::animateInLowResImage(const Image& image)
{
    // In large mode the small picture goes on fading in until the large one has arrived, and then
    // leaves the place to it.
    fadeIn(m_low, m_high, image, kLowResFadeDuration, [this] { return m_displayMode != Mode::HighRes || !highRes; });
    bringSubviewToFront(m_low.overlay.get());
    m_low.overlay->setShowError(false, true);
}

void TQGalleryImageView::animateInHighResImage(const Image& image)
{
    fadeIn(m_high, m_low, image, kHighResFadeDuration, [this] { return m_displayMode == Mode::HighRes; });
    animateOutHighResLoadingView();
}

void TQGalleryImageView::fadeIn(
    Version& version, Version& other, const Image& image, float duration, std::function<bool()> isWanted)
{
    // The image view is made once and reused by later fades, which do not look at the image again.
    if (!version.imageView)
        version.imageView = createImageViewWithImage(image);
    version.setAlpha(0);
    bringSubviewToFront(version.imageView.get());

    // The versions are captured by reference, which holds because the callers pass members of this
    // view.
    const auto onFrame = [&version, &other, isWanted = std::move(isWanted)](float progress, bool& stop) {
        if (!isWanted()) {
            // Leaves both alphas where they are. The switch that made this fade unwanted decides
            // what lies on top.
            stop = true;
        } else if (progress < 1) {
            version.setAlpha(TQRemappingFunctions::easeWithBezierCurveOut(progress));
        } else {
            version.setAlpha(1);
            // Cleared only now, so that the other version shows through during the fade and no gap
            // appears.
            other.setAlpha(0);
        }
    };
    TQAnimationProxy::animateWithDuration(duration, 0, guarded(this, onFrame));
}

std::shared_ptr<ImageView> TQGalleryImageView::createImageViewWithImage(const Image& image)
{
    const auto imageView = add<ImageView>(image);
    imageView->setFrame(bounds());
    // A picture whose shape was not known has its cell's, and is cropped to it rather than stretched.
    imageView->setContentMode(ContentMode::ScaleAspectFill);
    // The view stops clipping while it casts a shadow, so the image view has to crop the picture
    // itself.
    imageView->setClipsToBounds(true);
    return imageView;
}

void TQGalleryImageView::animateInHighResLoadingView()
{
    lifetime().add(mainQueue().after(kHighResSpinnerDelay, [this] {
        // Both conditions are checked when the delay is over, since the picture may have arrived
        // or the reader may have left by then.
        if (!highRes && m_displayMode == Mode::HighRes)
            m_high.showOverlay();
    }));
}

void TQGalleryImageView::animateOutHighResLoadingView()
{
    bringSubviewToFront(m_high.overlay.get());
    m_high.hideOverlay();
}

void TQGalleryImageView::scaleHighResLoadingViewWithScale(float scale)
{
    // At a scale of 4 the overlay is shrunk to 0.25, which cancels out. A scale of 0 or less is
    // ignored, as it has no usable inverse.
    if (scale > 0)
        m_high.overlay->setTransform(Transform3D::scale(1 / scale, 1 / scale));
}

void TQGalleryImageView::enableTint()
{
    if (m_shadowView)
        return;
    m_shadowView = add<View>(bounds());
    m_shadowView->setBackgroundColor(Color::black());
    // Lets touches through to what lies beneath the tint.
    m_shadowView->setUserInteractionEnabled(false);
}

void TQGalleryImageView::tintBlack(float alpha)
{
    alpha = HXKClamp(alpha, 0, 1);
    enableTint();
    m_shadowView->setBackgroundColor(Color::black().withAlpha(alpha));
    m_shadowView->setHidden(alpha == 0);
    bringSubviewToFront(m_shadowView.get());
    // The border darkens with the tint: an alpha of 0.25 gives a grey of 0.75.
    layer()->setBorderColor(Color::gray(1 - alpha));
}

void TQGalleryImageView::setDropShadowOpacity(float opacity)
{
    opacity = HXKClamp(opacity, 0, 1);
    layer()->setShadowColor(Color::black());
    layer()->setShadowOffset({0, 3});
    layer()->setShadowOpacity(opacity);
    // A shadow falls outside the bounds and would be cut off by clipping, so clipping is on only
    // without one.
    setClipsToBounds(opacity == 0);
}

} // namespace lumora
