// Pictures. An Image is a cheap, immutable value that may be null, and may be made and used on any thread.
// Its size is in points; its scale says how many pixels there are to a point.
#pragma once

#include "platform/base/color.h"
#include "platform/base/geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace lumora {

enum class Opacity { Transparent, Opaque };

class Image final {
public:
    // Draws in points, y downwards, with antialiasing on.
    using Drawing = std::function<void(QPainter&)>;

    // A template is shown in the tint colour of whatever shows it; only its alpha counts.
    enum class RenderingMode { Original, Template };

    Image() = default;
    explicit Image(QImage pixels, float scale = 1);

    // images/<name>.svg of the resources; a ".png" or ".jpg" ending is dropped. Null, and logged, when missing.
    static Image named(const QString& name);

    // Decodes at once, upright and at scale 1. Null for data that is no picture, or is unreasonably large.
    static Image fromData(const QByteArray&);

    // Draws a new picture now, on this thread. A scale of 0 means Device::pixelDensity(). Null for an empty size.
    static Image draw(Size, const Drawing&, Opacity = Opacity::Transparent, float scale = 0);

    // The same, but the picture keeps `drawing` and runs it again when it is wanted at another density, and so stays
    // sharp. `drawing` must own what it uses and be safe on any thread.
    static Image drawScalable(Size, Drawing drawing, Opacity = Opacity::Transparent);

    bool isNull() const { return !m_source; }
    explicit operator bool() const { return !isNull(); }

    Size size() const;
    float scale() const;
    bool isOpaque() const;

    // Whether pixels(density) follows the density, as for named pictures.
    bool isScalable() const;

    // The pixels at scale(), as premultiplied ARGB32 or RGB32. The same picture gives the same QImage::cacheKey().
    QImage pixels() const;
    // The best pixels for showing the picture at that density.
    QImage pixels(float density) const;

    // A resizable picture keeps its caps as they are, and stretches what lies between them.
    Image resizable(Insets capInsets) const;
    // Resizable, stretching the one column and row that follow the caps. A cap of 0 stretches that whole axis.
    Image stretchable(float leftCapWidth, float topCapHeight) const;
    const std::optional<Insets>& capInsets() const { return m_capInsets; }

    Image withRenderingMode(RenderingMode) const;
    Image asTemplate() const { return withRenderingMode(RenderingMode::Template); }
    bool isTemplate() const { return m_renderingMode == RenderingMode::Template; }

    // The picture's shape in one colour, with the same caps. It is no template, and is scalable if this one is.
    Image tinted(const Color&) const;

    // The picture smoothly resampled to fill a size. A scale of 0 means Device::pixelDensity().
    Image scaledTo(Size, Opacity = Opacity::Transparent, float scale = 0) const;

    void drawAtPoint(QPainter&, Point topLeft) const;

    // Equal pictures are copies of one another; pixels are not compared.
    bool operator==(const Image&) const;

private:
    class Source;

    static Image scalable(Size, Drawing, Opacity);

    std::shared_ptr<const Source> m_source;
    std::optional<Insets> m_capInsets;
    RenderingMode m_renderingMode = RenderingMode::Original;
};

} // namespace lumora
