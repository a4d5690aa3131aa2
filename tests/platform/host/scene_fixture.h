// A real window with a white view in it, on a clock that stands still.
#pragma once

#include "platform/base/device.h"
#include "platform/ui/special_layers.h"
#include "support/desktop/desktop_driver.h"

#include <QPainter>

#include <gmock/gmock.h>

namespace lumora {

inline constexpr Color kRed = Color::rgb(1, 0, 0);
inline constexpr Color kGreen = Color::rgb(0, 1, 0);
inline constexpr Color kBlue = Color::rgb(0, 0, 1);

// The largest gap in any one channel, from 0 to 255, with alpha ignored: (250, 0, 0) and (255, 3,
// 0) are 5 apart.
inline int distanceBetween(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

MATCHER_P(LooksLike, color, "looks like " + color.toQt().name().toStdString())
{
    *result_listener << "it is " << arg.name().toStdString();
    // Up to 4 levels in each channel still match, so 200 passes for 204 but not for 205.
    return distanceBetween(arg, color.toQt()) <= 4;
}

inline ViewPtr addBox(View& parent, const Rect& frame, Color color, LayerPtr layer = nullptr)
{
    const auto box = parent.add<View>(frame, std::move(layer));
    box->setBackgroundColor(color);
    return box;
}

// Folds the only subview of a replicator view down its middle.
inline void fold(View& replicatorView, float angle)
{
    auto& replicator = static_cast<ReplicatorLayer&>(*replicatorView.layer());
    Layer& content = *replicatorView.subviews().front()->layer();
    withoutAnimation([&] {
        // Read before the anchor point moves and set again after it, so that the new anchor leaves
        // the replicator where it was.
        const Rect frame = replicator.frame();
        replicator.setAnchorPoint({0, 0});
        replicator.setFrame(frame);
        replicator.setInstanceCount(2);
        replicator.setPreservesDepth(true);
        content.setAnchorPoint({0, 0});
        content.setPosition({0, 0});
        content.setTransform(Transform3D::rotation(angle / 2, 0, 1, 0));
        // How deep the free edge lies once the content is turned by half the angle: 100 wide and
        // folded by 60 degrees gives 100 * sin(30°) = 50. The instance transform then turns the
        // copy back by the full angle, which leaves it leaning half the angle the other way.
        const float depth = content.bounds().width * std::sin(angle / 2);
        replicator.setInstanceTransform(Transform3D::translation(0, 0, -depth).rotated(-angle, 0, 1, 0));
    });
}

// Draws black and white columns, each one pixel of the display wide. Any resampling turns them grey.
class PixelColumns final : public View {
public:
    using View::View;

    void draw(QPainter& painter) override
    {
        // Any scale left on the painter would make a column wider than one pixel.
        painter.resetTransform();
        for (int x = 0; x < painter.device()->width(); ++x)
            painter.fillRect(x, 0, 1, painter.device()->height(), x % 2 ? Qt::white : Qt::black);
    }

protected:
    void setup() override { setNeedsDisplay(); }
};

inline bool isSharpAround(const QImage& image, Point point)
{
    const QPoint pixel = (point * Device::pixelDensity()).toQt().toPoint();
    // Compares 60 pairs of neighbours, so 30 pixels to either side of the point must lie inside
    // the image. One grey pixel is enough to fail.
    for (int x = pixel.x() - 30; x < pixel.x() + 30; ++x) {
        if (distanceBetween(image.pixel(x, pixel.y()), image.pixel(x + 1, pixel.y())) != 255)
            return false;
    }
    return true;
}

class SceneTest : public testing::Test {
protected:
    // The order matters: the driver takes the clock and the window takes the root, so each is
    // built after what it needs and destroyed before it.
    ManualClock clock;
    DesktopDriver ui{clock};
    const ViewPtr root = make<View>(Screen::main().bounds());
    const WindowPtr window = showInWindow(root);
};

} // namespace lumora
