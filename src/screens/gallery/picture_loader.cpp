#include "screens/gallery/picture_loader.h"

#include "core/services/images/image_service.h"
#include "platform/reactive/operators.h"

namespace lumora {

Signal<Image> loadPictureAt(const QString& address, const QELContext& context)
{
    // The address has decided the size already, so the box only names the cached file.
    constexpr Size kNominalBox{1, 1};
    // Unlike QELSingleURLImage, a set of one keeps the address as it was signed.
    const auto picture = std::make_shared<QELPresizedImages>(std::vector<QELPresizedImage>{{1, 1, address}});
    return QELImageService::instance()
               .image(picture, QELImageServiceScale::Original, kNominalBox, context.publicationId, context.issueId)
               .requestSignal
        | deliverOn(mainQueue());
}

} // namespace lumora
