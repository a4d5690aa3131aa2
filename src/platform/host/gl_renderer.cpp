/*
 * Turns a frame's display list into OpenGL draws. render() sets the state they share, then
 * paintAfresh() clears an area of one buffer and paints the steps into it in order. A quad or a
 * blur lands straight in that buffer, while a group first goes through paintAfresh() for deeper
 * buffers and is then laid over its parent. What gets drawn passes through fill(), which takes the
 * target buffer, the texture and its filter as they are bound, so a painter that binds another
 * buffer has to return to its own first.
 */
#include "platform/host/gl_renderer.h"

#include "platform/host/item_surface.h"
#include "platform/ui/compositing/software_renderer.h"

#include <QVector4D>

#include <cmath>

namespace lumora {

namespace {

constexpr GLuint kPositionAttribute = 0;
// Counts buffers of different sizes, not blurs. It is tested before a blur adds its own, so the
// map can go somewhat above it.
constexpr size_t kMostBlurBuffers = 32;
// A picture that is shown at less than this of its size is read from a smaller copy, or it would shimmer.
constexpr double kSmallestDirectScale = 0.5;

// Pixel row 0 becomes -1, the first row of the buffer, so positions here agree with those of
// glScissor and glReadPixels without a flip. Each edge vector holds one coefficient for all four
// sides, which gives four distances in one go.
constexpr char kVertexShader[] = R"(
attribute highp vec2 position;
uniform highp vec2 targetSize;
uniform highp mat3 toTexture;
uniform highp vec4 edgeA, edgeB, edgeC;
varying highp vec3 inTexture;
varying highp vec4 edgeDistances;

void main()
{
    inTexture = toTexture * vec3(position, 1.0);
    edgeDistances = edgeA * position.x + edgeB * position.y + edgeC;
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
})";

// The bias picks the smallest copy of a picture that is still at least as large as it is shown.
constexpr char kFragmentShader[] = R"(
uniform lowp vec4 color;
uniform sampler2D picture, mask;
varying highp vec3 inTexture;
varying highp vec4 edgeDistances;

void main()
{
    lowp vec4 result = color;
#if TEXTURED && PROJECTIVE
    result *= texture2D(picture, inTexture.xy / inTexture.z, -0.5);
#elif TEXTURED
    result *= texture2D(picture, inTexture.xy, -0.5);
#endif
#if MASKED
    result *= texture2D(mask, inTexture.xy).a;
#endif
#if SMOOTH_EDGES
    highp vec2 nearest = min(edgeDistances.xy, edgeDistances.zw);
    result *= clamp(min(nearest.x, nearest.y) + 0.5, 0.0, 1.0);
#endif
    gl_FragColor = result;
})";

// The translation is applied to a point first, then the scale: with an area that starts at x = 100
// and is 200 wide, 150 becomes 50 and then 0.25.
QTransform toUnitSquare(const QRectF& area)
{
    return QTransform::fromScale(1 / area.width(), 1 / area.height()).translate(-area.x(), -area.y());
}

// Scaling by the size turns texture coordinates into texels. If one pixel then steps by one texel,
// mirrored or not, and the offset is whole, pixel centres fall on texel centres and nothing needs
// filtering. An offset of 0.5 would fall between two texels and fails.
bool isPixelOnPixel(const QTransform& toTexture, QSize size)
{
    const QTransform t = toTexture * QTransform::fromScale(size.width(), size.height());
    const auto isWhole = [](double value) { return std::abs(value - std::round(value)) < 1e-3; };
    return t.type() <= QTransform::TxScale && std::abs(std::abs(t.m11()) - 1) < 1e-6
        && std::abs(std::abs(t.m22()) - 1) < 1e-6 && isWhole(t.dx()) && isWhole(t.dy());
}

// Both sides have to be below half: a picture of 400 by 400 counts as small at 150 by 150, but not
// at 150 by 200. A step that shows just a part of its picture never counts.
bool isShownSmall(const DrawStep& step)
{
    const QRectF shown = step.toTarget.mapRect(QRectF(0, 0, 1, 1));
    return step.source == QRectF(0, 0, 1, 1) && shown.width() < step.image.width() * kSmallestDirectScale
        && shown.height() < step.image.height() * kSmallestDirectScale;
}

// Declared ahead because a step can hold drawings itself, so the two comparisons call each other.
bool isSameDrawing(const DisplayList& a, const DisplayList& b);

// External content can change while its step stays the same.
bool isSameStep(const DrawStep& a, const DrawStep& b)
{
    // Images are compared by key, so equal pixels in separate images count as different, which
    // costs a new blur but never shows an old one. A field of the step that affects its pixels has
    // to be compared here, or kept blurs go stale.
    return !a.external && !b.external && a.kind == b.kind && a.region == b.region && a.clip == b.clip
        && a.color == b.color && a.toTarget == b.toTarget && a.hasHardEdges == b.hasHardEdges
        && a.isOpaque == b.isOpaque && a.image.cacheKey() == b.image.cacheKey() && a.source == b.source
        && a.blurredArea == b.blurredArea && a.blurRadius == b.blurRadius && isSameDrawing(a.content, b.content)
        && a.mask.has_value() == b.mask.has_value() && (!a.mask || isSameDrawing(*a.mask, *b.mask));
}

bool isSameDrawing(const DisplayList& a, const DisplayList& b) { return std::ranges::equal(a, b, isSameStep); }

// The steps as far as they touch the area, or nothing if what they paint there cannot be told from them: external
// content, or another blur, which reads pixels around the area too.
std::optional<DisplayList> partsWithin(std::span<const DrawStep> steps, const QRect& area)
{
    DisplayList parts;
    for (const DrawStep& step : steps) {
        const QRegion region = step.region & area;
        if (region.isEmpty())
            continue;
        // This comes after the test for the region, so external content elsewhere does not prevent
        // reuse. External content inside a group gets past it, but isSameStep() then finds the
        // group different every time.
        if (step.external || step.kind == DrawStep::Kind::Blur)
            return std::nullopt;
        parts.push_back(step);
        // With the region cut to the area, a step that grows or shrinks only outside it still
        // compares as the same.
        parts.back().region = region;
    }
    return parts;
}

} // namespace

GlRenderer::GlRenderer()
{
    initializeOpenGLFunctions();
    const QByteArray driver(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    m_driverRunsOnProcessor = driver.contains("llvmpipe") || driver.contains("softpipe");
}

void GlRenderer::resize(QSize size)
{
    // Kept blurs refer to areas of the old picture, so they go too. Buffer 0 is made at once
    // because texture() reads the front of the list without a check.
    m_size = size;
    m_buffers.clear();
    m_keptBlurs.clear();
    buffer(0);
}

GlRenderer::Buffer& GlRenderer::buffer(size_t level)
{
    // Each level has the size of the whole picture, so steps use the same pixel coordinates at any
    // depth. The buffers are held by pointer, so a reference to one stays valid when the list
    // grows.
    while (m_buffers.size() <= level)
        m_buffers.push_back(std::make_unique<Buffer>(m_size));
    return *m_buffers[level];
}

void GlRenderer::render(const Compositor::Frame& frame)
{
    glViewport(0, 0, m_size.width(), m_size.height());
    // Colours are premultiplied throughout, so the source is added as it is.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(kPositionAttribute);
    paintAfresh(frame.steps, frame.area, 0, Color::black());
    glDisableVertexAttribArray(kPositionAttribute);
    // Drops the blurs that no step used in this frame and lowers the mark of the others for the
    // next one.
    std::erase_if(m_keptBlurs, [](KeptBlur& kept) { return !std::exchange(kept.isInUse, false); });
    m_textures.endFrame();
}

void GlRenderer::paintAfresh(const DisplayList& steps, const QRect& area, size_t level, Color background)
{
    buffer(level).bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x(), area.y(), area.width(), area.height());
    glClearColor(background.red, background.green, background.blue, background.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor is for the clear alone. Left on, it would also cut the blits in paintBlur(),
    // whose targets have other sizes and origins.
    glDisable(GL_SCISSOR_TEST);

    for (auto step = steps.begin(); step != steps.end(); ++step) {
        switch (step->kind) {
        case DrawStep::Kind::Quad:
            paintQuad(*step);
            break;
        case DrawStep::Kind::Group:
            paintGroup(*step, level);
            break;
        case DrawStep::Kind::Blur:
            if (m_driverRunsOnProcessor)
                paintBlurOnProcessor(*step, {steps.begin(), step}, level);
            else
                paintBlur(*step, level);
            break;
        }
    }
}

void GlRenderer::paintQuad(const DrawStep& step)
{
    const int edges = step.hasHardEdges ? 0 : SmoothEdges;
    if (step.image.isNull() && !step.external)
        return fill(step, edges, {});

    // One flag decides both the levels asked for and the mipmap filter below. That filter on a
    // texture without its levels would sample as black.
    const bool isSmall = !step.external && isShownSmall(step);
    if (step.external) {
        const GLuint texture = static_cast<ItemSurface&>(*step.external).texture();
        if (!texture)
            return;
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        m_textures.bind(step.image, isSmall ? TextureCache::Detail::WithSmallerLevels : TextureCache::Detail::Full);
    }

    // A target pixel goes back to the unit square and from there into the source. With a source
    // that starts at 0.5 and is 0.5 wide, 0.4 across the square reads the texture at 0.7.
    const QRectF& source = step.source;
    const QTransform toTexture
        = step.toTarget.inverted() * QTransform(source.width(), 0, 0, source.height(), source.x(), source.y());
    if (isPixelOnPixel(toTexture, step.external ? step.external->pixelSize() : step.image.size()))
        setFilter(GL_NEAREST, GL_NEAREST);
    else
        setFilter(isSmall ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, GL_LINEAR);
    fill(step, Textured | edges | (toTexture.isAffine() ? 0 : Projective), toTexture);
}

void GlRenderer::paintGroup(const DrawStep& step, size_t level)
{
    const QRect area = step.region.boundingRect();
    // The content has to be finished before the mask is begun: a group inside the content uses
    // buffer level + 2 for its own content, which would overwrite the mask.
    paintAfresh(step.content, area, level + 1, Color::clear());
    if (step.mask) {
        paintAfresh(*step.mask, area, level + 2, Color::clear());
        // The mask goes on unit 1, where fill() points its sampler. Unit 0 is made active again
        // because the other binds and setFilter() act on the active unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, buffer(level + 2).texture());
        glActiveTexture(GL_TEXTURE0);
    }
    buffer(level).bind();
    glBindTexture(GL_TEXTURE_2D, buffer(level + 1).texture());
    // Picture and mask are read at the same coordinates, as both buffers have the size of the
    // target. The step's colour applies to the finished group, so overlapping parts fade as one.
    fill(step, Textured | (step.mask ? Masked : 0), toUnitSquare(QRect({}, m_size)));
}

// Halving the picture a few times and doubling it again, filtered at each step, comes close to a Gaussian blur.
void GlRenderer::paintBlur(const DrawStep& step, size_t level)
{
    if (!Buffer::hasOpenGLFramebufferBlit())
        return;
    // Cleared before any pointers are collected, since those in `smaller` point into this map.
    if (m_blurBuffers.size() > kMostBlurBuffers)
        m_blurBuffers.clear();

    std::vector<Buffer*> smaller;
    QSize size = step.blurredArea.size();
    // A radius of 10 gives reaches of 2, 4 and 8, so 200 by 100 shrinks to 100 by 50, 50 by 25 and
    // 25 by 13. The lower bound of 2 ensures one halving even for a tiny radius, so `smaller` is
    // not empty.
    for (float reach = 2; reach <= std::max(2.f, step.blurRadius); reach *= 2) {
        size = {(size.width() + 1) / 2, (size.height() + 1) / 2};
        auto& cached = m_blurBuffers[{size.width(), size.height()}];
        if (!cached)
            cached = std::make_unique<Buffer>(size);
        // Rounding up makes 1 by 1 halve to itself, which finds the same buffer again. It is added
        // once, as a buffer must not be copied onto itself.
        if (smaller.empty() || smaller.back() != cached.get())
            smaller.push_back(cached.get());
    }
    const auto whole = [](const Buffer* buffer) { return QRect({}, buffer->size()); };
    const auto copy = [&](Buffer* from, const QRect& area, Buffer* to) {
        Buffer::blitFramebuffer(to, whole(to), from, area, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    };
    copy(&buffer(level), step.blurredArea, smaller.front());
    for (size_t index = 1; index < smaller.size(); ++index)
        copy(smaller[index - 1], whole(smaller[index - 1]), smaller[index]);
    // The way up reuses the buffers of the way down and stops at half size. The last doubling is
    // done by the linear filter as fill() draws.
    for (size_t index = smaller.size() - 1; index > 0; --index)
        copy(smaller[index], whole(smaller[index]), smaller[index - 1]);

    // The blits change which framebuffer is bound.
    buffer(level).bind();
    glBindTexture(GL_TEXTURE_2D, smaller.front()->texture());
    setFilter(GL_LINEAR, GL_LINEAR);
    fill(step, Textured, toUnitSquare(step.blurredArea));
}

// Such a driver waits for all of its threads at each change of buffer, but hands its pixels over for next to nothing.
void GlRenderer::paintBlurOnProcessor(const DrawStep& step, std::span<const DrawStep> behind, size_t level)
{
    const QRect& area = step.blurredArea;
    // Only the picture itself is cleared wherever the frame paints, so only there do the steps tell all of the pixels.
    std::optional<DisplayList> parts = level == 0 ? partsWithin(behind, area) : std::nullopt;
    auto kept = std::ranges::find_if(m_keptBlurs, [&](const KeptBlur& each) {
        return each.level == level && each.area == area && each.radius == step.blurRadius;
    });
    // A new entry has no `behind`, so it fails the test below and gets its picture there.
    if (kept == m_keptBlurs.end())
        kept = m_keptBlurs.insert(kept, {level, area, step.blurRadius});
    // Above level 0 there are no parts to compare, so such a blur is read back each time.
    if (!parts || !kept->behind || !isSameDrawing(*kept->behind, *parts)) {
        QImage pixels(area.size(), QImage::Format_RGBA8888_Premultiplied);
        // Returning before the entry is marked as in use lets render() drop it at the end of the
        // frame, unless it was marked earlier.
        if (pixels.isNull())
            return;
        // Reads the buffer that is bound, which is this level's. Rows of four-byte pixels have no
        // padding in either layout, so they fit the image directly.
        glReadPixels(area.x(), area.y(), area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
        pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
        kept->picture = coarselyBlurred(pixels, step.blurRadius);
        kept->behind = std::move(parts);
    }
    kept->isInUse = true;
    m_textures.bind(kept->picture, TextureCache::Detail::Full);
    setFilter(GL_LINEAR, GL_LINEAR);
    fill(step, Textured, toUnitSquare(area));
}

QOpenGLShaderProgram& GlRenderer::program(int features)
{
    QOpenGLShaderProgram& program = m_programs[features];
    if (program.isLinked())
        return program;
    // The sources test these names with #if, so each is defined as 1 or 0. Features of 5, for
    // instance, turn on TEXTURED and SMOOTH_EDGES and leave the other two at 0.
    const auto define = [&](const char* name, Feature feature) {
        return "#define " + QByteArray(name) + (features & feature ? " 1\n" : " 0\n");
    };
    program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment,
        define("TEXTURED", Textured) + define("PROJECTIVE", Projective) + define("SMOOTH_EDGES", SmoothEdges)
            + define("MASKED", Masked) + kFragmentShader);
    // A location takes effect at linking, so it has to be bound before that. One fixed number lets
    // render() enable the attribute once for all programs.
    program.bindAttributeLocation("position", kPositionAttribute);
    program.link();
    return program;
}

void GlRenderer::setFilter(GLint smaller, GLint larger)
{
    // The filter belongs to the bound texture and stays with it, so it has to be set after
    // binding.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smaller);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, larger);
}

void GlRenderer::fill(const DrawStep& step, int features, const QTransform& toTexture)
{
    QOpenGLShaderProgram& shader = program(features);
    shader.bind();
    const Color color = step.color;
    // Alpha is multiplied in to suit the blending: red at half strength becomes 0.5, 0, 0, 0.5.
    shader.setUniformValue("color", QVector4D(color.red, color.green, color.blue, 1) * color.alpha);
    shader.setUniformValue("targetSize", QSizeF(m_size));
    if (features & Textured)
        shader.setUniformValue("toTexture", toTexture);
    if (features & Masked)
        shader.setUniformValue("mask", 1);

    // The shader gives full coverage half a pixel inside an edge, half on it and none half a pixel
    // outside. These edges lie that half pixel further out, so the geometry keeps the pixels that
    // fade.
    std::vector<HalfPlane> outerEdges;
    if (features & SmoothEdges) {
        const QTransform back = step.toTarget.inverted();
        QVector4D a, b, c;
        for (int index = 0; const HalfPlane& side : HalfPlane::around({0, 0, 1, 1})) {
            const HalfPlane edge = side.mapped(back);
            a[index] = float(edge.a);
            b[index] = float(edge.b);
            c[index++] = float(edge.c);
            outerEdges.push_back({edge.a, edge.b, edge.c + 0.5});
        }
        shader.setUniformValue("edgeA", a);
        shader.setUniformValue("edgeB", b);
        shader.setUniformValue("edgeC", c);
    }

    std::vector<GLfloat> triangles;
    // The rectangles of a region do not overlap, so a translucent step is not blended twice on any
    // pixel.
    for (const QRect& rect : step.region) {
        QPolygonF outline = step.clippedOutline(rect);
        for (const HalfPlane& edge : outerEdges)
            outline = clipped(outline, edge);
        // Splits the outline into a fan around its first corner, which suits convex shapes: five
        // corners give three triangles, and fewer than three give none.
        for (qsizetype corner = 2; corner < outline.size(); ++corner) {
            for (const QPointF point : {outline.at(0), outline.at(corner - 1), outline.at(corner)})
                triangles.insert(triangles.end(), {GLfloat(point.x()), GLfloat(point.y())});
        }
    }
    if (step.isOpaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    // No vertex buffer is used, so OpenGL reads this memory during the draw, and `triangles` has
    // to live until then.
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, triangles.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles.size() / 2));
}

} // namespace lumora
