// Small drawn pictures that are made once and shared. Safe on any thread.
#pragma once

#include "platform/graphics/image.h"
#include "ui/components/box_style.h"

#include <QStringList>

namespace lumora {

// The key is the kind of picture and whatever it depends on. `create` must not use the cache itself.
Image cachedImageForKey(const QStringList& key, const std::function<Image()>& create);
QString cacheKeyFor(Color);

// A stretchable box with a one-point border, in the style's colours.
Image genericFallbackImage(const QELArticleCPBoxStyle&);

} // namespace lumora
