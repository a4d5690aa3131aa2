/*
 * Converts colours between hex text, QColor and the app's own floats, reading text strictly and
 * limiting values only on the way to QColor.
 */
#include "platform/base/color.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora {

std::optional<Color> Color::fromHexString(const QString& text)
{
    static const QRegularExpression form("^#?([0-9a-fA-F]{3,4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
    const QString digits = form.match(text.trimmed()).captured(1);
    if (digits.isEmpty())
        return std::nullopt;

    // Short forms have one digit per component: "#f80" gives 15/15, 8/15 and 0, and "ff800080" has
    // an alpha of 128/255.
    const int width = digits.size() <= 4 ? 1 : 2;
    const auto component = [&](int index) {
        const QString part = digits.mid(index * width, width);
        // Only alpha can be missing, as the pattern demands at least three components; it then
        // counts as opaque.
        return part.isEmpty() ? 1.f : float(part.toInt(nullptr, 16)) / (width == 1 ? 15.f : 255.f);
    };
    return Color{component(0), component(1), component(2), component(3)};
}

Color Color::fromQt(const QColor& color) { return {color.redF(), color.greenF(), color.blueF(), color.alphaF()}; }

// Values above 1 become 1. Negative ones and NaN fail the comparison and become 0.
QColor Color::toQt() const
{
    // Springs overshoot, and QColor warns about anything outside the range.
    const auto limited = [](float value) { return value > 0 ? std::min(value, 1.f) : 0.f; };
    return QColor::fromRgbF(limited(red), limited(green), limited(blue), limited(alpha));
}

} // namespace lumora
