/*
 * Holds pictures either as fixed pixels or as a drawing that runs again when another pixel size is
 * needed. Copies of an image share one source, while cap insets and rendering mode belong to each
 * copy, so changing them never touches the source. Drawing works out the density from the
 * painter's transform and asks the source for pixels to match. A source with a drawing keeps only
 * its latest rendering, guarded by a mutex. An image without a source is empty and draws nothing.
 */
#include "platform/graphics/image.h"

#include "platform/base/device.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <mutex>

namespace lumora {

namespace {

// A few bytes from a server can claim any size at all.
constexpr qint64 mostDecodedPixels = 50'000'000;

QSize pixelSize(Size size, float scale)
{
    // Rounds to whole pixels but never below one: 10.3 points at scale 2 give 21 pixels.
    const auto pixels = [scale](float points) { return std::max(int(std::lround(points * scale)), 1); };
    return {pixels(size.width), pixels(size.height)};
}

bool hasArea(Size size)
{
    // An infinite size would pass the first two tests, and NaN fails them.
    return size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height);
}

QImage render(Size size, float scale, Opacity opacity, const Image::Drawing& drawing)
{
    const bool isOpaque = opacity == Opacity::Opaque;
    QImage pixels(pixelSize(size, scale), isOpaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // Qt gives a null image when it cannot allocate the pixels. Callers have to expect that.
    if (pixels.isNull())
        return pixels;
    // A new QImage holds arbitrary memory, so it is filled even when the drawing is meant to cover
    // it.
    pixels.fill(isOpaque ? Qt::black : Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The factor comes from the rounded pixels and not from the scale, so the drawing reaches the
    // edges exactly: 21 pixels for 10.3 points make it 2.04 instead of 2.
    painter.scale(qreal(pixels.width()) / size.width, qreal(pixels.height()) / size.height);
    drawing(painter);
    return pixels;
}

float densityOf(const QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    // The length of each transformed axis, which also holds under rotation: after a quarter turn
    // m11 is 0 but m12 still carries the scale. The larger axis decides, so neither gets too few
    // pixels.
    return float(std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22())));
}

// The edges of the two caps and the middle along one axis. Caps give way when there is no room for them.
std::array<qreal, 4> sliceEdges(qreal start, qreal length, qreal firstCap, qreal lastCap)
{
    // Caps of 30 and 10 on a length of 20 shrink by half, which gives the edges 0, 15, 15 and 20
    // and leaves no middle.
    const qreal shrink = firstCap + lastCap > length ? length / (firstCap + lastCap) : 1;
    return {start, start + firstCap * shrink, start + length - lastCap * shrink, start + length};
}

void drawNineSlices(QPainter& painter, QRectF target, const QImage& pixels, Size size, Insets caps)
{
    const qreal xScale = pixels.width() / size.width;
    const qreal yScale = pixels.height() / size.height;
    // The source is cut in pixels, rounded down so that cuts fall between pixels. The target is
    // cut in points, so the caps keep their size and only the middle stretches.
    const auto fromX = sliceEdges(0, pixels.width(), std::floor(caps.left * xScale), std::floor(caps.right * xScale));
    const auto fromY = sliceEdges(0, pixels.height(), std::floor(caps.top * yScale), std::floor(caps.bottom * yScale));
    const auto toX = sliceEdges(target.x(), target.width(), caps.left, caps.right);
    const auto toY = sliceEdges(target.y(), target.height(), caps.top, caps.bottom);

    // Soft edges would show as seams between the slices.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF to(QPointF(toX[column], toY[row]), QPointF(toX[column + 1], toY[row + 1]));
            QRectF from(QPointF(fromX[column], fromY[row]), QPointF(fromX[column + 1], fromY[row + 1]));
            // Caps may leave no middle in the source; the slice then still has one pixel to
            // stretch.
            from.setSize(from.size().expandedTo({1, 1}));
            if (!to.isEmpty())
                painter.drawImage(to, pixels, from);
        }
    }
}

} // namespace

// Either fixed pixels, or a drawing with the pixels that it gave last.
class Image::Source final {
public:
    Source(Size pointSize, float scale, QImage pixels)
        : size(pointSize)
        , opacity(pixels.hasAlphaChannel() ? Opacity::Transparent : Opacity::Opaque)
        , m_latest{scale, std::move(pixels)}
    {
    }

    Source(Size pointSize, Drawing keptDrawing, Opacity drawingOpacity)
        : size(pointSize)
        , opacity(drawingOpacity)
        , drawing(std::move(keptDrawing))
    {
    }

    float scale() const { return drawing ? Device::pixelDensity() : m_latest.density; }

    QImage pixels(float density) const
    {
        // Fixed pixels never change after construction, so they need no lock, and the density
        // asked for makes no difference.
        if (!drawing)
            return m_latest.pixels;
        std::lock_guard lock(m_mutex);
        // Sizes are compared instead of densities, so 10 points at 2 and at 2.01 share one
        // rendering of 20 pixels. At first the kept image is null, which matches no size. The
        // drawing runs with the mutex held, so it must not ask this same source for pixels.
        if (m_latest.pixels.size() != pixelSize(size, density))
            m_latest = {density, render(size, density, opacity, drawing)};
        return m_latest.pixels;
    }

    const Size size;
    const Opacity opacity;
    const Drawing drawing;

private:
    struct Rendering {
        float density = 0;
        QImage pixels;
    };

    mutable std::mutex m_mutex;
    mutable Rendering m_latest;
};

Image::Image(QImage pixels, float scale)
{
    if (pixels.isNull() || scale <= 0)
        return;
    // Only two formats are kept, the same that render() makes, and the presence of an alpha
    // channel picks between them.
    pixels.convertTo(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The scale is kept in the source. A ratio in the pixels as well would make Qt apply it a
    // second time.
    pixels.setDevicePixelRatio(1);
    // 200 pixels at scale 2 make 100 points.
    const Size size{float(pixels.width()) / scale, float(pixels.height()) / scale};
    m_source = std::make_shared<Source>(size, scale, std::move(pixels));
}

Image Image::named(const QString& name)
{
    static std::mutex mutex;
    static auto* loaded = new QHash<QString, Image>;

    // A name with or without its ending leads to the same entry.
    const QString baseName = name.endsWith(u".png") || name.endsWith(u".jpg") ? name.chopped(4) : name;
    std::lock_guard lock(mutex);
    if (const auto found = loaded->constFind(baseName); found != loaded->constEnd())
        return *found;

    QFile file(resourcePath("images/" + baseName + ".svg"));
    const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Without data the size stays invalid, with negative sides, so scalable() gives an empty
    // image.
    const QSize natural = svg.isEmpty() ? QSize() : QSvgRenderer(svg).defaultSize();
    const Size size{float(natural.width()), float(natural.height())};
    // The drawing keeps the bytes and parses them for each rendering, so no renderer is shared
    // between threads.
    const Image image = scalable(
        size, [svg, natural](QPainter& painter) { QSvgRenderer(svg).render(&painter, QRectF({}, natural)); },
        Opacity::Transparent);
    if (!image)
        LOG_WARNING("There is no picture named %@", name);
    // Empty images are kept too, so a missing picture is searched for and logged once.
    return *loaded->insert(baseName, image);
}

Image Image::fromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, as cameras write it.
    reader.setAutoTransform(true);
    // An SVG file may refer to local files, so it is not read from outside.
    if (!reader.canRead() || reader.format().startsWith("svg"))
        return {};
    // The size is asked for before any pixels are decoded. The product is taken in 64 bits: 50,000
    // by 50,000 would overflow an int.
    if (const QSize size = reader.size(); qint64(size.width()) * size.height() > mostDecodedPixels)
        return {};
    // A failed read gives a null QImage, which the constructor turns into an empty image.
    return Image(reader.read());
}

Image Image::draw(Size size, const Drawing& drawing, Opacity opacity, float scale)
{
    if (!hasArea(size))
        return {};
    // A scale of zero or less stands for the density of the device.
    scale = scale > 0 ? scale : Device::pixelDensity();
    Image image;
    // The drawing runs here once and is not kept, so the result has fixed pixels.
    if (QImage pixels = render(size, scale, opacity, drawing); !pixels.isNull())
        image.m_source = std::make_shared<Source>(size, scale, std::move(pixels));
    return image;
}

Image Image::drawScalable(Size size, Drawing drawing, Opacity opacity)
{
    const Image image = scalable(size, std::move(drawing), opacity);
    // Renders at the device's density now, on the calling thread, so that a first use at that
    // density finds the pixels ready. scalable() alone would put this off.
    image.pixels();
    return image;
}

Image Image::scalable(Size size, Drawing drawing, Opacity opacity)
{
    Image image;
    if (hasArea(size))
        image.m_source = std::make_shared<Source>(size, std::move(drawing), opacity);
    return image;
}

Size Image::size() const { return m_source ? m_source->size : Size{}; }

float Image::scale() const { return m_source ? m_source->scale() : 1; }

bool Image::isOpaque() const { return m_source && m_source->opacity == Opacity::Opaque; }

bool Image::isScalable() const { return m_source && m_source->drawing; }

QImage Image::pixels() const { return pixels(scale()); }

QImage Image::pixels(float density) const { return m_source ? m_source->pixels(density) : QImage(); }

Image Image::resizable(Insets capInsets) const
{
    Image image = *this;
    image.m_capInsets = capInsets;
    return image;
}

Image Image::stretchable(float leftCapWidth, float topCapHeight) const
{
    // Leaves one point between the caps to stretch: a length of 21 with a cap of 10 gives a far
    // cap of 10. Without a near cap there is no far cap either, and the whole axis stretches.
    const auto farCap = [](float cap, float length) { return cap > 0 ? std::max(length - cap - 1, 0.f) : 0; };
    return resizable({.top = topCapHeight,
        .left = leftCapWidth,
        .bottom = farCap(topCapHeight, size().height),
        .right = farCap(leftCapWidth, size().width)});
}

Image Image::withRenderingMode(RenderingMode mode) const
{
    Image image = *this;
    image.m_renderingMode = mode;
    return image;
}

Image Image::tinted(const Color& color) const
{
    // Captures a copy of the image, which keeps its source alive for as long as the tinted one may
    // render again.
    const auto drawing = [shape = *this, color](QPainter& painter) {
        shape.drawAtPoint(painter, {});
        // The fill takes on the alpha of what was drawn and replaces its color. The transform is
        // reset because the viewport is in pixels, not points.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.resetTransform();
        painter.fillRect(painter.viewport(), color.toQt());
    };
    // A scalable image stays scalable, so the tint is redone at each new density. Fixed pixels are
    // tinted once at their own scale.
    Image image = isScalable() ? scalable(size(), drawing, Opacity::Transparent)
                               : draw(size(), drawing, Opacity::Transparent, scale());
    image.m_capInsets = m_capInsets;
    return image;
}

Image Image::scaledTo(Size newSize, Opacity opacity, float newScale) const
{
    if (!m_source)
        return {};
    // Capturing by reference works because draw() runs the drawing before it returns and does not
    // keep it.
    return draw(
        newSize,
        [&](QPainter& painter) {
            const QSize wanted = painter.viewport().size();
            // A scalable source renders close to the wanted width: 80 pixels for 40 points ask for
            // density 2. Fixed pixels come as they are and are resampled below.
            const QImage source = pixels(float(wanted.width()) / size().width);
            painter.resetTransform();
            // Unlike a painter, this averages all the source pixels, so fine detail does not shimmer.
            painter.drawImage(0, 0, source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        },
        opacity, newScale);
}

void Image::drawInRect(QPainter& painter, Rect rect) const
{
    const QRectF target = rect.toQt();
    if (!m_source || target.isEmpty())
        return;
    // Also undoes the antialiasing that drawNineSlices() turns off.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_capInsets) {
        drawNineSlices(painter, target, pixels(densityOf(painter)), size(), *m_capInsets);
    } else {
        // Stretching raises the density needed: 10 by 10 points drawn into 30 by 20 have a stretch
        // of 2, so a painter at density 2 asks for 4. Sliced images skip this, since their caps
        // are not enlarged.
        const qreal stretch = std::min(target.width() / size().width, target.height() / size().height);
        painter.drawImage(target, pixels(float(densityOf(painter) * stretch)));
    }
    painter.restore();
}

void Image::drawAtPoint(QPainter& painter, Point topLeft) const
{
    // The target is given in points, so the picture keeps its size however many pixels the source
    // returns.
    if (m_source)
        painter.drawImage(QRectF(topLeft.x, topLeft.y, size().width, size().height), pixels(densityOf(painter)));
}

// Sources compare by identity: copies of one image are equal if their insets and mode are, but two
// images decoded from the same data are not.
bool Image::operator==(const Image&) const = default;

} // namespace lumora
