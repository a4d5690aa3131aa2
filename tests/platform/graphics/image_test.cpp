/*
 * Checks how pictures are loaded, drawn, tinted, scaled and decoded, mostly by looking at the size
 * and colour of their pixels. Sizes are given in points, and the pixel density decides how many
 * pixels those become. The density is set on Device for the whole process, so a test that depends
 * on it sets it first.
 */
#include "platform/base/device.h"
#include "platform/graphics/image.h"
#include "support/log_capture.h"
#include "support/printers.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Blue, in a red frame two points wide.
void drawFramed(QPainter& painter)
{
    painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    painter.fillRect(QRectF(2, 2, 6, 6), Qt::blue);
}

TEST(Image, NamedPicturesAreSharpAtAnyDensity)
{
    const Image image = Image::named("gfx_reload_simple.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image, Image::named("gfx_reload_simple"));
    // Asking for density 3 gives three pixels for each point, and tinting must not lose that
    // sharpness.
    EXPECT_EQ(image.pixels(3).width(), int(image.size().width) * 3);
    EXPECT_EQ(image.tinted(Color::white()).pixels(3).size(), image.pixels(3).size());

    const LogCapture log;
    EXPECT_FALSE(Image::named("gfx_nothing"));
    EXPECT_TRUE(log.contains("gfx_nothing"));
}

TEST(Image, OnlyAScalableDrawingFollowsTheDensity)
{
    Device::setPixelDensity(2);
    const Image fixed = Image::draw({10, 10}, drawFramed);
    const Image scalable = Image::drawScalable({10, 10}, drawFramed);
    EXPECT_EQ(fixed.pixels(), scalable.pixels());

    Device::setPixelDensity(3);
    // The fixed picture keeps the 20 pixels it got at density 2, while the scalable one is drawn
    // anew with 10 * 3 = 30.
    EXPECT_EQ(fixed.pixels().size(), QSize(20, 20));
    EXPECT_EQ(scalable.pixels().size(), QSize(30, 30));
    // Equal cache keys mean that the second call hands out the same picture instead of drawing it
    // again.
    EXPECT_EQ(scalable.pixels().cacheKey(), scalable.pixels().cacheKey());
    EXPECT_FALSE(Image::draw({0, 10}, drawFramed));
}

TEST(Image, TintKeepsTheShape)
{
    // Only the left half is painted, so the right half has to stay transparent after tinting.
    const Image half = Image::draw({4, 4}, [](QPainter& painter) { painter.fillRect(0, 0, 2, 4, Qt::red); });
    const QImage tinted = half.asTemplate().tinted(Color::rgb(0, 1, 0)).pixels();
    EXPECT_EQ(tinted.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(tinted.pixelColor(3, 0).alpha(), 0);
}

TEST(Image, DecodesAndAveragesWhenScalingDown)
{
    QImage stripes(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x)
            stripes.setPixelColor(x, y, x % 8 == 0 ? Qt::white : Qt::black);
    }
    QBuffer file;
    stripes.save(&file, "PNG");

    const Image decoded = Image::fromData(file.data());
    EXPECT_EQ(decoded.size(), (Size{80, 40}));
    // 5 points at density 2 are 10 pixels, so each covers 8 columns of which one is white. Their
    // average is 255 / 8, about 31; picking single columns would give plain black or white.
    const Image small = decoded.scaledTo({5, 2.5f}, Opacity::Opaque, 2);
    EXPECT_EQ(small.pixels().size(), QSize(10, 5));
    EXPECT_NEAR(qGray(small.pixels().pixel(5, 2)), 255 / 8, 2);

    EXPECT_FALSE(Image::fromData({}));
    EXPECT_FALSE(Image::fromData("<html>Not found</html>"));
    // A header that promises 3.6 billion pixels with no data behind it has to be refused.
    EXPECT_FALSE(Image::fromData("P5 60000 60000 255\n"));
}

} // namespace
} // namespace lumora
