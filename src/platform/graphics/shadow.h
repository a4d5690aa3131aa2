// Shadows under whatever is drawn with a painter.
#pragma once

#include "platform/base/color.h"
#include "platform/base/geometry.h"

#include <functional>

class QImage;
class QPainter;

namespace lumora {

struct Shadow {
    Size offset{};
    float blurRadius = 0;
    Color color{};
};

// Runs `draw` once, and shows what it drew inside `bounds` on top of its shadow.
void drawWithShadow(QPainter&, Rect bounds, const Shadow&, const std::function<void(QPainter&)>& draw);

// The pixels, premultiplied, under a near-Gaussian blur that reaches about `radius` pixels.
QImage blurred(const QImage&, float radius);

} // namespace lumora
