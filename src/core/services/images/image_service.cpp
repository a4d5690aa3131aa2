#include "core/services/images/image_service.h"

#include "core/services/images/image_storage.h"
#include "core/storage/file_operations.h"
#include "platform/base/format.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

// Null when there is none. Files that do not decode are deleted, so that they are not served for ever.
Image cachedImage(const QELImageProtocol& image, Size box, const QELContext& context)
{
    const auto storage = QELImageStorage::forIssue(context);
    while (const auto file = storage->bestFileForImage(image, box, context)) {
        if (Image decoded = Image::fromData(storage->loadData(*file).value_or(QByteArray())))
            return decoded;
        std::ignore = files::remove(QELImageStorage::metaPath(*file));
        if (!files::remove(*file))
            break;
    }
    return {};
}

Result<Image> scaleImage(const Image& original, QELImageServiceScale scale, Size box)
{
    if (original.size() == box)
        return original;
    const Size size = QELImageService::imageSizeForScaleMode(scale, original.size(), box);
    // A picture that keeps its size gains nothing from more pixels.
    const float density = scale == QELImageServiceScale::Original ? original.scale() : 0;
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

    const QString key = formatText("%@_%1.0f_%1.0f", image->imageIdentifier(), boxSize.width, boxSize.height);
    auto response = m_connectionRegister.multicastSignalForKey<Image>(key, [=, this](const ProgressSubject& progress) {
        return Signal<Image>::defer([=, this] {
            return load(image, boxSize, {publicationId, issueId}, progress);
        }) | subscribeOn(backgroundQueue());
    });
    response.requestSignal = response.requestSignal | deliverOn(Queue::serial("no.qel.imageservice.decompressQueue"))
        | tryMap([=](const Image& original) { return scaleImage(original, scale, boxSize); });
    return response;
}

Size QELImageService::imageSizeForScaleMode(QELImageServiceScale scale, Size original, Size box)
{
    if (scale == QELImageServiceScale::Original)
        return original;
    if (scale == QELImageServiceScale::ToBox)
        return box;
    const auto [fit, fill] = std::minmax({box.width / original.width, box.height / original.height});
    const Size exact = original * (scale == QELImageServiceScale::AspectFit ? fit : fill);
    return {std::round(exact.width), std::round(exact.height)};
}

// The request is never conditional: any cached file that a "not modified" could refer to would have been used.
Signal<Image> QELImageService::load(
    const ImageProtocolPtr& image, Size box, const QELContext& context, const ProgressSubject& progress) const
{
    if (const Image cached = cachedImage(*image, box, context)) {
        progress.next(1);
        progress.complete();
        return Signal<Image>::just(cached);
    }

    const auto decodeAndCache = [=](const QELWSResponse& response) -> Result<Image> {
        const Image decoded = Image::fromData(response.data);
        if (!decoded)
            return failure(serviceParseError());
        std::ignore = QELImageStorage::forIssue(context)->saveData(response.data, response.meta, *image, box, context);
        return decoded;
    };
    return m_provider.imageAt(image->urlTextWithImageWidth(unsigned(box.width)), {}, progress).requestSignal
        | deliverOn(Queue::serial("no.qel.imageservice.loadQueue")) | tryMap(decodeAndCache);
}

} // namespace lumora
