/*
 * Checks how layers and views are placed, folded and stretched onto quads. Expected geometry is
 * mostly worked out by hand and compared corner by corner within a tolerance. Many of the
 * calculations depend on the anchor point, so the order of calls matters: a quad can be read from
 * a layer once its anchor is at zero. The animation test drives a manual clock and looks both at
 * the layer's own state and at what is presented.
 */
#include "kits/geometry/accessors.h"
#include "kits/geometry/fold_view.h"
#include "kits/geometry/layer_geometry.h"
#include "kits/geometry/quad_layer.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"

#include <gmock/gmock.h>

#include <numbers>

namespace lumora {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr HXKQuad kTilted{{30, 20}, {150, 35}, {170, 140}, {10, 100}};

// Corners are compared in order, so the same shape starting at another corner does not pass.
void expectSameQuad(const HXKQuad& actual, const HXKQuad& expected, float tolerance = 0.01f)
{
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(HXKPointDistance(actual.corners()[i], expected.corners()[i]), tolerance) << actual.corners()[i];
}

// The frame is set without animation so that tests can read and change the layer at once, with no
// implicit animation in the way.
LayerPtr layerAt(const Rect& frame)
{
    const auto layer = make<Layer>();
    withoutAnimation([&] { layer->setFrame(frame); });
    return layer;
}

TEST(Accessors, ChangeOneThingWithoutRounding)
{
    const auto view = make<View>(Rect{5, 6, 30, 21});
    // Moving an edge or a middle keeps the size: x becomes 100 - 30 = 70, and below, y becomes 50
    // - 21 / 2 = 39.5, a half that must survive.
    setFrameMaxX(view, 100);
    setFrameMidY(view.get(), 50);
    EXPECT_EQ(view->frame(), (Rect{70, 39.5, 30, 21}));
    setFrameWidth(*view, 320);
    setBoundsOrigin(view, {0, 200});
    EXPECT_EQ(frameOrigin(view->layer()), (Point{70, 39.5}));
    EXPECT_EQ(boundsCenter(view), (Point{160, 10.5}));
}

TEST(LayerGeometry, MovingTheAnchorKeepsTheFrame)
{
    const auto layer = layerAt({10, 10, 100, 50});
    // The position is where the anchor lies in the parent, so it moves to the corner of the frame
    // to keep the layer in place.
    ensureAnchorPointIsSetToZero(*layer);
    EXPECT_EQ(layer->position(), (Point{10, 10}));
    layer->setTransform(Transform3D::scale(2, 2));
    // With the scale applied the frame would be 200 by 100. The helper leaves the transform out of
    // account.
    EXPECT_EQ(frameAsIfNoTransformIsApplied(*layer), (Rect{10, 10, 100, 50}));
}

TEST(LayerGeometry, AVirtualAnchorAppliesTheTransformOnce)
{
    const auto layer = layerAt({0, 0, 100, 50});
    layer->setTransform(Transform3D::scale(2, 2));
    // The fixed point is the middle of the left edge, (0, 25). Doubling around it puts the top at
    // 25 - 50 = -25. Applying the scale twice would give a width of 400.
    applyTransformToOffsetRotationWithVirtualAnchorPoint(*layer, {0, 0.5});
    EXPECT_EQ(layer->frame(), (Rect{0, -25, 200, 100}));
}

TEST(LayerGeometry, AnglesBetweenViewsCountCounterClockwise)
{
    const auto outer = make<View>(Rect{0, 0, 100, 100});
    const auto inner = outer->add<View>(Rect{10, 10, 20, 20});
    // The y axis points down, so a positive rotation turns clockwise on screen and comes back with
    // its sign reversed. The angles stay clear of half a turn, where both signs mean the same.
    for (const float angle : {0.f, kPi / 2, -kPi / 2, 2.5f}) {
        inner->setTransform(Transform3D::rotation(angle));
        EXPECT_NEAR(convertAngleOfViewInRelationToView(*inner, outer.get()), -angle, 1e-3);
    }
}

TEST(Fold, TheTwoCopiesCoverTheSameStripAndCrossInTheMiddle)
{
    for (const HXFoldAxis axis : {HXFoldAxis::X, HXFoldAxis::Y}) {
        const auto view = make<HXFoldView>();
        view->setViewToFold(make<View>(Rect{0, 0, 200, 100}));
        HXFoldLayer& fold = view->foldLayer();
        // Which setter is called decides the axis: a height folds around X, a width around Y. Both
        // calls halve the length.
        axis == HXFoldAxis::X ? fold.setFoldHeight(50) : fold.setFoldWidth(100);

        const Size folded = axis == HXFoldAxis::X ? Size{200, 50} : Size{100, 100};
        EXPECT_EQ(fold.foldAxis(), axis);
        expectSameQuad(HXKQuadMakeWithRect(view->frame()), HXKQuadMakeWithSize(folded));
        const auto depth = [&](HXFoldHalf half, float share) {
            // The point is given in the unfolded 200 x 100 view. Its x and y must land at the same
            // share of the folded size, and the depth is left to the caller.
            const auto point
                = HXKVector3DApplyTransform({200 * share, 100 * share, 0}, fold.currentTransformForFold(half));
            EXPECT_LT(HXKPointDistance({point.x, point.y}, Point{folded.width, folded.height} * share), 0.01);
            return point.z;
        };
        EXPECT_NEAR(depth(HXFoldHalf::First, 0), 0, 0.01);
        EXPECT_NEAR(depth(HXFoldHalf::Second, 1), 0, 0.01);
        EXPECT_NEAR(depth(HXFoldHalf::First, 0.5), depth(HXFoldHalf::Second, 0.5), 0.01);
        // Each half is 50 long and covers 25, so the crease lies sqrt(2500 - 625), about 43,
        // behind the plane. Around the Y axis the halves are twice as long and the depth is about
        // 87.
        EXPECT_LT(depth(HXFoldHalf::First, 0.5), -40);
        // A half that covers half its length is tilted by 60 degrees, whose cosine is 0.5. The
        // vector of length 3 does not give 1.5, so it is normalised first.
        EXPECT_NEAR(fold.dotProductForFold(HXFoldHalf::Second, {0, 0, 3}), 0.5, 1e-4);
        EXPECT_EQ(view->viewToFold()->superview(), view.get());
    }
}

TEST(Fold, LengthsOutOfRangeAreFlatOrClosed)
{
    const auto fold = make<HXFoldLayer>();
    // Without a layer to fold there is no length to compare with, and the fold stays flat.
    fold->setFoldWidth(10);
    EXPECT_FLOAT_EQ(fold->foldAngle(), 1e-6f);
    fold->setLayerToFold(layerAt({0, 0, 200, 100}));
    // Widths are limited to the 0 to 200 of the layer: -50 counts as 0, which is closed at half a
    // turn, and 900 as 200. Flat is a tiny angle, not exactly 0.
    for (const auto& [width, angle] : {std::pair{0.f, kPi}, {200.f, 1e-6f}, {-50.f, kPi}, {900.f, 1e-6f}}) {
        fold->setFoldWidth(width);
        EXPECT_FLOAT_EQ(fold->foldAngle(), angle) << width;
    }
}

TEST(Fold, RefusesWhatWouldBreakIt)
{
    const auto view = make<HXFoldWithPersepectiveView>();
    EXPECT_THROW(view->foldLayer().setFoldAngle(NAN), AssertionFailure);
    EXPECT_THROW(view->foldLayer().setAnchorPoint({0.5, 0.5}), AssertionFailure);
    EXPECT_THROW(view->foldLayer().setInstanceCount(3), AssertionFailure);
    // Resetting the transform does not throw, but the perspective stays in place.
    view->layer()->setSublayerTransform({});
    EXPECT_FLOAT_EQ(view->layer()->sublayerTransform().m34, -0.0004f);
}

TEST(Quad, ValidityGoesByTheDiagonals)
{
    EXPECT_TRUE(HXKQuadIsValid(kTilted));
    EXPECT_TRUE(HXKQuadIsValid(HXKQuadZero));
    // The diagonals join the first corner to the third and the second to the fourth. Here they
    // would meet at (5, 5), beyond the end of the first one at (2, 2).
    EXPECT_FALSE(HXKQuadIsValid({{0, 0}, {10, 0}, {2, 2}, {0, 10}}));
    // The last two corners are exchanged, which makes the diagonals parallel.
    EXPECT_FALSE(HXKQuadIsValid({{0, 0}, {10, 0}, {0, 10}, {10, 10}}));
    EXPECT_FALSE(HXKQuadIsValid({{NAN, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(HXKLineIntersection({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}), (Point{1, 1}));
    EXPECT_EQ(HXKTransform3DWithQuadFromBounds(HXKQuadZero, {0, 0, 10, 10}), Transform3D::scale(0, 0));
}

TEST(Quad, ALayerLandsOnItWhateverItsAnchorWas)
{
    const auto parent = make<Layer>();
    const auto layer = layerAt({40, 60, 100, 50});
    parent->addSublayer(layer);
    // The anchor is still in the middle, and reading a quad requires it at zero.
    // setQuadrilateral() below takes care of that itself.
    EXPECT_THROW(quadrilateral(*layer), AssertionFailure);

    setQuadrilateral(*layer, kTilted);
    // Converts the layer's own corners to the parent, which checks the placement independently of
    // quadrilateral().
    expectSameQuad(convertHXKQuadToLayer(*layer, HXKQuadMakeWithSize({100, 50}), parent.get()), kTilted);
    setQuadrilateral(*layer, HXKQuadZero);
    // Neither this concave quad nor the one before it throws or moves the layer, which is still on
    // kTilted afterwards.
    setQuadrilateral(*layer, {{0, 0}, {10, 0}, {2, 2}, {0, 10}});
    expectSameQuad(quadrilateral(*layer), kTilted);
}

TEST(Quad, AnAnimationPassesThroughTheQuadsInBetween)
{
    ManualClock clock;
    const auto layer = make<Layer>();
    layer->disableImplicitAnimations();
    layer->setFrame({40, 60, 100, 50});
    ensureAnchorPointIsSetToZero(*layer);
    const HXKQuad start = quadrilateral(*layer);
    std::vector<bool> completions;
    animateFromPresentedStateToQuadrilateral(
        *layer, kTilted, "quad", {.numberOfFrames = 100, .duration = 1, .delay = 0.5, .onComplete = [&](bool finished) {
                                      completions.push_back(finished);
                                  }});
    // During the delay the layer still has its old quad.
    expectSameQuad(quadrilateral(*layer), start);

    // Half of this second is delay, so the animation is halfway. The layer itself already has the
    // final quad, while the presentation is in between.
    clock.advance(1);
    expectSameQuad(quadrilateral(*layer), kTilted);
    const Presentation shown = layer->presentation();
    // Adding the position to the mapped point is enough because the anchor is at zero.
    expectSameQuad(
        HXKQuadMakeWithSize({100, 50}).mapped([&](Point p) { return shown.transform.map(p) + shown.position; }),
        HXKQuadInterpolate(start, kTilted, 0.5), 2);

    // The clock stands at 1.6, past the end at 0.5 + 1. The callback must have run exactly once.
    clock.advance(0.6);
    EXPECT_THAT(completions, testing::ElementsAre(true));
    EXPECT_FALSE(layer->hasAnimation("quad"));
}

} // namespace
} // namespace lumora
