/*
 * Keeps the tree of layers and the values that their setters change at once, while drawing is left
 * to a commit that is requested here. A setter that finds a new value typically stores it and
 * marks the layer, and the mark climbs through the owners so that an update can find its way down.
 * Requests for layout climb in the same way and are worked off from the top. The owner is a raw
 * pointer that sublayers and masks both have, and converting points walks along it.
 */
#include "platform/ui/layer.h"

#include "platform/base/assert.h"
#include "platform/ui/layers/animation_block.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/views/view_state.h"

#include <cmath>

namespace lumora {

namespace {

// Layout that still asks for more after this many passes is going round in circles.
constexpr int kMaximumLayoutPasses = 16;

// Both return whether the value is new.
template<typename T>
bool change(Layer& layer, T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    layer.state().markChanged();
    return true;
}

template<typename T>
bool change(Layer& layer, LayerProperty property, T& field, const T& value)
{
    // This must come before the value is stored, while the model still holds the old one.
    if (field != value)
        animateChangeIfWanted(layer, property);
    return change(layer, field, value);
}

Transform3D toOwnerInSpace(const Layer& layer)
{
    const Layer::State& state = layer.state();
    const Transform3D own = state.model.toSuperlayer();
    if (!state.owner || state.owner->state().model.sublayerTransform.isIdentity())
        return own;
    return own * state.owner->state().model.fromSublayers();
}

// A null ancestor stands for the screen.
QTransform mappingToAncestor(const Layer* layer, const Layer* ancestor)
{
    QTransform mapping;
    // The ancestor must be null or lie on the chain of owners, or the walk would run past the root
    // into a null layer. Masks are covered too, as they have an owner.
    for (; layer != ancestor; layer = layer->state().owner) {
        const Layer* owner = layer->state().owner;
        if (owner && owner->state().replication.preservesDepth)
            mapping *= planeMapping(toOwnerInSpace(*layer), toOwnerInSpace(*owner));
        else
            mapping *= planeMapping(toOwnerInSpace(*layer));
    }
    return mapping;
}

bool isWithin(const Layer* layer, const Layer* ancestor)
{
    // A layer counts as within itself. Nothing counts as within a null ancestor, because the walk
    // then ends at null.
    while (layer && layer != ancestor)
        layer = layer->state().owner;
    return layer != nullptr;
}

// A layer that is squeezed to a line has no point to offer, and gives one that lies in no bounds.
Point convert(Point point, const Layer* from, const Layer* to)
{
    // Finds the nearest layer that holds both, or null for the screen. The point goes up to it
    // from one side and down through the inverse on the other, so a squeezed layer above both does
    // no harm.
    const Layer* common = to;
    while (common && !isWithin(from, common))
        common = common->state().owner;
    bool isInvertible = true;
    const QTransform down = mappingToAncestor(to, common).inverted(&isInvertible);
    constexpr float kNowhere = -1e9f;
    if (!isInvertible)
        return {kNowhere, kNowhere};
    return Point::fromQt(down.map(mappingToAncestor(from, common).map(point.toQt())));
}

// The size of the bounds that gives a frame of that size.
Size boundsSizeForFrame(const LayerValues& values, Size wanted)
{
    const Size current = values.frame().size();
    constexpr float kSameSize = 0.001f;
    // Mapping back is not exact for slanted layers, so a frame that already fits keeps its bounds.
    // A square of 100 turned by 45 degrees has a frame of about 141, which would map back to
    // bounds of 200.
    if (std::abs(current.width - wanted.width) < kSameSize && std::abs(current.height - wanted.height) < kSameSize)
        return values.bounds.size();
    const QTransform mapping = planeMapping(values.transform);
    const QTransform linear(mapping.m11(), mapping.m12(), mapping.m21(), mapping.m22(), 0, 0);
    // For a quarter turn, a wanted 50 by 100 gives bounds of 100 by 50. Where there is no inverse,
    // Qt returns the identity and the wanted size is used as it is.
    return Size::fromQt(linear.inverted().mapRect(Rect::ofSize(wanted).toQt()).size());
}

void noteLayoutBelow(Layer* layer)
{
    // Stops at the first layer already marked, which relies on the layers above it being marked as
    // well.
    for (; layer && !layer->state().sublayersNeedLayout; layer = layer->state().owner)
        layer->state().sublayersNeedLayout = true;
    requestCommit();
}

void layOut(Layer& layer)
{
    Layer::State& state = layer.state();
    // The flag is cleared before the work, so that a request made during layout survives for the
    // next pass.
    if (std::exchange(state.needsLayout, false)) {
        const ViewPtr view = strong(state.view);
        layer.layoutSublayers();
        if (view)
            layOutView(*view);
    }
    if (!std::exchange(state.sublayersNeedLayout, false))
        return;

    // Layout may add and remove layers.
    std::vector<LayerPtr> waiting;
    const auto collect = [&](const LayerPtr& inner) {
        if (inner && (inner->state().needsLayout || inner->state().sublayersNeedLayout))
            waiting.push_back(inner);
    };
    std::for_each(state.sublayers.begin(), state.sublayers.end(), collect);
    collect(state.mask);
    // The list shares ownership, so a layer that a sibling's layout removes still lives when its
    // turn comes.
    for (const LayerPtr& inner : waiting)
        layOut(*inner);
}

void takeOwnership(Layer& owner, Layer& layer)
{
    Layer::State& state = layer.state();
    state.owner = &owner;
    state.commitWhenAdded = commitCount();
    // The owner has to be set by now, since the mark climbs through it.
    state.markChanged();
    // A request made while the layer had no owner could climb no further than the layer's own
    // tree, so it is passed on here.
    if (state.needsLayout || state.sublayersNeedLayout)
        noteLayoutBelow(&owner);
}

int indexIn(const std::vector<LayerPtr>& layers, const Layer* layer)
{
    const auto place
        = std::find_if(layers.begin(), layers.end(), [&](const auto& each) { return each.get() == layer; });
    // A layer that is not found gives the size of the list, which makes insertSublayerBelow()
    // append when the sibling is null or a stranger.
    return int(place - layers.begin());
}

} // namespace

void Layer::State::markChanged()
{
    isChanged = true;
    markNeedsUpdate();
}

void Layer::State::markNeedsUpdate()
{
    // Unlike isChanged, this says only that there is something to do at this layer or below it.
    needsUpdate = true;
    for (Layer* above = owner; above && !above->state().needsUpdate; above = above->state().owner)
        above->state().needsUpdate = true;
    requestCommit();
}

bool Layer::State::isOnScreen() const { return owner ? owner->state().isOnScreen() : isScreenRoot; }

bool Layer::State::isShown() const
{
    // An opacity of 0 in the model is not enough, because a layer that is fading out can still be
    // seen.
    if (isHidden || (model.opacity <= 0 && animator.presented(model).opacity <= 0 && animator.isEndless()))
        return false;
    return owner ? owner->state().isShown() : isScreenRoot;
}

Rect Presentation::frame() const
{
    return LayerValues{.bounds = bounds, .position = position, .anchorPoint = anchorPoint, .transform = transform}
        .frame();
}

Layer::Layer()
    : m_state(std::make_unique<State>(*this))
{
}

Layer::~Layer()
{
    // Others may share the sublayers and keep them longer than this layer, and their raw pointers
    // would then dangle.
    for (const LayerPtr& sublayer : m_state->sublayers)
        sublayer->state().owner = nullptr;
    if (m_state->mask)
        m_state->mask->state().owner = nullptr;
}

View* Layer::view() const { return m_state->view; }

void Layer::disableImplicitAnimations(const std::vector<LayerProperty>& properties)
{
    for (const LayerProperty property : properties)
        m_state->unanimatedProperties |= 1u << int(property);
}

void Layer::disableImplicitAnimations() { m_state->unanimatedProperties = ~0u; }

QString Layer::name() const { return m_state->name; }

void Layer::setName(const QString& name) { m_state->name = name; }

// A frame that was set comes back exactly, without the rounding of a trip through position and
// bounds.
Rect Layer::frame() const { return m_state->givenFrame ? *m_state->givenFrame : m_state->model.frame(); }

void Layer::setFrame(const Rect& given)
{
    const Rect frame{given.minX(), given.minY(), std::abs(given.width), std::abs(given.height)};
    LayerValues next = m_state->model;
    const bool isPlain = next.transform.isIdentity();
    next.bounds = Rect::at(next.bounds.origin(), isPlain ? frame.size() : boundsSizeForFrame(next, frame.size()));
    next.position = {};
    // The frame is first worked out for position zero. With a size of 100 by 50 and the anchor in
    // the middle it starts at (-50, -25), so a frame at (10, 20) needs the position (60, 45).
    // Under a transform the size may not match exactly, so the centers are aligned instead.
    next.position = isPlain ? frame.origin() - next.frame().origin() : frame.center() - next.frame().center();

    setPosition(next.position);
    setBounds(next.bounds);
    // This comes last because the setters above drop the remembered frame. The comparison is
    // needed because setBounds() is virtual and an override may settle on something else.
    if (isPlain && position() == next.position && bounds() == next.bounds)
        m_state->givenFrame = frame;
}

Rect Layer::bounds() const { return m_state->model.bounds; }

void Layer::setBounds(const Rect& bounds)
{
    const Size oldSize = m_state->model.bounds.size();
    if (!change(*this, LayerProperty::Bounds, m_state->model.bounds, bounds))
        return;
    setNeedsLayout();
    // A new origin alone moves the content and not the frame, so the remembered frame and the
    // sizes of the subviews stand.
    if (bounds.size() == oldSize)
        return;
    m_state->givenFrame.reset();
    if (m_state->view)
        autoresizeSubviews(*m_state->view, oldSize);
}

Point Layer::position() const { return m_state->model.position; }

void Layer::setPosition(Point position)
{
    if (change(*this, LayerProperty::Position, m_state->model.position, position))
        m_state->givenFrame.reset();
}

float Layer::zPosition() const { return m_state->model.zPosition; }

// Without a LayerProperty the change starts no animation and shows with the next commit.
void Layer::setZPosition(float z) { change(*this, m_state->model.zPosition, z); }

Point Layer::anchorPoint() const { return m_state->model.anchorPoint; }

void Layer::setAnchorPoint(Point anchor)
{
    if (change(*this, m_state->model.anchorPoint, anchor))
        m_state->givenFrame.reset();
}

float Layer::anchorPointZ() const { return m_state->model.anchorPointZ; }

void Layer::setAnchorPointZ(float z) { change(*this, m_state->model.anchorPointZ, z); }

Transform3D Layer::transform() const { return m_state->model.transform; }

void Layer::setTransform(const Transform3D& transform)
{
    if (change(*this, LayerProperty::Transform, m_state->model.transform, transform))
        m_state->givenFrame.reset();
}

Transform3D Layer::sublayerTransform() const { return m_state->model.sublayerTransform; }

void Layer::setSublayerTransform(const Transform3D& transform)
{
    change(*this, LayerProperty::SublayerTransform, m_state->model.sublayerTransform, transform);
}

Point Layer::convertPointTo(Point point, const Layer* other) const { return convert(point, this, other); }

Point Layer::convertPointFrom(Point point, const Layer* other) const { return convert(point, other, this); }

Layer* Layer::superlayer() const
{
    Layer* owner = m_state->owner;
    // A mask and a layer directly under the screen's root do have an owner, but it is not reported
    // as their superlayer.
    return owner && !owner->state().isScreenRoot && owner->state().mask.get() != this ? owner : nullptr;
}

const std::vector<LayerPtr>& Layer::sublayers() const { return m_state->sublayers; }

void Layer::addSublayer(LayerPtr layer) { insertSublayer(std::move(layer), int(sublayers().size())); }

void Layer::insertSublayer(LayerPtr layer, int index)
{
    if (!layer)
        return;
    // A loop in the tree would keep the walks along the owners from ending.
    LUMORA_ASSERT(!isWithin(this, layer.get()), "A layer cannot lie inside itself");
    layer->removeFromSuperlayer();
    auto& sublayers = m_state->sublayers;
    // The index counts without the layer itself. Moving the first of a, b, c to index 2 gives b,
    // c, a, and the clamp covers an index that the removal has put out of range.
    sublayers.insert(sublayers.begin() + std::clamp(index, 0, int(sublayers.size())), layer);
    takeOwnership(*this, *layer);
}

void Layer::insertSublayerBelow(LayerPtr layer, const Layer* sibling)
{
    if (!layer || layer.get() == sibling)
        return;
    // Removed before the sibling is looked up, as the index would otherwise be one too high.
    // Moving a below c in a, b, c must give index 1, for b, a, c.
    layer->removeFromSuperlayer();
    insertSublayer(std::move(layer), indexIn(sublayers(), sibling));
}

void Layer::removeFromSuperlayer()
{
    // The owner's list may hold the last reference, and erasing it would destroy this layer in the
    // middle of the method.
    const LayerPtr keepAlive = strong(this);
    Layer* owner = std::exchange(m_state->owner, nullptr);
    if (!owner)
        return;
    State& outer = owner->state();
    outer.drawn.forget(*this);
    if (outer.mask.get() == this) {
        outer.mask.reset();
        outer.markChanged();
    } else {
        outer.sublayers.erase(outer.sublayers.begin() + indexIn(outer.sublayers, this));
        outer.markNeedsUpdate();
    }
}

float Layer::opacity() const { return m_state->model.opacity; }

void Layer::setOpacity(float opacity) { change(*this, LayerProperty::Opacity, m_state->model.opacity, opacity); }

bool Layer::isHidden() const { return m_state->isHidden; }

void Layer::setHidden(bool hidden) { change(*this, m_state->isHidden, hidden); }

bool Layer::masksToBounds() const { return m_state->masksToBounds; }

void Layer::setMasksToBounds(bool masks) { change(*this, m_state->masksToBounds, masks); }

LayerPtr Layer::mask() const { return m_state->mask; }

void Layer::setMask(LayerPtr mask)
{
    if (mask == m_state->mask)
        return;
    if (m_state->mask)
        m_state->mask->removeFromSuperlayer();
    if (!mask)
        return;
    mask->removeFromSuperlayer();
    m_state->mask = mask;
    takeOwnership(*this, *mask);
    // Taking ownership marks the mask itself as changed, but this layer only as needing an update.
    m_state->markChanged();
}

Color Layer::backgroundColor() const { return m_state->model.backgroundColor; }

void Layer::setBackgroundColor(Color color)
{
    change(*this, LayerProperty::BackgroundColor, m_state->model.backgroundColor, color);
}

float Layer::cornerRadius() const { return m_state->model.cornerRadius; }

void Layer::setCornerRadius(float radius)
{
    change(*this, LayerProperty::CornerRadius, m_state->model.cornerRadius, radius);
}

float Layer::borderWidth() const { return m_state->borderWidth; }

void Layer::setBorderWidth(float width) { change(*this, m_state->borderWidth, width); }

Color Layer::borderColor() const { return m_state->borderColor; }

void Layer::setBorderColor(Color color) { change(*this, m_state->borderColor, color); }

Color Layer::shadowColor() const { return m_state->shadowColor; }

void Layer::setShadowColor(Color color) { change(*this, m_state->shadowColor, color); }

float Layer::shadowOpacity() const { return m_state->model.shadowOpacity; }

void Layer::setShadowOpacity(float opacity)
{
    change(*this, LayerProperty::ShadowOpacity, m_state->model.shadowOpacity, opacity);
}

float Layer::shadowRadius() const { return m_state->shadowRadius; }

void Layer::setShadowRadius(float radius)
{
    // The stored shadow is dropped for a new radius, path or content, but kept for a new color,
    // offset or opacity.
    if (change(*this, m_state->shadowRadius, radius))
        m_state->drawn.shadow = {};
}

Size Layer::shadowOffset() const { return m_state->shadowOffset; }

void Layer::setShadowOffset(Size offset) { change(*this, m_state->shadowOffset, offset); }

QPainterPath Layer::shadowPath() const { return m_state->shadowPath; }

void Layer::setShadowPath(const QPainterPath& path)
{
    if (change(*this, m_state->shadowPath, path))
        m_state->drawn.shadow = {};
}

Image Layer::contents() const { return m_state->contents; }

void Layer::setContents(const Image& contents)
{
    if (change(*this, m_state->contents, contents))
        m_state->drawn.picture = m_state->drawn.shadow = {};
}

ContentMode Layer::contentMode() const { return m_state->contentMode; }

void Layer::setContentMode(ContentMode mode) { change(*this, m_state->contentMode, mode); }

void Layer::setNeedsDisplay()
{
    m_state->drawsContent = true;
    m_state->drawn.drawing = m_state->drawn.shadow = {};
    m_state->markChanged();
}

void Layer::draw(QPainter& painter)
{
    if (m_state->view)
        m_state->view->draw(painter);
}

void Layer::setNeedsLayout()
{
    m_state->needsLayout = true;
    // The owner may be null. The flag then waits here until takeOwnership() passes it on.
    noteLayoutBelow(m_state->owner);
}

void Layer::layoutIfNeeded()
{
    const LayerPtr keepAlive = strong(this);
    // Covers this layer and what lies below, not the owners. Requests left after the last pass
    // keep their flags for a later call.
    for (int pass = 0; pass < kMaximumLayoutPasses && (m_state->needsLayout || m_state->sublayersNeedLayout); ++pass)
        layOut(*this);
}

void Layer::layoutSublayers() {}

void Layer::addAnimation(LayerAnimation animation, const QString& key)
{
    m_state->animator.add({.description = std::move(animation), .key = key});
}

bool Layer::hasAnimation(const QString& key) const { return m_state->animator.find(key); }

void Layer::removeAnimation(const QString& key) { m_state->animator.remove(key); }

void Layer::removeAllAnimations() { m_state->animator.removeAll(); }

Presentation Layer::presentation() const
{
    const LayerValues values = m_state->animator.presented(m_state->model);
    // Filled by place, so the order must match the fields of Presentation.
    return {values.bounds, values.position, values.anchorPoint, values.transform, values.opacity};
}

} // namespace lumora
