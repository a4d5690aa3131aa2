// What can be seen of the geometry and animation kits.
#include "kits/animation/activity_indicator.h"
#include "kits/animation/graphs/external_display.h"
#include "kits/animation/graphs/graph_collection.h"
#include "kits/animation/kivo.h"
#include "kits/animation/quad_properties.h"
#include "kits/geometry/accessors.h"
#include "kits/geometry/fold_view.h"
#include "kits/geometry/layer_geometry.h"
#include "kits/geometry/perspective/image_perspective.h"
#include "kits/geometry/quad_layer.h"
#include "platform/base/format.h"
#include "platform/ui/screen.h"
#include "showcase/stage.h"

#include <QPainter>

namespace lumora {

namespace {

constexpr Color kSlate = Color::hex(0x4a5a70);
constexpr Color kAmber = Color::hex(0xf2a93b);
// The resting place of each card. Its size is also that of the test card, so the card is shown
// there unscaled.
constexpr Rect kSheet{26, 35, 180, 120};
// The corners go clockwise from the top left, the order that the crop and the transform below both
// rely on.
constexpr HXKQuad kSkewed{{55, 40}, {185, 20}, {210, 165}, {35, 140}};

// Numbered squares, on which a flip or a distortion shows at once.
Image testCard()
{
    // Six squares across and four down, each 30 wide and high, fill exactly the 180 by 120 of
    // kSheet. Change one and the other has to follow.
    return Image::draw(kSheet.size(), [](QPainter& painter) {
        for (int i = 0; i < 24; ++i) {
            const QRect square(i % 6 * 30, i / 6 * 30, 30, 30);
            // Adding the row number shifts the colours by one in each row. Without it the even row
            // length would give stripes: square 0 is white, and square 6, just below it, gets 6 +
            // 1 = 7 and so is amber.
            painter.fillRect(square, (i + i / 6) % 2 ? kAmber.toQt() : QColor(Qt::white));
            painter.drawText(square, Qt::AlignCenter, QString::number(i + 1));
        }
    });
}

void showPicture(View& cell, const Image& picture)
{
    const auto view = cell.add<ImageView>(cell.bounds());
    view->setContentMode(ContentMode::ScaleAspectFit);
    view->setImage(picture);
}

ViewPtr addCard(View& cell)
{
    const auto card = cell.add<ImageView>(testCard());
    card->setFrame(kSheet);
    return card;
}

// Calls `move` with true and false in turn.
void toAndFro(Stage& stage, double seconds, std::function<void(bool there)> move)
{
    // The flag is shared because the task is copied into a std::function, and every copy has to go
    // on from the same state. It starts false and is flipped before use, so the first call passes
    // true. Stage::every runs its task at once, so that call comes before this function returns.
    stage.every(seconds, [move, there = std::make_shared<bool>(false)] { move(*there = !*there); });
}

void addFolds(Stage& stage)
{
    for (const HXFoldAxis axis : {HXFoldAxis::Y, HXFoldAxis::X}) {
        View& cell = stage.cell(axis == HXFoldAxis::Y ? "Folded width" : "Folded height", kSlate);
        const auto fold = cell.add<HXFoldWithPersepectiveView>(kSheet);
        fold->setViewToFold(make<ImageView>(testCard()));
        // The amount runs from 0 to 1 and back in 6 seconds, so both the fold, up to 2.6, and its
        // shadow, up to 0.4, peak after 3 seconds.
        stage.swing(
            [=](float amount) {
                fold->foldLayer().foldAlongAxis(axis, amount * 2.6f);
                fold->foldLayer().setSecondFoldShadowAlpha(amount * 0.4f);
            },
            6);
    }
}

void addQuadrilaterals(Stage& stage)
{
    // Only the layers are kept for the timed task. The card views stay with their cells.
    const LayerPtr animated = addCard(stage.cell("Quadrilateral", kSlate))->layer();
    const LayerPtr sprung = addCard(stage.cell("Corner on a spring", kSlate))->layer();
    // A layer's transform works about its anchor point. Both anchors go to zero before a
    // quadrilateral is applied, since the corners would otherwise be reckoned from the middle of
    // the card.
    ensureAnchorPointIsSetToZero(*animated);
    ensureAnchorPointIsSetToZero(*sprung);
    toAndFro(stage, 2, [=](bool there) {
        const HXKQuad upright = HXKQuadMakeWithRect(kSheet);
        // One second of movement in a two-second turn leaves the card at rest for a second before
        // it goes back.
        animateFromPresentedStateToQuadrilateral(
            *animated, there ? kSkewed : upright, "quad", {.duration = 1, .ease = qelEaseInOutQuadratic});
        // Only the top right corner moves here. It springs between (170, 60) and its upright
        // place, which for kSheet is (26 + 180, 35) = (206, 35). The property is found by name, so
        // the name has to be one that the lookup knows.
        addSpring(*sprung, "corner",
            {.property = *HXKPropertyWithName("quadrilateral.tr"),
                .to = there ? Point{170, 60} : upright.tr,
                .bounciness = 16});
    });
}

// Makes a slanted picture of the test card and then undoes the slant. Both steps use kSkewed, so
// the second cell should show the card upright again, and any difference between the two steps
// shows as bent or shifted squares.
void addPerspectiveCorrection(Stage& stage)
{
    View& cell = stage.cell("Photographed", kSlate);
    const Image photograph = Image::draw(boundsSize(cell), [](QPainter& painter) {
        const Transform3D t = HXKTransform3DWithQuadFromBounds(kSkewed, kSheet);
        // Qt's painter takes a 3 by 3 matrix. The third row and column of the 3D transform concern
        // depth, which a flat picture does not have, so they are dropped, while m14, m24 and m44
        // carry the perspective. The last argument combines the matrix with the one already on the
        // painter instead of replacing it.
        painter.setTransform({t.m11, t.m12, t.m14, t.m21, t.m22, t.m24, t.m41, t.m42, t.m44}, true);
        testCard().drawAtPoint(painter, {});
    });
    showPicture(cell, photograph);
    showPicture(stage.cell("Flattened", kSlate), imageByCroppingToQuad(photograph, kSkewed, kSheet.size()));
}

// Gives six cells in order: two folds, two cards with moving corners, and the photograph with its
// flattened copy.
const Exhibit kGeometry("geometry", [](Stage& stage) {
    addFolds(stage);
    addQuadrilaterals(stage);
    addPerspectiveCorrection(stage);
});

// All four cards get the same target at the same interval and differ only in bounciness, so they
// can be compared side by side.
const Exhibit kSprings("springs", [](Stage& stage) {
    for (const float bounciness : {0.f, 4.f, 11.f, 20.f}) {
        const LayerPtr card = addCard(stage.cell(formatText("Bounciness %.0f", bounciness), kSlate))->layer();
        toAndFro(stage, 1.2, [=](bool there) {
            const float scale = there ? 0.4f : 1;
            addSpring(*card, "scale",
                {.property = layerScaleXYProperty(), .to = Point{scale, scale}, .bounciness = bounciness});
        });
    }
});

const Exhibit kActivityIndicator("activity-indicator", [](Stage& stage) {
    for (const auto style : {TQActivityIndicatorStyle::Plain, TQActivityIndicatorStyle::WithBackground}) {
        View& cell = stage.cell(style == TQActivityIndicatorStyle::Plain ? "Plain" : "With background", kSlate);
        const auto indicator = cell.add<TQActivityIndicatorView>();
        indicator->setCenter(boundsCenter(cell));
        indicator->setStyle(style);
    }
});

// Runs one animation of each kind, over and over.
void addAnimationsToPlot(Stage& stage)
{
    View& cell = stage.cell("What is plotted", kSlate, {986, 120});
    // The centre of this view is (40, 30). The spring below moves the position to x 300 or 600 but
    // keeps y at 30, so the view travels along a straight line.
    const auto sprung = cell.add<View>(Rect{20, 10, 40, 40});
    const auto coasting = cell.add<View>(Rect{20, 70, 40, 40});
    sprung->setBackgroundColor(kAmber);
    coasting->setBackgroundColor(Color::white());
    // The blocks below capture `there` by reference, so they rely on being run before the call
    // they are passed to returns.
    toAndFro(stage, 5, [=](bool there) {
        kivo_springAnimation(
            *sprung->layer(), "spring", KIVOLayerPositionProperty(), [&](KIVOSpringAnimation& spring, bool) {
                spring.setToValue(Point{there ? 600.f : 300.f, 30});
            });
        kivo_decayAnimation(
            *coasting->layer(), "decay", KIVOLayerPositionProperty(), [&](KIVODecayAnimation& decay, bool) {
                // The sign changes with each turn, so the view is thrown right and then left and
                // does not drift off in one direction.
                decay.setVelocity(Point{there ? 1500.f : -1500.f, 0});
            });
        // This one is added to the view and not to its layer, because the property it animates
        // belongs to the view. The fade takes 2 of the 5 seconds in a turn.
        kivo_basicAnimation(*sprung, "timed", KIVOViewBackgroundColorProperty(), [&](KIVOBasicAnimation& fade, bool) {
            fade.setToValue(there ? Color::hex(0x3bb7f2) : kAmber);
            fade.setDuration(2);
        });
    });
}

// The graphs are put up before the first animation is added, so they are there when it starts.
const Exhibit kGraphs("animation-graphs", [](Stage& stage) {
    View& cell = stage.cell("Running animations", Color::black(), {986, 480});
    cell.add<KIVOGraphCollection>(cell.bounds());
    addAnimationsToPlot(stage);
});

const Exhibit kSecondScreen("animation-graphs-on-second-screen", [](Stage& stage) {
    // The screen is marked as connected before the visualization is activated. Deactivation is
    // tied to the stage's lifetime, so the two calls stay paired.
    Screen::external().isConnected.set(true);
    KIVOVisualizationOnExternalDisplay::activate();
    stage.lifetime().add(KIVOVisualizationOnExternalDisplay::deactivate);
    addAnimationsToPlot(stage);
});

} // namespace

} // namespace lumora
