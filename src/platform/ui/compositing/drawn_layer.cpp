/*
 * Carries new model and animation values into the drawn tree and gathers the areas that have to be
 * painted again. updateDrawnTree() marks animated layers and the way up from them, and an Update
 * then runs down from the root through the marked layers. A sublayer is refreshed before it is
 * placed, so its damage can be mapped into its superlayer's bounds and travels up step by step.
 * Placing uses up hasChanged, damage and vacatedArea, so whatever else reads them has to come
 * first.
 */
#include "platform/ui/compositing/drawn_layer.h"

#include "platform/ui/layers/layer_state.h"

#include <cmath>

namespace lumora {

namespace {

// Planes that are closer than this, in points, count as one.
constexpr float kDepthResolution = 0.01f;

quint64 currentVersion = 0;

// An empty area becomes a null rectangle, which a union leaves out; one with a height but no width
// would still stretch it.
QRectF mapArea(const QTransform& mapping, const QRectF& area)
{
    const QRectF mapped = area.isEmpty() ? QRectF() : mapping.mapRect(area);
    // One sum tests all four numbers, as infinity or NaN in one of them survives the addition.
    return std::isfinite(mapped.x() + mapped.y() + mapped.width() + mapped.height()) ? mapped : QRectF();
}

// Rounds to steps of 0.01, so 0.002 and 0.004 both become 0 and such sublayers keep their given
// order when sorted. NaN would break the comparison there, hence the 0.
float depthOfMiddle(const Transform3D& t, const Rect& bounds)
{
    const float depth = bounds.midX() * t.m13 + bounds.midY() * t.m23 + t.m43;
    return std::isfinite(depth) ? std::round(depth / kDepthResolution) * kDepthResolution : 0;
}

// A plane's depth at each point of the flat space that it is projected onto. Perspective leaves that linear.
HalfPlane depthField(const Transform3D& toOutside)
{
    // The way back gives homogeneous coordinates in which the point's divisor is 1. Putting them
    // into the depth terms therefore yields the depth after the perspective division.
    const QTransform back = planeMapping(toOutside).inverted();
    const double a = toOutside.m13, b = toOutside.m23, c = toOutside.m43;
    return {a * back.m11() + b * back.m12() + c * back.m13(), a * back.m21() + b * back.m22() + c * back.m23(),
        a * back.m31() + b * back.m32() + c * back.m33()};
}

// Cuts each copy off where another passes in front of it. A copy that lies exactly under a later one is dropped, which
// makes a fold that is flat as cheap and as sharp as no fold.
void resolveCrossings(std::vector<Placement>& copies, const std::vector<Transform3D>& toOutside, const QRectF& extent)
{
    for (size_t own = 0; own < copies.size(); ++own) {
        const QTransform outwards = planeMapping(toOutside[own]);
        const QPolygonF corners = outwards.map(QPolygonF(extent));
        for (size_t other = 0; other < copies.size(); ++other) {
            if (other == own)
                continue;
            const HalfPlane near = depthField(toOutside[own]), far = depthField(toOutside[other]);
            // Positive where this copy is in front, as a greater depth is nearer. For depths of x
            // and -x the difference is 2x, so this copy keeps the side where x is positive and the
            // other copy the rest.
            const HalfPlane nearer{near.a - far.a, near.b - far.b, near.c - far.c};
            const QPolygonF otherCorners = planeMapping(toOutside[other]).map(QPolygonF(extent));
            double gap = 0, shift = 0;
            // The difference is linear and so is largest at a corner of the extent.
            for (qsizetype corner = 0; corner < corners.size(); ++corner) {
                gap = std::max(gap, std::abs(nearer.at(corners[corner])));
                shift = std::max(shift, (corners[corner] - otherCorners[corner]).manhattanLength());
            }
            // Planes that part somewhere are cut where they meet, and mapped() brings the cut into
            // the copy's own bounds. Of copies that coincide in depth and corners, `own < other`
            // leaves the last.
            if (gap > kDepthResolution)
                copies[own].frontmostPart.push_back(nearer.mapped(outwards));
            else if (shift < kDepthResolution && own < other)
                copies[own].layer = nullptr;
        }
    }
}

QRectF ownExtent(const Layer& layer)
{
    const Layer::State& state = layer.state();
    const LayerValues& values = state.drawn.values;
    const QRectF bounds = values.bounds.toQt().normalized();
    const bool fillsBounds = values.backgroundColor.alpha > 0 || state.borderWidth > 0 || state.external
        || state.backdropWash || state.animator.transition();
    QRectF extent = fillsBounds ? bounds : QRectF();
    if (state.contents)
        extent |= pictureArea(layer);
    if (state.drawsContent)
        extent |= state.drawingArea ? state.drawingArea->toQt() : bounds;
    return extent;
}

class Update final {
public:
    // `outerSpace` is the superlayer's transform for its sublayers.
    Update(Layer& layer, const Transform3D& outerSpace)
        : m_layer(layer)
        , m_state(layer.state())
        , m_drawn(m_state.drawn)
        , m_outerSpace(outerSpace)
    {
    }

    void run()
    {
        m_state.needsUpdate = false;
        if (std::exchange(m_state.isChanged, false))
            present();
        // Emptied before the test for visibility, so a layer that has just been hidden ends up
        // with no extent. Its superlayer then repaints the area that it used to cover.
        m_drawn.sublayers.clear();
        m_drawn.mask.reset();
        m_drawn.version = currentVersion;
        m_drawn.contentExtent = m_drawn.extent = {};
        // What changes inside a layer that cannot be seen waits until it can.
        if (!m_drawn.isVisible)
            return;

        m_space = m_drawn.values.fromSublayers();
        // Added but not cleared, because place() still needs the vacated area by itself for
        // changedArea.
        m_drawn.damage |= m_drawn.vacatedArea;
        m_drawn.contentExtent = ownExtent(m_layer);
        placeSublayers();
        if (m_state.mask)
            placeMask(*m_state.mask);
        if (m_state.masksToBounds) {
            m_drawn.contentExtent &= m_drawn.values.bounds.toQt();
            m_drawn.damage &= m_drawn.values.bounds.toQt();
        }
        m_drawn.extent = m_drawn.contentExtent;
        if (m_drawn.values.shadowOpacity > 0 && !m_state.masksToBounds)
            addShadow();
    }

private:
    void present()
    {
        const LayerValues values = m_state.animator.presented(m_state.model);
        const bool wasVisible = std::exchange(m_drawn.isVisible, !m_state.isHidden && values.opacity > 0);
        // A hidden layer does not refresh its sublayers, so their mappings may stem from an older
        // space.
        m_hasNewSpace = !wasVisible || values.fromSublayers() != m_drawn.values.fromSublayers();
        if (values.bounds != m_drawn.values.bounds && m_state.shadowPath.isEmpty())
            m_drawn.shadow = {};
        m_drawn.values = values;
        m_drawn.hasChanged = true;
    }

    // A new space alters how a sublayer maps into this layer but not what is inside it, so setting
    // hasChanged is enough. A replicator that preserves depth has worked the outer space into its
    // copies and must run again.
    void refresh(Layer& inner) const
    {
        Layer::State& state = inner.state();
        state.drawn.hasChanged |= m_hasNewSpace;
        if (state.needsUpdate || (m_hasNewSpace && state.replication.preservesDepth))
            Update(inner, m_space).run();
    }

    void placeSublayers()
    {
        const bool replicates = m_state.replication.count != 1 || m_state.replication.preservesDepth;
        bool hasDepth = false;
        for (const LayerPtr& sublayer : m_state.sublayers) {
            refresh(*sublayer);
            if (replicates) {
                placeCopies(*sublayer);
            } else {
                m_drawn.sublayers.push_back(place(*sublayer));
                hasDepth |= sublayer->state().drawn.depth != 0;
            }
            m_drawn.contentExtent |= sublayer->state().drawn.areaInSuperlayer;
        }
        // Equal depths stay in sublayer order. Copies of a replicator take no part in this.
        if (hasDepth) {
            std::stable_sort(m_drawn.sublayers.begin(), m_drawn.sublayers.end(),
                [](const Placement& a, const Placement& b) { return a.depth < b.depth; });
        }
    }

    // Turns a sublayer's pending changes into damage in this layer's bounds. A box 100 wide that
    // moves from x = 0 to x = 10 damages 0 to 110, whereas a change further down damages only its
    // own spot.
    Placement place(Layer& layer)
    {
        DrawnLayer& inner = layer.state().drawn;
        const bool hasChanged = std::exchange(inner.hasChanged, false);
        if (!hasChanged && inner.damage.isEmpty())
            return {&layer, inner.toSuperlayer, inner.areaInSuperlayer, {}, inner.depth};

        if (hasChanged) {
            const Transform3D inSpace = inner.values.toSuperlayer() * m_space;
            inner.toSuperlayer = planeMapping(inSpace);
            inner.depth = depthOfMiddle(inSpace, inner.values.bounds);
        }
        const QRectF before = std::exchange(inner.areaInSuperlayer, mapArea(inner.toSuperlayer, inner.extent));
        const QRectF changed
            = hasChanged ? before | inner.areaInSuperlayer : mapArea(inner.toSuperlayer, inner.vacatedArea);
        const QRectF damage = changed | mapArea(inner.toSuperlayer, inner.damage);
        inner.damage = inner.vacatedArea = {};
        m_drawn.damage |= damage;
        // The reach includes the damage, so the painter still meets a sublayer where it was before
        // it shrank or was hidden.
        return {&layer, inner.toSuperlayer, inner.areaInSuperlayer | damage, changed, inner.depth};
    }

    void placeCopies(Layer& layer)
    {
        DrawnLayer& inner = layer.state().drawn;
        const Replication& replication = m_state.replication;
        const Transform3D outwards = m_drawn.values.toSuperlayer() * m_outerSpace;
        const Transform3D step = m_drawn.values.aboutAnchor(replication.transform);
        // The replication belongs to this layer, so a change of this layer counts as a change of
        // each copy.
        const bool hasChanged = std::exchange(inner.hasChanged, false) || m_drawn.hasChanged;
        const QRectF before = std::exchange(inner.areaInSuperlayer, {});

        std::vector<Placement> copies;
        std::vector<Transform3D> toOutside;
        Transform3D transform = inner.values.toSuperlayer();
        for (int index = 0; index < replication.count; ++index, transform = transform * step) {
            const Transform3D inSpace = transform * m_space;
            const QTransform mapping
                = replication.preservesDepth ? planeMapping(inSpace, outwards) : planeMapping(inSpace);
            const QRectF area = mapArea(mapping, inner.extent);
            const QRectF changed = hasChanged ? before | area : mapArea(mapping, inner.vacatedArea);
            const QRectF damage = changed | mapArea(mapping, inner.damage);
            // The first copy has index 0 and keeps its colour. An offset of -0.25 gives the next
            // ones 0.75, 0.5, 0.25 and 0, where the clamp holds the rest.
            const auto shade = [index](float offset) { return std::clamp(1 + float(index) * offset, 0.f, 1.f); };
            const Color& offset = replication.colorOffset;
            copies.push_back({&layer, mapping, area | damage, changed, 0,
                {shade(offset.red), shade(offset.green), shade(offset.blue), shade(offset.alpha)}});
            toOutside.push_back(inSpace * outwards);
            inner.areaInSuperlayer |= area;
            m_drawn.damage |= damage;
        }
        // Cleared after the loop, since each copy maps the same damage to its own place.
        inner.damage = inner.vacatedArea = {};
        if (replication.preservesDepth && !inner.extent.isEmpty())
            resolveCrossings(copies, toOutside, inner.extent);
        m_drawn.sublayers.insert(m_drawn.sublayers.end(), copies.begin(), copies.end());
    }

    // A mask paints nothing itself but can alter the whole layer, so a change in it counts as a
    // change of the layer. That is read before place() resets it, and the damage that place() adds
    // is taken back.
    void placeMask(Layer& mask)
    {
        refresh(mask);
        const DrawnLayer& inner = mask.state().drawn;
        m_drawn.hasChanged |= inner.hasChanged || !inner.damage.isEmpty();
        const QRectF damage = m_drawn.damage;
        m_drawn.mask = place(mask);
        m_drawn.damage = damage;
    }

    void addShadow()
    {
        const bool hasPath = !m_state.shadowPath.isEmpty();
        const bool hasBackground = m_drawn.values.backgroundColor.alpha > 0;
        // A shadow cast by the content can change beyond the damaged spot. Its pixels are dropped,
        // and hasChanged makes the superlayer repaint the whole old and new extent.
        if (!hasPath && !hasBackground && !m_drawn.damage.isEmpty()) {
            m_drawn.shadow = {};
            m_drawn.hasChanged = true;
        }
        const QRectF shape = hasPath ? m_state.shadowPath.boundingRect() : m_drawn.contentExtent;
        const float reach = shadowReach(m_state.shadowRadius) + 1;
        const Size offset = m_state.shadowOffset;
        if (!shape.isEmpty())
            m_drawn.extent |= shape.adjusted(-reach, -reach, reach, reach).translated(offset.width, offset.height);
    }

    Layer& m_layer;
    Layer::State& m_state;
    DrawnLayer& m_drawn;
    const Transform3D m_outerSpace;
    Transform3D m_space;
    bool m_hasNewSpace = false;
};

} // namespace

// The area that the layer covered is kept for the next run() to repaint, and taken from the layer
// so that it does not follow it to another superlayer. Emptied placements are skipped by the
// painter.
void DrawnLayer::forget(Layer& layer)
{
    vacatedArea |= std::exchange(layer.state().drawn.areaInSuperlayer, {});
    for (Placement& placement : sublayers) {
        if (placement.layer == &layer)
            placement.layer = nullptr;
    }
    if (mask && mask->layer == &layer)
        mask.reset();
}

// An animation alters values without a change to the model, so animated layers are presented anew.
// run() goes down only where needsUpdate is set, hence the marks on the whole way up.
void updateDrawnTree(Layer& root)
{
    ++currentVersion;
    // This goes round markChanged(), which would ask for the next commit in the middle of this one.
    for (Layer* animated : LayerAnimator::animatedLayers()) {
        animated->state().isChanged = true;
        for (Layer* layer = animated; layer; layer = layer->state().owner)
            layer->state().needsUpdate = true;
    }
    const Layer* owner = root.state().owner;
    if (root.state().needsUpdate)
        Update(root, owner ? owner->state().model.fromSublayers() : Transform3D()).run();
}

quint64 drawnTreeVersion() { return currentVersion; }

QRectF pictureArea(const Layer& layer)
{
    const Rect bounds = layer.state().drawn.values.bounds;
    const Size size = layer.state().contents.size();
    // Shares out the room that is left. A picture of 40 by 20 in bounds of 100 by 100 leaves 60 by
    // 80, so halves put it at 30, 40. A larger picture leaves negative room and sticks out.
    const auto aligned = [&](Size shown, float across, float down) {
        const Point slack{bounds.width - shown.width, bounds.height - shown.height};
        return Rect::at(bounds.origin() + Point{slack.x * across, slack.y * down}, shown).toQt();
    };
    if (size.isEmpty())
        return {};
    // A picture of 50 by 25 in bounds of 100 by 100 gives 2 and 4. ScaleAspectFit takes 2 and
    // covers 100 by 50; ScaleAspectFill takes 4 and covers 200 by 100, beyond the bounds.
    const float wide = bounds.width / size.width, high = bounds.height / size.height;
    switch (layer.contentMode()) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        break;
    case ContentMode::ScaleAspectFit:
        return aligned(size * std::min(wide, high), 0.5f, 0.5f);
    case ContentMode::ScaleAspectFill:
        return aligned(size * std::max(wide, high), 0.5f, 0.5f);
    case ContentMode::Center:
        return aligned(size, 0.5f, 0.5f);
    case ContentMode::Top:
        return aligned(size, 0.5f, 0);
    case ContentMode::Bottom:
        return aligned(size, 0.5f, 1);
    case ContentMode::Left:
        return aligned(size, 0, 0.5f);
    case ContentMode::Right:
        return aligned(size, 1, 0.5f);
    case ContentMode::TopLeft:
        return aligned(size, 0, 0);
    case ContentMode::TopRight:
        return aligned(size, 1, 0);
    case ContentMode::BottomLeft:
        return aligned(size, 0, 1);
    case ContentMode::BottomRight:
        return aligned(size, 1, 1);
    }
    return bounds.toQt();
}

} // namespace lumora
