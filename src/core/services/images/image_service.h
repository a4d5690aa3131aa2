// Pictures, decoded and scaled for the box that shows them: from the issue's cache when a file there is wide enough,
// else fetched at the box's width and cached. When the fetch fails, a narrower file is better than no picture.
#pragma once

#include "core/model/image.h"
#include "core/webservices/providers/resource_ws_provider.h"
#include "core/webservices/service_register.h"
#include "platform/graphics/image.h"

namespace lumora {

// A view that fits its content asks for AspectFit, every other view for AspectFill.
enum class QELImageServiceScale { Original = 0, ToBox = 1, AspectFill = 2, AspectFit = 3 };

// Safe on any thread. Pictures arrive on a background queue.
class QELImageService final {
public:
    static QELImageService& instance();

    // One picture and completion, or an error. The box is in pixels: the view's size times Device::screenScale().
    // The picture's size is in the same unit; in an enlarged window it has more pixels than that, to stay sharp.
    // Those who ask for the same picture and box at once share one load.
    QELServiceResponse<Image> image(const ImageProtocolPtr&, QELImageServiceScale, Size boxSize,
        const QString& publicationId, const QString& issueId) const;

    // For as long as a view shows what image() gives now: that picture again with more pixels, whenever the window
    // has come to rest at a size that needs them. A failed load sends nothing. Call it on the main thread.
    Signal<Image> sharperImages(const ImageProtocolPtr&, QELImageServiceScale, Size boxSize, const QELContext&) const;

    static Size imageSizeForScaleMode(QELImageServiceScale, Size originalSize, Size boxSize);

private:
    QELImageService() = default;

    Signal<Image> load(const ImageProtocolPtr&, Size box, const QELContext&, const ProgressSubject&) const;

    QELProgressConnectionRegister m_connectionRegister;
    QELResourceWSProvider m_provider;
};

} // namespace lumora
