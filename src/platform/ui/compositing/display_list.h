// What a renderer is to paint, back to front, in the pixels of its target. It knows nothing of layers.
#pragma once

#include "platform/base/color.h"
#include "platform/ui/compositing/half_plane.h"

#include <QImage>
#include <QRegion>

#include <memory>

namespace lumora {

class ExternalContent;
struct DrawStep;
using DisplayList = std::vector<DrawStep>;

struct DrawStep {
    enum class Kind {
        // A colour, a picture or external content.
        Quad,
        // Steps that are painted together first, and then faded or masked as one.
        Group,
        // Blurs what has been painted so far.
        Blur,
    };

    Kind kind = Kind::Quad;
    // The step touches only pixels that are in the region and inside all of the planes.
    QRegion region;
    std::vector<HalfPlane> clip;
    // Multiplies whatever the step paints.
    Color color = Color::white();

    // From the unit square to the quad.
    QTransform toTarget;
    // The region and the planes end where the quad does. Otherwise the renderer finds and smooths its edges.
    bool hasHardEdges = false;
    bool isOpaque = false;
    QImage image;
    std::shared_ptr<ExternalContent> external;
    // The part of the picture that is shown, as fractions of its size.
    QRectF source{0, 0, 1, 1};

    DisplayList content;
    std::optional<DisplayList> mask;

    QRect blurredArea;
    float blurRadius = 0;

    // The part of one rectangle of the region that is inside the planes.
    QPolygonF clippedOutline(const QRect& rect) const
    {
        const QRectF area(rect);
        QPolygonF outline({area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()});
        for (const HalfPlane& plane : clip)
            outline = clipped(outline, plane);
        return outline;
    }
};

} // namespace lumora
