/*
 * Picks a version for the given bounds, loads its address and reports each step to the delegate.
 * Choices pass from updateImageURLForBounds through updateImageURL to load, which is skipped while
 * the address stays the same. m_request holds the one load in progress, and m_showsImageObject
 * decides whether its picture fades in or simply replaces the last one.
 */
#include "screens/gallery/ken_burns/sized_image_view.h"

#include "platform/reactive/operators.h"
#include "platform/ui/view_animation.h"
#include "screens/gallery/ken_burns/image_view_helper.h"
#include "screens/gallery/picture_loader.h"

namespace lumora {

namespace {

constexpr double kFadeDuration = 0.3;

} // namespace

TQImageView::TQImageView(
    const Rect& frame, std::optional<TQImageObject> imageObject, std::weak_ptr<TQImageViewDelegate> firstDelegate)
    : ImageView(frame)
    , delegate(std::move(firstDelegate))
    , m_imageObject(std::move(imageObject))
{
}

TQImageView::TQImageView(const Rect& frame, const QString& imageUrl)
    : TQImageView(frame, TQImageObject::imageObjectWithUrl(imageUrl))
{
}

void TQImageView::setup()
{
    ImageView::setup();
    setUserInteractionEnabled(false);
    setOpaque(true);
    updateImageURLForCurrentBounds();
}

void TQImageView::setImageObject(std::optional<TQImageObject> imageObject)
{
    // Compared before the old object is overwritten. An equal object keeps the flag, so its next
    // version appears without a fade.
    m_showsImageObject = m_showsImageObject && imageObject == m_imageObject;
    m_imageObject = std::move(imageObject);
    if (m_imageObject)
        return updateImageURLForCurrentBounds();
    // The request goes first, so that a late picture cannot fill the emptied view. Clearing the
    // address lets the same one load again later. The load state stays as it was.
    m_request.reset();
    setImage({});
    m_currentImageURLString.clear();
    m_currentImageURLObject.reset();
}

void TQImageView::updateImageURLForBounds(const Rect& bounds)
{
    if (!m_imageObject)
        return;
    const TQImageUrlObject* version = TQImageViewHelper::imageURLForSizeDiscardRetina(
        bounds.size(), m_imageObject->imageUrls, shouldDiscardRetinaVersions);
    // Kept as a copy, because the pointer leads into m_imageObject, which may be replaced.
    m_currentImageURLObject = version ? std::optional(*version) : std::nullopt;
    updateImageURL(version ? version->url : QString());
}

void TQImageView::updateImageURL(const QString& url)
{
    // With no address to load, the present picture, request and state all stay.
    if (url.isEmpty())
        return;
    if (url == m_currentImageURLString)
        return setStateNotifyDelegate(m_loadState);
    m_currentImageURLString = url;
    load();
    setStateNotifyDelegate(TQImageViewState::Loading);
}

void TQImageView::load()
{
    const auto show = [this](const Image& image) {
        // Another size of the picture on show takes its place unnoticed. A fade would blink in the middle of a zoom.
        if (std::exchange(m_showsImageObject, true))
            setImage(image);
        else
            updateImageAnimated(image);
        setStateNotifyDelegate(TQImageViewState::Loaded);
    };
    // Drops the earlier load, so that a slow one cannot replace the version chosen after it. A
    // failure leaves the picture on show.
    m_request.reset();
    loadPictureAt(m_currentImageURLString, context)
        | subscribe(m_request, show, [this](const Error&) { setStateNotifyDelegate(TQImageViewState::Failed); });
}

void TQImageView::updateImageAnimated(const Image& image)
{
    // Hides the whole view before the image changes, so a previous picture vanishes at once
    // instead of blending over.
    setAlpha(0);
    setImage(image);
    animate(kFadeDuration, [this] { setAlpha(1); });
}

void TQImageView::setStateNotifyDelegate(TQImageViewState state)
{
    // The new state is stored before the call, so a delegate that asks for state() already gets
    // it.
    const TQImageViewState old = std::exchange(m_loadState, state);
    // The delegate may let go of the view.
    const auto self = strong(this);
    if (const auto listener = delegate.lock())
        listener->imageViewSwitchedState(*this, old, state);
}

} // namespace lumora
