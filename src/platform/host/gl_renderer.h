// Paints display lists with OpenGL, into a texture that keeps its picture from frame to frame.
//
// It is written for drivers that run on the processor as much as for graphics cards: clipping is geometry, not a
// stencil, and each step gets the plainest shader that will do. Every call needs the context to be current.
#pragma once

#include "platform/host/texture_cache.h"
#include "platform/ui/compositing/compositor.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>

#include <map>
#include <span>

namespace lumora {

class GlRenderer final : private QOpenGLFunctions {
public:
    GlRenderer();

    // A new size loses the picture.
    void resize(QSize);
    QSize size() const { return m_size; }
    // Its first row is the top one.
    GLuint texture() const { return m_buffers.front()->texture(); }

    void render(const Compositor::Frame&);

private:
    using Buffer = QOpenGLFramebufferObject;
    enum Feature { Textured = 1, Projective = 2, SmoothEdges = 4, Masked = 8 };

    // Buffer 0 is the picture. A group is painted in the buffers after that of its parent.
    Buffer& buffer(size_t level);
    void paintAfresh(const DisplayList&, const QRect& area, size_t level, Color background);
    void paintQuad(const DrawStep&);
    void paintGroup(const DrawStep&, size_t level);
    void paintBlur(const DrawStep&, size_t level);
    // `behind` is what was painted before it in the same buffer.
    void paintBlurOnProcessor(const DrawStep&, std::span<const DrawStep> behind, size_t level);

    QOpenGLShaderProgram& program(int features);
    void setFilter(GLint smaller, GLint larger);
    // `toTexture` leads from pixels of the target to coordinates in the bound texture.
    void fill(const DrawStep&, int features, const QTransform& toTexture);

    bool m_driverRunsOnProcessor = false;
    QSize m_size;
    TextureCache m_textures;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    std::map<std::pair<int, int>, std::unique_ptr<Buffer>> m_blurBuffers;
    std::map<int, QOpenGLShaderProgram> m_programs;

    // Reading pixels back waits for the driver to paint everything before them, so a blur of what has not changed,
    // such as a frosted bar while something moves in front of it, is painted from the last frame's.
    struct KeptBlur {
        size_t level = 0;
        QRect area;
        float radius = 0;
        // What the blur read, as far as it lies in the area.
        std::optional<DisplayList> behind;
        QImage picture;
        bool isInUse = false;
    };
    std::vector<KeptBlur> m_keptBlurs;
};

} // namespace lumora
