// The OpenGL textures of the pictures that have been shown. Every call needs the context to be current.
#pragma once

#include <QImage>
#include <QOpenGLFunctions>

#include <unordered_map>

namespace lumora {

class TextureCache final : private QOpenGLFunctions {
public:
    enum class Detail { Full, WithSmallerLevels };

    TextureCache();
    ~TextureCache();

    // Uploads the picture on first use.
    void bind(const QImage&, Detail);
    // Drops the textures of pictures that nobody else holds, and those unused the longest if there are too many.
    void endFrame();

private:
    struct Entry {
        QImage image;
        GLuint texture = 0;
        bool hasSmallerLevels = false;
        quint64 lastFrame = 0;
    };

    void upload(QImage);

    std::unordered_map<qint64, Entry> m_entries;
    quint64 m_frame = 0;
    GLint m_longestSide = 0;
};

} // namespace lumora
