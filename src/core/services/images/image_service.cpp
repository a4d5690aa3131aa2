/*
 * Turns a picture request into one shared load, followed by scaling for each requester. The load
 * tries the issue's cache, then the server, whose bytes it stores, and falls back to the widest
 * cached file on an error. The box is enlarged to real pixels for the key, the cache and the
 * request, while scaling takes the box as given plus a density. A second signal repeats this path
 * when the window needs more pixels than before.
 */
#include "core/services/images/image_service.h"

#include "core/services/images/image_storage.h"
#include "core/storage/file_operations.h"
#include "platform/base/device.h"
#include "platform/base/format.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// Null when there is none. Files that do not decode are deleted, so that they are not served for ever.
Image cachedImage(const QELImageProtocol& image, Size box, const QELContext& context)
{
    const auto storage = QELImageStorage::forIssue(context);
    // Each pass deletes the file that failed, so the next finds another candidate or none. If the
    // deletion fails the loop must stop, or it would be given the same file again.
    while (const auto file = storage->bestFileForImage(image, box, context)) {
        if (Image decoded = Image::fromData(storage->loadData(*file).value_or(QByteArray())))
            return decoded;
        std::ignore = files::remove(QELImageStorage::metaPath(*file));
        if (!files::remove(*file))
            break;
    }
    return {};
}

// An issue that was downloaded for offline reading holds some of its pictures at less than the screen's density.
Signal<Image> widestCachedImageOr(const Error& error, const QELImageProtocol& image, const QELContext& context)
{
    const auto storage = QELImageStorage::forIssue(context);
    const auto file = storage->widestFileForImage(image, context);
    const Image decoded = file ? Image::fromData(storage->loadData(*file).value_or(QByteArray())) : Image();
    return decoded ? Signal<Image>::just(decoded) : Signal<Image>::fail(error);
}

// How much finer than its nominal scale the screen is drawn. It comes in halves, so that few sizes are cached.
float windowEnlargement()
{
    constexpr float unnoticeable = 0.1f;
    // A ratio of 1.25 gives 2 * 1.15 = 2.3, rounded up to 3 and halved to 1.5. A ratio of 1.05
    // gives 1.9, then 2, and so stays at 1.
    return std::max(1.f, std::ceil(2 * (Device::pixelDensity() / Device::screenScale() - unnoticeable)) / 2);
}

Result<Image> scaleImage(const Image& original, QELImageServiceScale scale, Size box, float enlargement)
{
    if (original.size() == box)
        return original;
    const Size size = QELImageService::imageSizeForScaleMode(scale, original.size(), box);
    // A picture that keeps its size gains nothing from more pixels.
    const float density = scale == QELImageServiceScale::Original ? original.scale() : enlargement;
    if (Image scaled = original.scaledTo(size, Opacity::Opaque, density))
        return scaled;
    return failure(serviceParseError());
}

} // namespace

QELImageService& QELImageService::instance()
{
    static auto* const service = new QELImageService;
    return *service;
}

QELServiceResponse<Image> QELImageService::image(const ImageProtocolPtr& image, QELImageServiceScale scale,
    Size boxSize, const QString& publicationId, const QString& issueId) const
{
    if (!image || boxSize.isEmpty() || !std::isfinite(boxSize.width * boxSize.height))
        return {Signal<Image>::fail(serviceParseError())};

    // Read once, so that the key, the load and the scaling agree even if the window changes
    // meanwhile.
    const float enlargement = windowEnlargement();
    const Size pixels = boxSize * enlargement;
    // A box of 300 x 200 at an enlargement of 1.5 ends the key with _450_300. The scale mode is
    // left out because scaling comes after the shared part.
    const QString key = formatText("%@_%1.0f_%1.0f", image->imageIdentifier(), pixels.width, pixels.height);
    auto response = m_connectionRegister.multicastSignalForKey<Image>(key, [=, this](const ProgressSubject& progress) {
        // Deferred, so that the cache is searched on the background queue and not in the caller.
        return Signal<Image>::defer([=, this] {
            return load(image, pixels, {publicationId, issueId}, progress);
        }) | subscribeOn(backgroundQueue());
    });
    response.requestSignal = response.requestSignal | deliverOn(Queue::serial("no.qel.imageservice.decompressQueue"))
        | tryMap([=](const Image& original) { return scaleImage(original, scale, boxSize, enlargement); });
    return response;
}

Signal<Image> QELImageService::sharperImages(
    const ImageProtocolPtr& source, QELImageServiceScale scale, Size boxSize, const QELContext& context) const
{
    constexpr double restingTime = 0.3;
    // Shared by the filters and the load step, so that returning to a density already asked for
    // loads nothing: 1, 1.5, 1, 1.5 loads once.
    const auto largest = std::make_shared<float>(windowEnlargement());
    // Tested again after the throttle, because the window may have shrunk back while it came to
    // rest.
    const auto hasGrown = [largest](Unit) { return windowEnlargement() > *largest; };
    // The window may have grown between this call and the subscription.
    return kPixelDensityDidChangeNotification.signal() | startWith(Unit()) | filter(hasGrown) | throttle(restingTime)
        | filter(hasGrown) | switchMap([=, this](Unit) {
              *largest = windowEnlargement();
              return image(source, scale, boxSize, context.publicationId, context.issueId).requestSignal
                  | ignoreErrors();
          });
}

Size QELImageService::imageSizeForScaleMode(QELImageServiceScale scale, Size original, Size box)
{
    if (scale == QELImageServiceScale::Original)
        return original;
    if (scale == QELImageServiceScale::ToBox)
        return box;
    // For a picture of 400 x 300 in a box of 200 x 200 the ratios are 0.5 and 0.667, so AspectFit
    // gives 200 x 150 and AspectFill 267 x 200.
    const auto [fit, fill] = std::minmax({box.width / original.width, box.height / original.height});
    const Size exact = original * (scale == QELImageServiceScale::AspectFit ? fit : fill);
    return {std::round(exact.width), std::round(exact.height)};
}

// The request is never conditional: any cached file that a "not modified" could refer to would have been used.
Signal<Image> QELImageService::load(
    const ImageProtocolPtr& image, Size box, const QELContext& context, const ProgressSubject& progress) const
{
    // No request runs on a hit, so the progress is finished by hand.
    if (const Image cached = cachedImage(*image, box, context)) {
        progress.next(1);
        progress.complete();
        return Signal<Image>::just(cached);
    }

    const auto decodeAndCache = [=](const QELWSResponse& response) -> Result<Image> {
        const Image decoded = Image::fromData(response.data);
        if (!decoded)
            return failure(serviceParseError());
        // The bytes are stored as received, before scaling. A failed write is ignored, as the
        // picture can be shown without it.
        std::ignore = QELImageStorage::forIssue(context)->saveData(response.data, response.meta, *image, box, context);
        return decoded;
    };
    // The fallback comes after decoding, so it covers an undecodable answer as well as a failed
    // request.
    return m_provider.imageAt(image->urlTextWithImageWidth(unsigned(box.width)), {}, progress).requestSignal
        | deliverOn(Queue::serial("no.qel.imageservice.loadQueue")) | tryMap(decodeAndCache)
        | catchError([=](const Error& error) { return widestCachedImageOr(error, *image, context); });
}

} // namespace lumora
