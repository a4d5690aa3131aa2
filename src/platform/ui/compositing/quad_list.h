// Collects the steps of a display list from front to back, so that nothing is painted where it would be covered.
#pragma once

#include "platform/ui/compositing/display_list.h"
#include "platform/ui/compositing/shapes.h"

namespace lumora {

// Where and how the things of one layer land in the target.
struct PaintContext {
    QTransform toTarget;
    QRect clipBox;
    std::vector<HalfPlane> clipPlanes;
    Color tint = Color::white();

    // Whether edges stay along rows and columns. Then they are moved onto whole pixels.
    bool isAligned() const;
    // The pixels within the clip box that an area may touch.
    QRect pixelsTouchedBy(const QRectF&) const;
    void transformBy(const QTransform& inner);
    void clipTo(const QRectF&);
    void clipTo(const HalfPlane&);
};

class QuadList final {
public:
    explicit QuadList(const QRegion& toPaint)
        : m_uncovered(toPaint)
    {
    }

    // The pixels that nothing opaque covers yet.
    const QRegion& uncovered() const { return m_uncovered; }

    void addColor(const PaintContext&, const QRectF& area, Color);
    void addImage(const PaintContext&, const QRectF& area, const QImage&, Color = Color::white());
    void addNinePatch(const PaintContext&, const QRectF& area, const NinePatch&, Color = Color::white());
    void addExternal(const PaintContext&, const QRectF& area, std::shared_ptr<ExternalContent>);
    // Returns the pixels that it reads.
    QRect addBlur(const PaintContext&, const QRectF& area, float radius);
    void addGroup(DisplayList content, std::optional<DisplayList> mask, float opacity);

    DisplayList takeSteps();

private:
    // Of a quad that is made of several, only the whole may be moved or have its edges smoothed.
    enum class Edges { Own, Shared };

    void addQuad(const PaintContext&, const QRectF& area, DrawStep, QSize pixelSize, Edges = Edges::Own);

    QRegion m_uncovered;
    DisplayList m_steps;
};

} // namespace lumora
