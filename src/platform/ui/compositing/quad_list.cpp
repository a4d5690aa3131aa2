/*
 * Turns areas into draw steps, from the frontmost to the one furthest back, and leaves out what
 * something opaque already covers. Add calls map an area through a PaintContext, snap it to whole
 * pixels where its edges run along rows and columns, and cut it to m_uncovered. That region
 * shrinks with opaque quads and grows again where a blur must read, so whatever is in front has to
 * be added first. takeSteps() reverses the list at the end, since painting goes from back to
 * front.
 */
#include "platform/ui/compositing/quad_list.h"

#include "platform/ui/layers/layer_state.h"

#include <cmath>

namespace lumora {

namespace {

// Keeping track of smaller holes would cost more than painting under them.
constexpr int kSmallestOccluder = 48 * 48;
// A double too large for an int has no defined conversion, so values are held within a million
// either way first.
constexpr double kFarAway = 1e6;

// The bias keeps rounding errors from deciding where exact halves go.
int nearestPixel(double value) { return int(std::floor(std::clamp(value, -kFarAway, kFarAway) + 0.502)); }

// Whatever has a width at all keeps one pixel of it.
QRect snapped(const QRectF& area)
{
    // The size comes from the rounded edges, not from a rounded width, so boxes that share an edge
    // still meet. From 10.4 to 20.6 gives 10 to 21, 11 pixels.
    const int left = nearestPixel(area.left()), top = nearestPixel(area.top());
    constexpr double kThinnest = 0.2;
    return {left, top, std::max<int>(nearestPixel(area.right()) - left, area.width() > kThinnest),
        std::max<int>(nearestPixel(area.bottom()) - top, area.height() > kThinnest)};
}

// Qt applies the left factor of a product first, so this times toTarget leads from the unit square
// over the area into the target.
QTransform fromUnitSquare(const QRectF& area) { return {area.width(), 0, 0, area.height(), area.x(), area.y()}; }

// From the unit square onto whole pixels, turned and mirrored as `like` is.
QTransform ontoPixels(const QRect& pixels, const QTransform& like)
{
    const auto sign = [](double cell) { return double((cell > 0) - (cell < 0)); };
    const QTransform turn(sign(like.m11()), sign(like.m12()), sign(like.m21()), sign(like.m22()), 0, 0);
    // The turn goes around the middle of the square, so that the square lands on itself. Mirrored,
    // an x of 0 becomes -0.5, then 0.5, then 1.
    return QTransform::fromTranslate(-0.5, -0.5) * turn * QTransform::fromTranslate(0.5, 0.5) * fromUnitSquare(pixels);
}

// Two quarter turns, or a fold that is all but flat, leave traces that would blur text if they were taken seriously.
QTransform withoutTraces(const QTransform& t)
{
    constexpr double kPerspectiveTrace = 1e-7, kSlantTrace = 1e-5;
    if (std::abs(t.m13()) > kPerspectiveTrace || std::abs(t.m23()) > kPerspectiveTrace || t.m33() <= 0)
        return t;
    // isAligned() compares with exact zeros, so traces must become exactly 0. Without perspective
    // m33 only scales the result, and dividing by it leaves 1 in its place.
    const auto cell = [&](double value) { return std::abs(value) < kSlantTrace ? 0 : value / t.m33(); };
    return {cell(t.m11()), cell(t.m12()), cell(t.m21()), cell(t.m22()), t.m31() / t.m33(), t.m32() / t.m33()};
}

Color multiplied(Color a, Color b) { return {a.red * b.red, a.green * b.green, a.blue * b.blue, a.alpha * b.alpha}; }

// Steps that share no pixel can be faded one by one.
bool canFadeSeparately(const DisplayList& steps)
{
    constexpr size_t kMostWorthChecking = 12;
    if (steps.size() > kMostWorthChecking)
        return false;
    QRegion painted;
    for (const DrawStep& step : steps) {
        // Where two steps overlap, the one behind would shine through the one in front once both
        // were faded.
        if (painted.intersects(step.region))
            return false;
        painted += step.region;
    }
    return true;
}

// The four edges across one axis of a nine-patch. Caps that have too little room shrink.
std::array<double, 4> cuts(double start, double length, double firstCap, double lastCap)
{
    // Caps of 30 and 10 in a length of 20 shrink by 0.5 to 15 and 5, which leaves a middle of no
    // width.
    const double shrink = firstCap + lastCap > length ? length / (firstCap + lastCap) : 1;
    return {start, start + firstCap * shrink, start + length - lastCap * shrink, start + length};
}

// Stretching magnifies the filter's reach too, so the middle piece keeps half a pixel clear of the caps.
std::pair<double, double> sourceSpan(int piece, int pixels, double firstCap, double lastCap)
{
    const auto edges = cuts(0, pixels, firstCap, lastCap);
    // In a picture of 23 pixels with caps of 10, the middle begins at 10.499 and is 2.002 wide.
    // Dividing by 2.01 instead of 2 leaves some width even to a middle of one pixel.
    const double inset = piece == 1 && firstCap + lastCap > 0 ? std::min(0.499, (edges[2] - edges[1]) / 2.01) : 0;
    return {(edges[piece] + inset) / pixels, (edges[piece + 1] - edges[piece] - 2 * inset) / pixels};
}

} // namespace

bool PaintContext::isAligned() const
{
    const QTransform& t = toTarget;
    return t.m13() == 0 && t.m23() == 0 && ((t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0));
}

QRect PaintContext::pixelsTouchedBy(const QRectF& area) const
{
    if (area.isEmpty())
        return {};
    // The clip box cuts while the numbers are still floating point, so a huge area need not fit
    // into whole numbers.
    return (toTarget.mapRect(area).adjusted(-2, -2, 2, 2) & QRectF(clipBox)).toAlignedRect();
}

void PaintContext::transformBy(const QTransform& inner) { toTarget = withoutTraces(inner * toTarget); }

void PaintContext::clipTo(const QRectF& area)
{
    if (isAligned()) {
        clipBox &= snapped(toTarget.mapRect(area));
        return;
    }
    // The box around a turned area is larger than the area, so half planes in target coordinates
    // cut off the rest.
    clipBox = pixelsTouchedBy(area);
    const QTransform back = toTarget.inverted();
    for (const HalfPlane& edge : HalfPlane::around(area))
        clipPlanes.push_back(edge.mapped(back));
}

void PaintContext::clipTo(const HalfPlane& plane)
{
    // Two halves that meet along the line overlap by a hair, so that no pixel between them is left out.
    HalfPlane inTarget = plane.mapped(toTarget.inverted());
    inTarget.c += 0.05;
    clipPlanes.push_back(inTarget);
}

void QuadList::addQuad(const PaintContext& context, const QRectF& area, DrawStep step, QSize pixelSize, Edges edges)
{
    step.color = multiplied(step.color, context.tint);
    if (step.color.alpha <= 0 || area.isEmpty())
        return;
    step.toTarget = fromUnitSquare(area) * context.toTarget;
    step.hasHardEdges = context.isAligned();
    step.clip = context.clipPlanes;

    QRect pixels;
    if (step.hasHardEdges) {
        const QRectF exact = context.toTarget.mapRect(area);
        pixels = snapped(exact);
        // A picture that is shown at about its own size is laid pixel on pixel. Others glide between pixels.
        const QSize own = context.toTarget.m11() == 0 ? pixelSize.transposed() : pixelSize;
        // A quarter turn makes m11 0 and swaps the picture's sides. Colours and nine-patch pieces
        // pass the default size of -1 by -1, which no area comes near.
        const bool isAtOwnSize
            = std::abs(own.width() - exact.width()) < 1 && std::abs(own.height() - exact.height()) < 1;
        if (isAtOwnSize && edges == Edges::Own) {
            step.toTarget = ontoPixels({pixels.topLeft(), own}, step.toTarget);
            // Rounding may have come out a pixel short, which would cut off the last row or column
            // of a see-through picture.
            if (!step.isOpaque && !step.external)
                pixels.setSize(own);
        } else if (edges == Edges::Shared) {
            // Neighbouring pieces round their common edge alike, so stretching each onto its
            // snapped pixels leaves no seam.
            step.toTarget = ontoPixels(pixels, step.toTarget);
        }
    } else {
        pixels = context.pixelsTouchedBy(area);
        // If both neighbours smoothed their common edge, what is behind would show through along
        // it. Half planes cut the pieces instead.
        if (edges == Edges::Shared) {
            PaintContext cut = context;
            cut.clipTo(area);
            step.clip = std::move(cut.clipPlanes);
            step.hasHardEdges = true;
        }
    }
    pixels &= context.clipBox;
    step.region = m_uncovered & pixels;
    if (step.region.isEmpty() || !step.toTarget.isInvertible())
        return;

    // Smoothed edges are partly see-through, so a quad that has them cannot hide what is behind
    // it.
    step.isOpaque &= step.color.alpha >= 1 && step.hasHardEdges;
    if (step.isOpaque && step.clip.empty()) {
        // 200 by 10 pixels is too small to be cut out, and 200 by 12 is enough. A small quad that
        // covers all that is left still counts, since everything behind it can then be dropped.
        if (pixels.width() * pixels.height() >= kSmallestOccluder || step.region == m_uncovered)
            m_uncovered -= pixels;
    }
    m_steps.push_back(std::move(step));
}

void QuadList::addColor(const PaintContext& context, const QRectF& area, Color color)
{
    // Opaque is only a first claim here, which addQuad() takes back if the tinted colour lets
    // anything through.
    if (color.alpha > 0)
        addQuad(context, area, {.color = color, .isOpaque = true}, {});
}

void QuadList::addImage(const PaintContext& context, const QRectF& area, const QImage& image, Color color)
{
    if (!image.isNull())
        addQuad(context, area, {.color = color, .isOpaque = !image.hasAlphaChannel(), .image = image}, image.size());
}

void QuadList::addNinePatch(const PaintContext& context, const QRectF& area, const NinePatch& patch, Color color)
{
    if (color.alpha <= 0 || !m_uncovered.intersects(context.pixelsTouchedBy(area)))
        return;
    const auto across = cuts(area.x(), area.width(), patch.caps.left(), patch.caps.right());
    const auto down = cuts(area.y(), area.height(), patch.caps.top(), patch.caps.bottom());
    const QMarginsF& caps = patch.sourceCaps;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !patch.hasMiddle)
                continue;
            const auto [x, width] = sourceSpan(column, patch.pixels.width(), caps.left(), caps.right());
            const auto [y, height] = sourceSpan(row, patch.pixels.height(), caps.top(), caps.bottom());
            const QRectF piece(QPointF(across[column], down[row]), QPointF(across[column + 1], down[row + 1]));
            addQuad(context, piece, {.color = color, .image = patch.pixels, .source = {x, y, width, height}}, {},
                Edges::Shared);
        }
    }
}

void QuadList::addExternal(const PaintContext& context, const QRectF& area, std::shared_ptr<ExternalContent> content)
{
    const QSize size = content->pixelSize();
    addQuad(context, area, {.external = std::move(content)}, size);
}

QRect QuadList::addBlur(const PaintContext& context, const QRectF& area, float radius)
{
    PaintContext within = context;
    within.clipTo(area);
    // A blur that is wholly covered is dropped, but one that shows a single pixel still reads its
    // whole clip box.
    const QRegion region = m_uncovered & within.clipBox;
    if (region.isEmpty())
        return {};
    m_steps.push_back({.kind = DrawStep::Kind::Blur,
        .region = region,
        .clip = within.clipPlanes,
        .color = Color::white().withAlpha(context.tint.alpha),
        .blurredArea = within.clipBox,
        .blurRadius = radius});
    // The blur reads even those pixels that something in front of it covers.
    m_uncovered += within.clipBox;
    return within.clipBox;
}

void QuadList::addGroup(DisplayList content, std::optional<DisplayList> mask, float opacity)
{
    if (!mask && canFadeSeparately(content)) {
        // The content is in painting order while m_steps runs from front to back, so it is taken
        // over in reverse.
        for (auto step = content.rbegin(); step != content.rend(); ++step) {
            step->color.alpha *= opacity;
            step->isOpaque = false;
            m_steps.push_back(std::move(*step));
        }
        return;
    }
    QRect painted;
    for (const DrawStep& step : content)
        painted |= step.region.boundingRect();
    // The group does not shrink m_uncovered, because what is behind it may show through.
    if (const QRegion region = m_uncovered & painted; !region.isEmpty()) {
        m_steps.push_back({.kind = DrawStep::Kind::Group,
            .region = region,
            .color = Color::white().withAlpha(opacity),
            .content = std::move(content),
            .mask = std::move(mask)});
    }
}

DisplayList QuadList::takeSteps()
{
    std::reverse(m_steps.begin(), m_steps.end());
    return std::move(m_steps);
}

} // namespace lumora
