/*
 * Keeps one texture for each picture, found by its cacheKey, with the image held beside it. bind
 * uploads a picture when it first meets it and stamps it with the current frame; endFrame goes by
 * those stamps to drop textures, then starts the next frame.
 */
#include "platform/host/texture_cache.h"

#include <QOpenGLContext>

namespace lumora {

namespace {

constexpr qsizetype kBudgetInBytes = 192 << 20;

} // namespace

TextureCache::TextureCache()
{
    initializeOpenGLFunctions();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_longestSide);
}

TextureCache::~TextureCache()
{
    for (const auto& [key, entry] : m_entries)
        glDeleteTextures(1, &entry.texture);
}

void TextureCache::bind(const QImage& image, Detail detail)
{
    // A picture that is altered gets a new key, and with it a new texture.
    Entry& entry = m_entries[image.cacheKey()];
    entry.lastFrame = m_frame;
    if (!entry.texture)
        glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.image.isNull()) {
        entry.image = image;
        upload(image);
    }
    if (detail == Detail::WithSmallerLevels && !std::exchange(entry.hasSmallerLevels, true))
        glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::upload(QImage image)
{
    if (std::max(image.width(), image.height()) > m_longestSide)
        image = image.scaled(image.size().boundedTo({m_longestSide, m_longestSide}));
    const bool isNative
        = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
    const bool takesNative = !QOpenGLContext::currentContext()->isOpenGLES() && Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if (!isNative || !takesNative)
        image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    // OpenGL is told nothing of padding at the row ends, so it is removed by copying.
    if (image.bytesPerLine() != image.width() * 4)
        image = image.copy();

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0,
        isNative && takesNative ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
}

void TextureCache::endFrame()
{
    std::vector<std::pair<quint64, qint64>> byAge;
    qsizetype bytes = 0;
    for (const auto& [key, entry] : m_entries) {
        bytes += entry.image.sizeInBytes();
        // An image that only the cache still holds gets age 0 and sorts first. The added 1 keeps
        // those used in frame 0 apart from them.
        byAge.emplace_back(entry.image.isDetached() ? 0 : entry.lastFrame + 1, key);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        const Entry& entry = m_entries.at(key);
        // Age 0 goes whatever the budget. Of 200 MiB in use, the oldest go until 192 or less
        // remain, but none that this frame has used.
        if (age > 0 && (bytes <= kBudgetInBytes || entry.lastFrame == m_frame))
            break;
        bytes -= entry.image.sizeInBytes();
        glDeleteTextures(1, &entry.texture);
        m_entries.erase(key);
    }
    ++m_frame;
}

} // namespace lumora
