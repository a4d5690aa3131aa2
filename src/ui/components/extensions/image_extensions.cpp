/*
 * Crops and tints images, draws shadows behind them, derives colours, and applies the results to
 * buttons. The shadow functions tint the same image twice or once and paint the shadow first, on a
 * canvas enlarged by the offset. setColor() builds on them to give a button's icon the same colour
 * and shadow as its title.
 */
#include "ui/components/extensions/image_extensions.h"

#include "platform/ui/controls/label.h"

#include <QPainter>
#include <QRandomGenerator>

namespace lumora {

namespace {

// The sign of an offset says just where the shadow goes; the canvas grows either way.
Size grownBy(Size size, Size offset)
{
    return {size.width + std::abs(offset.width), size.height + std::abs(offset.height)};
}

Color shifted(Color color, double amount)
{
    const auto shift = [amount](float component) { return float(std::clamp(component + amount, 0.0, 1.0)); };
    return {shift(color.red), shift(color.green), shift(color.blue), color.alpha};
}

} // namespace

Image croppedImage(const Image& image, const Rect& rect)
{
    const float scale = std::max(1.f, image.scale());
    const QImage pixels = image.pixels();
    // Converts points to pixels, widens to whole pixels and cuts off what lies outside the image.
    // At scale 1, a span from 1.5 to 3.5 becomes the pixels from 1 to 4. If nothing is left, the
    // result is an empty image.
    const QRect area = QRectF(rect.origin().toQt() * scale, rect.size().toQt() * scale).toAlignedRect() & pixels.rect();
    return area.isEmpty() ? Image() : Image(pixels.copy(area), image.scale());
}

Image imageBySettingColorOnFilledAreas(const Image& image, Color color) { return image.tinted(color); }

Image imageBySettingColorOnFilledAreas(const Image& image, Color color, Color shadowColor, Size offset)
{
    // A negative offset moves the image instead, so that the shadow starts at 0. For (-2, 3) the
    // image is drawn at (2, 0) and the shadow at (0, 3).
    const Point corner{std::max(0.f, -offset.width), std::max(0.f, -offset.height)};
    return Image::drawScalable(grownBy(image.size(), offset),
        [=, shape = image.tinted(color), shadow = image.tinted(shadowColor)](QPainter& painter) {
            shadow.drawAtPoint(painter, corner + Point{offset.width, offset.height});
            shape.drawAtPoint(painter, corner);
        });
}

Image imageByCastingShadowWithColor(const Image& image, Color color, Size offset)
{
    const Size grown = grownBy(image.size(), offset);
    const Size canvas{std::trunc(grown.width), std::trunc(grown.height)};
    // Here a positive height moves the shadow up, so the image stands at the bottom. A 10 by 10
    // image with the offset (2, 3) gets a canvas of 12 by 13, with the image at (0, 3) and the
    // shadow at (2, 0).
    const Point corner{0, canvas.height - image.size().height};
    const auto draw = [&](QPainter& painter) {
        image.tinted(color).drawAtPoint(painter, corner + Point{offset.width, -offset.height});
        image.drawAtPoint(painter, corner);
    };
    return Image::draw(canvas, draw, Opacity::Transparent, 1);
}

Color randomColorWithAlphaMin(float alphaMin, float alphaMax)
{
    // Gives steps of a tenth from 0 to 0.9, so a component never reaches 1.
    const auto draw = [] { return float(QRandomGenerator::global()->bounded(10)) / 10; };
    // The lower limit is applied last and wins if the two limits cross.
    return {draw(), draw(), draw(), std::max(std::min(draw(), alphaMax), alphaMin)};
}

Color lighterColor(Color color) { return shifted(color, 0.2); }

Color darkerColor(Color color) { return shifted(color, -0.2); }

Color colorWithHuePercent(Color color, float hue, float brightness, float saturation)
{
    const QColor source = color.toQt();
    // The hue of a grey is -1, which the limit turns into 0.
    const auto scaled = [](float component, float factor) { return std::clamp(component * factor, 0.f, 1.f); };
    return Color::fromQt(QColor::fromHsvF(scaled(source.hsvHueF(), hue), scaled(source.hsvSaturationF(), saturation),
        scaled(source.valueF(), brightness), source.alphaF()));
}

void setBackgroundImage(Button& button, const Image& image, ControlState state, int leftCapWidth, int topCapHeight)
{
    button.setBackgroundImage(image.stretchable(float(leftCapWidth), float(topCapHeight)), state);
}

void setColor(Button& button, Color color, Color shadowColor, Size shadowOffset,
    const std::vector<ControlState>& states, const Image& image)
{
    // Stays empty without an image, and the button then keeps the pictures it has.
    Image icon;
    if (image) {
        // A clear shadow needs no larger canvas, so the icon keeps its size.
        icon = shadowColor == Color::clear()
            ? imageBySettingColorOnFilledAreas(image, color)
            : imageBySettingColorOnFilledAreas(image, color, shadowColor, shadowOffset);
    }
    button.titleLabel()->setShadowOffset(shadowOffset);
    for (const ControlState state : states) {
        button.setTitleColor(color, state);
        button.setTitleShadowColor(shadowColor, state);
        if (icon)
            button.setImage(icon, state);
    }
}

} // namespace lumora
