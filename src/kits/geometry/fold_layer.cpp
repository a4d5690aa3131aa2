/*
 * Works out the transforms that make a replicator layer show flat content as a V, and keeps the
 * layer's bounds in step with the outline. The setters for width, height, axis and angle all lead
 * to foldAlongAxis(), which stores the state and applies what foldOf() computed: one transform to
 * the content, another between the two copies. The centre, normal and light queries read those
 * transforms back instead of computing the fold again. A second layer wraps the fold layer and
 * supplies the perspective.
 */
#include "kits/geometry/fold_layer.h"

#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace lumora {

namespace {

constexpr int kHalfCount = 2;
// The least angle for a fold set by length. As it is not 0, a full-length fold differs from the
// initial angle, and foldAlongAxis() does not return early.
constexpr double kFlatAngle = 1e-6;
constexpr float kEyeDistance = 2500;
constexpr HXKVector3D kDescribedLight{0, -0.5f, 1};

struct Fold {
    Transform3D layerTransform;
    Transform3D instanceTransform;
    Rect projectedRect;
};

// Both copies turn about the content's leading edge. The first tilts by half the angle, so its far
// end recedes by length * sin(tilt). The second starts at that depth and is turned back by the
// whole angle, which leaves it tilted the other way with its far end level with the first one's
// start. A length of 200 at an angle of 2 pi / 3 tilts by pi / 3, covers 200 * 0.5 = 100 and sets
// the second copy back by 173.2.
Fold foldOf(Size content, HXFoldAxis axis, float angle)
{
    const float tilt = angle / 2;
    const float length = axis == HXFoldAxis::X ? content.height : content.width;
    const auto projectedLength = float(length * std::cos(double(tilt)));
    const auto back = Transform3D::translation(0, 0, -length * std::sin(tilt));
    if (axis == HXFoldAxis::X) {
        return {Transform3D::rotation(-tilt, 1, 0, 0), back.rotated(angle, 1, 0, 0),
            {0, 0, content.width, projectedLength}};
    }
    return {
        Transform3D::rotation(tilt, 0, 1, 0), back.rotated(-angle, 0, 1, 0), {0, 0, projectedLength, content.height}};
}

QString addressOf(const void* object) { return "0x" + QString::number(quintptr(object), 16); }

QString describeGeometry(const Layer& layer, const std::string& prefix)
{
    std::ostringstream text;
    text << "\n\t" << prefix << "frame: " << layer.frame() << "\n\t" << prefix << "bounds: " << layer.bounds() << "\n\t"
         << prefix << "position: " << layer.position() << "\n\t" << prefix << "anchorPoint: " << layer.anchorPoint();
    return QString::fromStdString(text.str());
}

QString describe(HXKVector3D vector) { return formatText("%.2f, %.2f, %.2f", vector.x, vector.y, vector.z); }

} // namespace

void HXFoldLayer::setup()
{
    ReplicatorLayer::setup();
    disableImplicitAnimations();
    setInstanceCount(kHalfCount);
    // The copies cross in depth; flattened, they would lose which one is nearer.
    setPreservesDepth(true);
    setAnchorPoint({});
}

void HXFoldLayer::setLayerToFold(LayerPtr layer)
{
    if (layer == m_layerToFold)
        return;
    m_layerToFold = layer;
    if (!layer)
        return;

    layer->disableImplicitAnimations({LayerProperty::Position, LayerProperty::Transform});
    setBounds(layer->bounds());
    layer->setFrame(layer->bounds());
    // Goes through a copy, since removing a sublayer changes the list.
    for (const LayerPtr& sublayer : std::vector(sublayers())) {
        if (sublayer != layer)
            sublayer->removeFromSuperlayer();
    }
    if (layer->superlayer() != this)
        addSublayer(layer);
}

// Taken from the bounds, because foldAlongAxis() changes the content's anchor, position and
// transform but not these.
Size HXFoldLayer::contentSize() const { return m_layerToFold ? boundsSize(m_layerToFold) : Size{}; }

void HXFoldLayer::foldAlongAxis(HXFoldAxis axis, float angle)
{
    if (axis == m_axis && angle == m_angle)
        return;
    // NaN never equals m_angle, so it gets past the early return and is caught here.
    LUMORA_ASSERT_PARAMETER(!std::isnan(angle));

    const Fold fold = foldOf(contentSize(), axis, angle);
    m_axis = axis;
    m_angle = angle;
    m_projectedRect = fold.projectedRect;
    setBounds(fold.projectedRect);
    if (m_layerToFold) {
        // foldOf() turns the content about its origin corner, so the anchor and the position both
        // have to be there.
        m_layerToFold->setAnchorPoint({});
        m_layerToFold->setPosition({});
        m_layerToFold->setTransform(fold.layerTransform);
    }
    setInstanceTransform(fold.instanceTransform);
}

void HXFoldLayer::setFoldWidth(float width) { foldToLength(HXFoldAxis::Y, width, contentWidth()); }

void HXFoldLayer::setFoldHeight(float height) { foldToLength(HXFoldAxis::X, height, contentHeight()); }

void HXFoldLayer::foldToLength(HXFoldAxis axis, float length, float contentLength)
{
    // Zero is handled apart, so that empty content gives a closed fold instead of 0 / 0.
    foldAlongAxis(axis, calculateAngleForFoldAmount(length == 0 ? 0 : length / contentLength));
}

void HXFoldLayer::setSecondFoldShadowAlpha(float alpha)
{
    // The grey offset is negative because it is added to the copy's colour; the alpha offset is
    // kept.
    setInstanceColorOffset(Color::gray(-alpha, instanceColorOffset().alpha));
}

// The second copy gets the content's own transform first and the instance transform on top, so the
// order of the product matters.
Transform3D HXFoldLayer::currentTransformForFold(HXFoldHalf half) const
{
    const Transform3D first = m_layerToFold ? m_layerToFold->transform() : Transform3D{};
    return half == HXFoldHalf::First ? first : first * instanceTransform();
}

HXKVector3D HXFoldLayer::centerPointForFold(HXFoldHalf half) const
{
    // The first copy shows up to the middle and the second from there on, so in a length of 200
    // the visible parts are centred at 50 and 150.
    const float along = half == HXFoldHalf::First ? 0.25f : 0.75f;
    const Point share = m_axis == HXFoldAxis::Y ? Point{along, 0.5f} : Point{0.5f, along};
    return HXKVector3DApplyTransform(
        {contentWidth() * share.x, contentHeight() * share.y, 0}, currentTransformForFold(half));
}

HXKVector3D HXFoldLayer::normalVectorForFold(HXFoldHalf half) const
{
    // The first half's transform is a pure rotation. The second's also moves back, and that shift
    // would be added to a direction as if it were a point.
    HXKVector3D normal = HXKVector3DApplyTransform({0, 0, 1}, currentTransformForFold(HXFoldHalf::First));
    if (half == HXFoldHalf::Second)
        normal.y = -normal.y;
    return HXKVector3DNormalize(normal);
}

float HXFoldLayer::dotProductForFold(HXFoldHalf half, HXKVector3D direction) const
{
    return HXKVector3DDotProduct(normalVectorForFold(half), HXKVector3DNormalize(direction));
}

// Inverts cos(angle / 2): an amount of 0.5 gives 2 pi / 3, and 0 gives pi. Above 1, acos yields
// NaN, which comes out as flat.
float HXFoldLayer::calculateAngleForFoldAmount(float amount)
{
    return angleWithConstrainsForAngle(float(2 * std::acos(double(amount))));
}

float HXFoldLayer::angleWithConstrainsForAngle(float angle)
{
    // NaN is tested first, as std::clamp would not replace it.
    return float(std::isnan(angle) ? kFlatAngle : std::clamp<double>(angle, kFlatAngle, std::numbers::pi));
}

float HXFoldLayer::calculateFoldAmountForAngle(float angle)
{
    return HXFoldLayerHelper::startPointDifferenceForTwoLinesOfLength(1, angle).x;
}

QString HXFoldLayer::description() const
{
    std::ostringstream projected;
    projected << m_projectedRect;
    QString text = formatText("<HXFoldLayer: %@> {\n\tprojectedRect: %@\n\tlayerToFold: %@", addressOf(this),
        projected.str(), addressOf(m_layerToFold.get()));
    text += formatText("\n\tfoldAngle: %f\n\tfoldWidth: %f\n\tfoldHeight: %f", m_angle, foldWidth(), foldHeight());
    text += describeGeometry(*this, "");
    if (m_layerToFold)
        text += describeGeometry(*m_layerToFold, "layerToFold.");

    const auto forBothHalves = [&](const char* label, auto valueOf) {
        text += formatText("\n\t%s first: %@", label, valueOf(HXFoldHalf::First));
        text += formatText("\n\t%s second: %@", label, valueOf(HXFoldHalf::Second));
    };
    forBothHalves("centerPoint", [&](HXFoldHalf half) { return describe(centerPointForFold(half)); });
    forBothHalves("normalVector", [&](HXFoldHalf half) { return describe(normalVectorForFold(half)); });
    forBothHalves(
        "lightValue", [&](HXFoldHalf half) { return formatText("%.2f", dotProductForFold(half, kDescribedLight)); });
    return text + "\n}";
}

void HXFoldLayer::setAnchorPoint(Point anchor)
{
    // Raised before the base class gets the value, so a refused anchor is not applied.
    if (anchor != Point{})
        raiseInconsistency(formatText("anchorPoint of this layer <HXFoldLayer %@> must be [0,0]", addressOf(this)));
    ReplicatorLayer::setAnchorPoint(anchor);
}

void HXFoldLayer::setAnchorPointZ(float anchor)
{
    if (anchor != 0)
        raiseInconsistency(formatText("anchorPointZ of this layer <HXFoldLayer %@> must be [0]", addressOf(this)));
    ReplicatorLayer::setAnchorPointZ(anchor);
}

void HXFoldLayer::setInstanceCount(int count)
{
    if (count != kHalfCount)
        raiseInconsistency(formatText("instanceCount of this layer <HXFoldLayer %@> must be 2", addressOf(this)));
    ReplicatorLayer::setInstanceCount(count);
}

void HXFoldWithPerspectiveLayer::setup()
{
    Layer::setup();
    disableImplicitAnimations();
    addSublayer(m_foldLayer);
    setAnchorPoint({});
    // The argument is ignored; the call installs the fixed perspective.
    setSublayerTransform({});
}

void HXFoldWithPerspectiveLayer::setLayerToFold(LayerPtr layer)
{
    m_foldLayer->setLayerToFold(layer);
    setBounds(layer ? layer->bounds() : Rect{});
    // Comes last, because it reads the bounds set just above.
    m_foldLayer->setFrame(bounds());
}

void HXFoldWithPerspectiveLayer::setSublayerTransform(const Transform3D&)
{
    Layer::setSublayerTransform(Transform3D::perspective(kEyeDistance));
}

void HXFoldWithPerspectiveLayer::layoutSublayers() { m_foldLayer->setFrame(bounds()); }

namespace HXFoldLayerHelper {

HXKVector3D applyMatrix(const Transform3D& transform, HXKVector3D point)
{
    return HXKVector3DApplyTransform(point, transform);
}

HXKVector3D extractPositionFromTransform(const Transform3D& transform)
{
    // The translation sits in the fourth row, which fits the order first * instanceTransform()
    // used for the halves.
    return {transform.m41, transform.m42, transform.m43};
}

float dotProductForCenterPoint(HXKVector3D center, HXKVector3D normal, HXKVector3D otherPoint)
{
    // The two points must differ, as a zero vector has no direction.
    return HXKVector3DDotProduct(
        HXKVector3DNormalize(HXKVector3DSubtract(otherPoint, center)), HXKVector3DNormalize(normal));
}

Point startPointDifferenceForTwoLinesOfLength(float length, float angle)
{
    // The starts are length * sin(half) apart. For a length of 10 and an angle of pi / 3 that is
    // 5, split into 2.5 along the first line and 4.33 across it.
    const float half = angle / 2;
    return Point{std::sin(half), std::cos(half)} * (length * std::sin(half));
}

} // namespace HXFoldLayerHelper

} // namespace lumora
