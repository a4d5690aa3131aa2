/*
 * Draws content above a soft shadow of itself. The content is rendered once into an off-screen
 * image in device pixels, and a blurred, recoloured copy of that image becomes the shadow. The
 * painter then receives the shadow first and the content second. The blur averages along rows and
 * then columns, several times over.
 */
#include "platform/graphics/shadow.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace lumora {

namespace {

// Three box blurs in a row are close to a Gaussian one.
constexpr int boxPasses = 3;
constexpr int channels = 4;

// Averages each pixel of one row or column with `reach` neighbours on either side; beyond the ends all is clear.
void boxBlur(uchar* first, int count, qsizetype stride, int reach, std::vector<uchar>& copy)
{
    // The one pixel beyond the far margin is read by the last slide of the window, at i = count -
    // 1.
    copy.assign(size_t(count + 2 * reach + 1) * channels, 0);
    for (int i = 0; i < count; ++i)
        std::copy_n(first + i * stride, channels, copy.data() + (i + reach) * channels);

    const int window = 2 * reach + 1;
    const uchar* source = copy.data();
    for (int channel = 0; channel < channels; ++channel) {
        // Starting at half the window makes the division round to nearest: with a window of 3, a
        // total of 5 gives (5 + 1) / 3 = 2.
        int sum = window / 2;
        for (int i = 0; i < window; ++i)
            sum += source[i * channels + channel];
        for (int i = 0; i < count; ++i) {
            first[i * stride + channel] = uchar(sum / window);
            sum += source[(i + window) * channels + channel] - source[i * channels + channel];
        }
    }
}

} // namespace

QImage blurred(const QImage& source, float radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int totalReach = int(std::ceil(radius));
    std::vector<uchar> copy;
    for (int pass = 0; pass < boxPasses; ++pass) {
        // Splits the reach so that the passes add up to it: 4 becomes 1, 1 and 2.
        const int reach = (totalReach + pass) / boxPasses;
        if (reach <= 0)
            continue;
        for (int y = 0; y < image.height(); ++y)
            boxBlur(image.scanLine(y), image.width(), channels, reach, copy);
        for (int x = 0; x < image.width(); ++x)
            boxBlur(image.bits() + x * channels, image.height(), image.bytesPerLine(), reach, copy);
    }
    return image;
}

void drawWithShadow(QPainter& painter, Rect bounds, const Shadow& shadow, const std::function<void(QPainter&)>& draw)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal density = std::sqrt(std::abs(toDevice.determinant()));
    const float radius = float(std::max(shadow.blurRadius, 0.f) * density);
    const int margin = int(std::ceil(radius)) + 1;
    // Without the margin the blur would be cut off at the edges of the image.
    const QRect area = toDevice.mapRect(bounds.toQt()).toAlignedRect().adjusted(-margin, -margin, margin, margin);

    QImage content(area.size(), QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    {
        QPainter contentPainter(&content);
        contentPainter.setRenderHints(painter.renderHints());
        contentPainter.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        draw(contentPainter);
    }

    QImage cast = blurred(content, radius);
    {
        QPainter castPainter(&cast);
        castPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        castPainter.fillRect(cast.rect(), shadow.color.toQt());
    }

    painter.save();
    // Cancels the painter's transform, so that one image pixel lands on one device pixel. The
    // shadow's offset is therefore scaled by the density, but does not turn with a rotated
    // painter.
    painter.setTransform(toDevice.inverted(), true);
    painter.drawImage(QPointF(area.topLeft()) + QPointF(shadow.offset.width, shadow.offset.height) * density, cast);
    painter.drawImage(area.topLeft(), content);
    painter.restore();
}

} // namespace lumora
