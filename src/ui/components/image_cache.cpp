/*
 * Keeps drawn pictures in one process-wide cache behind a mutex, and draws a picture only when its
 * key is missing. Keys are built from the resolved colours, so a style without colours shares its
 * box with one that names the defaults.
 */
#include "ui/components/image_cache.h"

#include "platform/base/never_destroyed.h"

#include <QCache>
#include <QPainter>

#include <mutex>

namespace lumora {

namespace {

struct Pictures {
    std::mutex mutex;
    // Each picture costs 1 by default, so at most 100 are kept, and the least recently used go
    // first.
    QCache<QStringList, Image> cache{100};
};

} // namespace

Image cachedImageForKey(const QStringList& key, const std::function<Image()>& create)
{
    auto& pictures = neverDestroyed<Pictures>();
    const std::lock_guard lock(pictures.mutex);
    if (!pictures.cache.contains(key))
        pictures.cache.insert(key, new Image(create()));
    // Copied while the lock is held, since a later insert may delete the cached object.
    return *pictures.cache[key];
}

QString cacheKeyFor(Color color) { return color.toQt().name(QColor::HexArgb); }

Image genericFallbackImage(const QELArticleCPBoxStyle& style)
{
    const Color border = style.borderColor.value_or(Color::gray(0.5f));
    const Color fill = style.backgroundColor.value_or(Color::white());
    return cachedImageForKey({"genericFallbackImage", cacheKeyFor(border), cacheKeyFor(fill)}, [=] {
        static constexpr Size size{16, 9};
        const auto drawBox = [=](QPainter& painter) {
            painter.setBrush(fill.toQt());
            painter.setPen(QPen(border.toQt(), 1));
            painter.drawRect(Rect::ofSize(size).toQt());
        };
        return Image::drawScalable(size, drawBox, fill.alpha == 1 ? Opacity::Opaque : Opacity::Transparent)
            .stretchable(6, 6);
    });
}

} // namespace lumora
