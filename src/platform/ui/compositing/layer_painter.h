// Says how each layer of the drawn tree looks, as the steps of a display list. Layers that cannot be seen are passed
// over, and their draw() is not called.
#pragma once

#include "platform/ui/compositing/quad_list.h"

namespace lumora {

class LayerPainter final {
public:
    // `lastVersion` is that of the drawn tree when it was last painted.
    explicit LayerPainter(float density, quint64 lastVersion = 0)
        : m_density(density)
        , m_lastVersion(lastVersion)
    {
    }

    // What is inside the layer, whatever its own place, opacity and shadow.
    DisplayList paint(Layer&, const QTransform& toTarget, const QRect& target, const QRect& toPaint);

    // Whether any of the changes since the last version can be seen.
    bool sawChange() const { return m_sawChange; }
    // The pixels that blurs read, all of which must be painted together.
    QRect blurredArea() const { return m_blurredArea; }

private:
    void addPlaced(QuadList&, const Placement&, const PaintContext& outer, quint64 version);
    void addLayer(QuadList&, Layer&, const PaintContext&);
    void addClipped(QuadList&, Layer&, const PaintContext&);
    void addTransition(QuadList&, Layer&, const PaintContext&);
    void addInside(QuadList&, Layer&, const PaintContext&);
    void addDrawing(QuadList&, Layer&, const PaintContext&) const;
    void addPicture(QuadList&, Layer&, const PaintContext&) const;
    void addBox(QuadList&, const Layer&, const PaintContext&, Color, float borderWidth = 0) const;
    void addShadow(QuadList&, Layer&, const PaintContext&) const;

    const float m_density;
    const quint64 m_lastVersion;
    bool m_sawChange = false;
    QRect m_blurredArea;
};

} // namespace lumora
