// An sRGB colour with straight alpha, each component from 0 to 1. The default is fully transparent.
#pragma once

#include <QColor>

#include <optional>

namespace lumora {

struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    static constexpr Color clear() { return {}; }
    static constexpr Color black() { return gray(0); }
    static constexpr Color white() { return gray(1); }
    static constexpr Color gray(float white, float alpha = 1) { return {white, white, white, alpha}; }
    static constexpr Color rgb(float red, float green, float blue, float alpha = 1)
    {
        return {red, green, blue, alpha};
    }
    // From 0xRRGGBB.
    static constexpr Color hex(unsigned value, float alpha = 1)
    {
        return {(value >> 16 & 0xff) / 255.f, (value >> 8 & 0xff) / 255.f, (value & 0xff) / 255.f, alpha};
    }
    // Reads RGB, RGBA, RRGGBB or RRGGBBAA, with or without "#". Alpha comes last, unlike in QColor.
    static std::optional<Color> fromHexString(const QString& text);
    static Color fromQt(const QColor& color);

    constexpr Color withAlpha(float newAlpha) const { return {red, green, blue, newAlpha}; }
    QColor toQt() const;

    bool operator==(const Color&) const = default;
};

} // namespace lumora
