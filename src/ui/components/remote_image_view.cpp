/*
 * Loads a picture through the image service and shows it over a fallback picture, with a spinner
 * or a reload button as needed. setImageSource clears the old load and starts a new one; load
 * subscribes to the request, and its results and errors end in finishLoad. That publishes the
 * outcome through the three properties, from which updateView derives what can be seen. Two
 * lifetimes own the subscriptions, one for the first picture and one for sharper ones that follow
 * it, and clear drops both.
 */
#include "ui/components/remote_image_view.h"

#include "core/services/images/image_service.h"
#include "kits/geometry/accessors.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_animation.h"
#include "platform/ui/window.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/image_cache.h"

namespace lumora {

// An override takes effect from setup on, which reads the style for the fallback picture and the
// spinner; the reload button reads it when it is made.
const QELArticleCPImageBoxStyle& QELImageView::style() const
{
    static constexpr QELArticleCPImageBoxStyle standard{
        {.borderColor = Color::gray(0.82f), .backgroundColor = Color::gray(0.957f)}, Color::gray(0.1f),
        Color::gray(0.1f)};
    return standard;
}

void QELImageView::setup()
{
    ImageView::setup();
    setImage(genericFallbackImage(style()));
    setUserInteractionEnabled(true);

    // Added before the picture's view, so it lies beneath it. updateView keeps that view
    // transparent while there is no picture.
    m_activityIndicator = add<Spinner>(SpinnerStyle::Gray);
    if (style().activityIndicatorColor)
        m_activityIndicator->setColor(*style().activityIndicatorColor);
    m_activityIndicator->setUserInteractionEnabled(false);

    m_imageView = add<ImageView>(bounds());
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
}

void QELImageView::setImageSource(ImageProtocolPtr source, const QELContext& context, ContentMode boxMode, Size boxSize)
{
    m_context = context;
    // A repeated call does not retry a failed load; reloadButtonPressed does. A null source never
    // stops here, so it always clears the view.
    if (source && source == m_source && boxMode == m_boxMode && boxSize == m_boxSize)
        return;

    clear();
    m_source = std::move(source);
    m_boxMode = boxMode;
    m_boxSize = boxSize;
    if (m_source)
        load();
}

void QELImageView::clear()
{
    // Both subscriptions go first, so no late result of the old source can reach the properties
    // reset below.
    m_request.reset();
    m_sharpening.reset();
    downloading.setIfChanged(false);
    downloadedImage.setIfChanged({});
    if (downloadError.get())
        downloadError.set(std::nullopt);
    updateView();
}

void QELImageView::reloadButtonPressed()
{
    clear();
    load();
}

void QELImageView::load()
{
    // Reached through the reload button when no source is set; it ends as a failure and not as an
    // endless spinner.
    if (!m_source)
        return finishLoad(failure({kQELImageViewErrorDomain, 0}));

    downloading.set(true);
    updateView();
    // Modes other than aspect fit are requested as aspect fill.
    const auto scale
        = m_boxMode == ContentMode::ScaleAspectFit ? QELImageServiceScale::AspectFit : QELImageServiceScale::AspectFill;
    const auto& service = QELImageService::instance();
    const auto sharper = service.sharperImages(m_source, scale, m_boxSize, m_context) | deliverOn(mainQueue());
    service.image(m_source, scale, m_boxSize, m_context.publicationId, m_context.issueId).requestSignal
        | deliverOn(mainQueue())
        | subscribe(
            m_request,
            [this, sharper](const Image& image) {
                // Sharper pictures are awaited once the first one is there, so they can't be
                // overwritten by it. The subscription comes before finishLoad, because an observer
                // told there may call clear, which must find it in place to cancel it.
                sharper | subscribe(m_sharpening, [this](const Image& better) { finishLoad(better); });
                finishLoad(image);
            },
            [this](const Error& error) { finishLoad(failure(error)); },
            [this] {
                // A request that completes without a picture counts as a failure. After a picture
                // this is not reached, since finishLoad has dropped the subscription.
                finishLoad(failure({kQELImageViewErrorDomain, 0}));
            });
}

void QELImageView::finishLoad(const Result<Image>& result)
{
    // An observer may let go of the view.
    const auto self = strong(this);
    // Dropped before the observers are told: one of them may start a new load, whose request would
    // be lost if this came later.
    m_request.reset();
    downloading.set(false);
    if (result)
        downloadedImage.set(*result);
    else
        downloadError.set(result.error());
    updateView();
}

void QELImageView::updateView()
{
    const Image picture = downloadedImage.get();
    if (downloading.get() && !picture)
        m_activityIndicator->startAnimating();
    else
        m_activityIndicator->stopAnimating();

    if (downloadError.get())
        guaranteeRefreshButton();
    // Once made, the button is kept and merely hidden, ready for the next failure.
    if (m_refreshButton)
        m_refreshButton->setHidden(!downloadError.get());

    m_imageView->setImage(picture);
    // A sharper picture that replaces a shown one finds the alpha already at 1, so it doesn't fade
    // in again.
    if (picture && isWorthFading())
        animate({.duration = 0.2, .allowsUserInteraction = true}, [this] { m_imageView->setAlpha(1); });
    else
        m_imageView->setAlpha(picture ? 1 : 0);
}

// Fades are spent only on views of which a fifth can be seen in both directions.
bool QELImageView::isWorthFading() const
{
    if (!window())
        return false;
    // A view of 300 by 200 needs at least 60 by 40 points inside the window. Even then a hidden
    // superview, or one with an alpha below 0.3, rules the fade out.
    const Rect visible = convertRectTo(bounds(), window()).intersected(window()->bounds());
    return visible.width >= 0.2f * boundsWidth(this) && visible.height >= 0.2f * boundsHeight(this)
        && !recursivelyFindSuperviewMatching(*this, [](View& view) { return view.alpha() < 0.3f || view.isHidden(); });
}

void QELImageView::guaranteeRefreshButton()
{
    if (m_refreshButton)
        return;
    const Image icon = imageBySettingColorOnFilledAreas(
        Image::named("gfx_reload_simple.png"), style().refreshButtonColor.value_or(Color::black()));
    m_refreshButton = add<Button>(Rect::ofSize(icon.size()));
    m_refreshButton->setImage(icon);
    m_refreshButton->onTap(lifetime(), [this] { reloadButtonPressed(); });
}

void QELImageView::setContentMode(ContentMode) { ImageView::setContentMode(ContentMode::ScaleToFill); }

void QELImageView::setBackgroundColor(Color color)
{
    // The spinner and the picture's view are made in setup, so the colour can't be set before
    // that.
    ImageView::setBackgroundColor(color);
    m_activityIndicator->setBackgroundColor(color);
    m_imageView->setBackgroundColor(color);
}

void QELImageView::layoutSubviews()
{
    m_imageView->setFrame(bounds());
    centerInSuperview(*m_activityIndicator);
    if (m_refreshButton)
        centerInSuperview(*m_refreshButton);
}

} // namespace lumora
