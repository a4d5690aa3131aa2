// Gets the picture at one fixed address through the image service.
#pragma once

#include "core/model/image.h"
#include "platform/graphics/image.h"
#include "platform/reactive/signal.h"

namespace lumora {

// Sends the picture at its own size, or an error, on the main queue. It is cached with the context's issue, and not
// at all when the context names none.
Signal<Image> loadPictureAt(const QString& address, const QELContext&);

} // namespace lumora
