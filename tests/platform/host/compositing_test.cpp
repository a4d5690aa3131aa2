/*
 * Checks what the window shows by building small scenes of views and probing the colours in
 * screenshots. Two ways of painting are compared: ui.screenshot() and the base class's
 * UiDriver::screenshot(), which is reached by naming the class. The fixture's clock is moved by
 * hand, so animations can be stopped partway and frames counted. Other tests make sure that frames
 * are drawn only while something visible changes.
 */
#include "scene_fixture.h"

#include "platform/base/frame_clock.h"
#include "platform/host/item_layer.h"
#include "platform/ui/view_animation.h"

#include <QQuickItem>

#include <numbers>
#include <random>

namespace lumora {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Counts the pixels that differ by more than the tolerance, which leaves room for small rounding
// differences. Only unequal pixels have their distance measured. The second picture has to be at
// least as large as the first, whose size the loops follow.
int countDifferences(const QImage& a, const QImage& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) && distanceBetween(a.pixel(x, y), b.pixel(x, y)) > tolerance;
    }
    return count;
}

// Adds frame counting to the scene fixture. A test lets the window catch up first, so that frames
// still owed for its setup are not counted as new ones.
class Compositing : public SceneTest {
protected:
    // Lets the window draw whatever it has been asked to. Returns how many frames that took.
    int framesDuring(double seconds)
    {
        const int before = ui.host().frameCount();
        for (double time = 0; time < seconds; time += kFrameDuration) {
            // Moving the clock makes frames due, but the window handles its drawing as events, so
            // each step needs both.
            clock.advanceFrames();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return ui.host().frameCount() - before;
    }

    void letWindowCatchUp()
    {
        const int before = ui.host().frameCount();
        // The small box gives the window something new to show, so at least one more frame has to
        // come. Waiting for that frame proves that the changes made before it were taken up.
        const ViewPtr marker = addBox(*window, {1000, 740, 4, 4}, kRed);
        // A failed ASSERT_TRUE leaves only this helper, which has to return void for it, and the
        // calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return ui.host().frameCount() > before; }));
        framesDuring(0.2);
    }
};

} // namespace

TEST_F(Compositing, PaintsEveryEffectWithBothRenderers)
{
    const ViewPtr rounded = addBox(*root, {20, 20, 100, 100}, Color::clear());
    rounded->layer()->setCornerRadius(30);
    rounded->setClipsToBounds(true);
    // The red box reaches beyond its parent on every side, so only the rounded clip can give it
    // corners.
    addBox(*rounded, {-10, -10, 200, 200}, kRed);

    const ViewPtr faded = addBox(*root, {140, 20, 100, 100}, kRed);
    addBox(*faded, {20, 20, 30, 30}, kBlue);
    // The alpha applies to the group as a whole. Over white the blue box becomes (0.5, 0.5, 1);
    // were each view faded by itself, the red behind it would shine through.
    faded->setAlpha(0.5f);

    const ViewPtr holed = addBox(*root, {260, 20, 100, 100}, kGreen);
    const auto hole = make<ShapeLayer>();
    // A painter path fills by the odd-even rule unless told otherwise, so the ellipse inside the
    // rectangle becomes a hole.
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), 30, 30);
    path.addRect(0, 0, 100, 100);
    hole->setPath(path);
    holed->layer()->setMask(hole);

    const ViewPtr shadowed = addBox(*root, {400, 20, 100, 100}, kBlue);
    shadowed->layer()->setShadowOpacity(0.5f);
    // The box ends at y 120 and its shadow at 150, so the probe at 135 meets the shadow alone.
    // Half of black over white is a gray of 0.5.
    shadowed->layer()->setShadowOffset({0, 30});
    shadowed->layer()->setBorderWidth(4);
    shadowed->layer()->setBorderColor(kRed);

    const ViewPtr turned = addBox(*root, {560, 40, 100, 100}, Color::clear());
    turned->setClipsToBounds(true);
    // Turned by 45 degrees about its centre (610, 90), the square reaches about 71 up, to y 19.
    // The probe at y 25 is therefore inside, and the former corner is outside.
    turned->setTransform(Transform3D::rotation(kPi / 4));
    addBox(*turned, {-100, -100, 300, 300}, kBlue);

    // The red box is added first but has the higher z position, so it covers the green one where
    // they overlap, from x 740 to 820.
    addBox(*root, {720, 20, 100, 100}, kRed)->layer()->setZPosition(1);
    addBox(*root, {740, 20, 100, 100}, kGreen);

    // The view has no background, so its shadow takes the shape of the child: 40 wide, from y 80
    // to 120. A shadow of the whole bounds would also darken the probe at x 960.
    const ViewPtr outlined = addBox(*root, {880, 20, 100, 100}, Color::clear());
    addBox(*outlined, {0, 0, 40, 40}, kRed);
    outlined->layer()->setShadowOpacity(1);
    outlined->layer()->setShadowOffset({0, 60});

    // The black box ends at x 220 while the glass goes on to 420, so the glass has an edge behind
    // it to blur.
    addBox(*root, {20, 200, 200, 200}, Color::black());
    addBox(*root, {20, 200, 400, 100}, Color::clear(), make<BlurLayer>(BlurLayer::Style::Light));

    const struct {
        const char* what;
        Point point;
        Color color;
    } probes[] = {
        {"inside a rounded clip", {70, 70}, kRed},
        {"its corner", {23, 23}, Color::white()},
        {"a faded group hides its own background", {170, 50}, Color::rgb(0.5f, 0.5f, 1)},
        {"the rest of that group", {230, 110}, Color::rgb(1, 0.5f, 0.5f)},
        {"a mask's hole", {310, 70}, Color::white()},
        {"around that hole", {265, 25}, kGreen},
        {"a shadow", {450, 135}, Color::gray(0.5f)},
        {"a border", {401, 70}, kRed},
        {"the tip of a turned clip", {610, 25}, kBlue},
        {"its former corner", {563, 43}, Color::white()},
        {"the nearer of two siblings", {780, 70}, kRed},
        {"a shadow that follows the content", {900, 100}, Color::black()},
        {"beside that content", {960, 100}, Color::white()},
        {"glass over black", {60, 250}, Color::gray(0.3f)},
    };
    for (const QImage& image : {ui.screenshot(), ui.UiDriver::screenshot()}) {
        for (const auto& probe : probes)
            EXPECT_THAT(image.pixelColor(probe.point.toQt().toPoint()), LooksLike(probe.color)) << probe.what;
        // Three points from the black box's edge the glass has to mix both sides. Without a blur
        // it would be as dark as over plain black, about 77.
        EXPECT_THAT(image.pixelColor(217, 250).red(), testing::AllOf(testing::Gt(100), testing::Lt(200))) << "a blur";
    }
}

// With a frosted bar among the boxes, so that some change behind it and some in front of it.
TEST_F(Compositing, PaintingOnlyWhatChangedGivesTheSamePictureAsPaintingItAll)
{
    // The seed is fixed, so a failing round can be run again with the same numbers.
    std::mt19937 random(7);
    const auto upTo = [&](int limit) { return float(random() % limit); };
    // This list keeps views alive after they leave the scene, so a later change can still pick
    // them and put them back.
    std::vector<ViewPtr> views{root};
    for (int index = 0; index < 30; ++index) {
        // The parent comes from the older half of the views, the root included. For index 10 that
        // is one of the first 6, which gives a tree that is both nested and broad.
        View& parent = *views[random() % (index / 2 + 1)];
        views.push_back(addBox(parent, {upTo(300), upTo(200), 40 + upTo(300), 40 + upTo(300)}, Color::hex(random())));
        if (index == 15)
            addBox(*root, {0, 150, 700, 60}, Color::clear(), make<BlurLayer>(BlurLayer::Style::Light));
    }
    // Every change takes its values from the same random numbers. A hidden view is always shown
    // again, while a visible one is hidden half of the time. Removed views return only through the
    // change that adds them to the root, and rendering to an image must leave the window's picture
    // alone.
    const std::function<void(View&)> changes[] = {
        [&](View& view) {
            view.setCenter({upTo(500), upTo(400)});
        },
        [&](View& view) {
            view.setBounds({upTo(40), upTo(40), 40 + upTo(300), 40 + upTo(300)});
        },
        [&](View& view) { view.setHidden(!view.isHidden() && random() % 2); },
        [&](View& view) { view.setAlpha(upTo(3) / 2); },
        [&](View& view) { view.setClipsToBounds(!view.clipsToBounds()); },
        [&](View& view) { view.setBackgroundColor(Color::hex(random())); },
        [&](View& view) { view.layer()->setZPosition(upTo(3)); },
        [&](View& view) { view.removeFromSuperview(); },
        [&](View& view) { root->addSubview(strong(&view)); },
        [&](View& view) { view.renderToImage(0.1f); },
    };
    for (int round = 0; round < 40; ++round) {
        for (int count = 0; count < 3; ++count) {
            // Index 0 is the root, which is never changed, as removing or hiding it would leave
            // nothing to compare.
            changes[random() % std::size(changes)](*views[1 + random() % (views.size() - 1)]);
            // Some changes get a chance to be drawn by themselves and others pile up, so both
            // single and combined updates are covered.
            if (random() % 2)
                ui.wait(0);
        }
        const QImage incremental = ui.screenshot();
        // The full picture is taken only in every fourth round, from round 3 to 39, so several
        // partial updates build on one another before each of the ten comparisons.
        if (round % 4 == 3)
            ASSERT_EQ(countDifferences(incremental, ui.UiDriver::screenshot(), 6), 0) << "in round " << round;
    }
}

TEST_F(Compositing, DrawingsStayOnWholePixelsAtAnyPlaceAndWindowSize)
{
    // The fractional position would smear the columns over neighbouring pixels if they were drawn
    // just where the frame says.
    const auto plain = root->add<PixelColumns>(Rect{10.3f, 10.6f, 200.5f, 40});
    const ViewPtr turned = addBox(*root, {300, 10, 300, 301}, Color::clear());
    // The quarter turn here and the one back on the child cancel out. The child is upright again,
    // but only after two rotations whose rounding must not blur it.
    turned->setTransform(Transform3D::rotation(-kPi / 2));
    const auto turnedBack = turned->add<PixelColumns>(Rect{50, 100, 200, 41});
    turnedBack->setTransform(Transform3D::rotation(kPi / 2));
    root->layer()->setSublayerTransform(Transform3D::perspective(2500));
    const ViewPtr folded = addBox(*root, {10, 400, 900, 40}, Color::clear(), make<ReplicatorLayer>());
    const auto flat = folded->add<PixelColumns>(folded->bounds());
    // So slight a fold cannot be seen, yet it sends the content through the perspective, where it
    // has to stay as sharp as flat content.
    fold(*folded, 1e-6f);

    for (const QSize size : {QSize(1024, 768), QSize(1500, 1000), QSize(2048, 1536)}) {
        if (size.width() != 1024)
            ui.resizeWindow(size);
        const QImage image = ui.screenshot();
        // The picture has one row for each row of the window, so sharpness is judged on the
        // window's own pixels. At 1500 by 1000 the scene is enlarged by 1000 / 768, which is no
        // whole number.
        EXPECT_EQ(image.height(), size.height());
        for (const auto& view : {plain, turnedBack, flat})
            EXPECT_TRUE(isSharpAround(image, centerOnScreen(*view))) << size.width() << " wide: " << view->frame();
    }
}

TEST_F(Compositing, FoldsALiveItemAndPassesItTouches)
{
    // The page is red with a blue upper right quarter, and a click anywhere turns the red into
    // green. Half the page's width is blue at the top, which tells the two halves apart once it is
    // folded.
    const auto layer = make<ItemLayer>(R"(import QtQuick
        Rectangle { id: page; color: "#f00"
            Rectangle { x: page.width / 2; width: page.width / 2; height: page.height / 2; color: "#00f" }
            MouseArea { anchors.fill: parent; onClicked: page.color = "#0f0" } })");
    root->layer()->setSublayerTransform(Transform3D::perspective(1000));
    const ViewPtr folded = addBox(*root, {312, 184, 400, 400}, Color::clear(), make<ReplicatorLayer>());
    const auto page = folded->add<View>(folded->bounds(), layer);
    EXPECT_THAT(ui.colorAt({650, 250}), LooksLike(kBlue));
    EXPECT_THAT(ui.colorAt({650, 500}), LooksLike(kRed));
    EXPECT_THAT(page->renderToImage().pixels().pixelColor(300, 50), LooksLike(kBlue));

    // Half as wide, with the crease pushed back and the second half in shade.
    fold(*folded, 2 * kPi / 3);
    // The offset darkens the second half only: blue goes from 1 to 0.5, and the red and green
    // parts cannot fall below 0.
    static_cast<ReplicatorLayer&>(*folded->layer()).setInstanceColorOffset({-0.5f, -0.5f, -0.5f, 0});
    EXPECT_THAT(ui.colorAt({320, 195}), LooksLike(kRed));
    // The crease lies farther away and looks shorter, so the page's upper edge there is below y
    // 195 and the white behind it shows.
    EXPECT_THAT(ui.colorAt({426, 195}), LooksLike(Color::white()));
    EXPECT_THAT(ui.colorAt({480, 300}), LooksLike(Color::rgb(0, 0, 0.5f)));
    EXPECT_THAT(ui.colorAt({530, 300}), LooksLike(Color::white()));

    // The touch is given in the page's own unfolded coordinates. Both halves show the same item,
    // so both have to turn green, the second in its shade.
    layer->sendTouch(TouchPhase::Began, {10, 10});
    layer->sendTouch(TouchPhase::Ended, {10, 10});
    EXPECT_THAT(ui.colorAt({320, 195}), LooksLike(kGreen));
    EXPECT_THAT(ui.colorAt({480, 450}), LooksLike(Color::rgb(0, 0.5f, 0)));
}

TEST_F(Compositing, ShimmerSweepsOverItsContent)
{
    const auto shimmer = make<ShimmerLayer>();
    addBox(*root, {0, 0, 230, 50}, Color::clear(), shimmer);
    shimmer->setContentLayer(make<Layer>());
    shimmer->contentLayer()->setBackgroundColor(Color::black());
    shimmer->setShimmering(true);
    ui.wait(0);
    // The content is black on white, so its brightness tells how transparent it is: a gray of 0.5
    // is half covered, and a red below 12 is nearly solid.
    EXPECT_THAT(ui.colorAt({115, 25}), LooksLike(Color::gray(0.5f)));
    ui.wait(1);
    EXPECT_LT(ui.colorAt({115, 25}).red(), 12);
}

TEST_F(Compositing, DrawsNoFramesWhileNothingThatCanBeSeenChanges)
{
    const ViewPtr spinner = addBox(*root, {100, 100, 40, 40}, kRed);
    letWindowCatchUp();
    EXPECT_EQ(framesDuring(0.5), 0);
    EXPECT_FALSE(isFrameClockRunning());

    spinner->layer()->addAnimation(
        {.effect = BasicAnimation{LayerProperty::RotationZ, 0.f, 2 * kPi}, .duration = 1, .repeatCount = INFINITY});
    const int before = ui.host().frameCount();
    ASSERT_TRUE(ui.waitFor([&] { return ui.host().frameCount() > before + 5; }));

    // The spinner goes on turning behind this box, but as nobody can see it, both the frames and
    // the frame clock have to stop.
    const ViewPtr cover = addBox(*root, {0, 0, 400, 400}, kBlue);
    letWindowCatchUp();
    EXPECT_EQ(framesDuring(0.5), 0);
    EXPECT_FALSE(isFrameClockRunning());

    // Nothing restarts the animation: uncovering the spinner has to be enough to bring the frames
    // back.
    cover->removeFromSuperview();
    const int uncovered = ui.host().frameCount();
    EXPECT_TRUE(ui.waitFor([&] { return ui.host().frameCount() > uncovered + 5; }));
}

TEST_F(Compositing, WhatBlinksComesBack)
{
    const ViewPtr caret = addBox(*root, {100, 100, 40, 40}, kRed);
    caret->layer()->addAnimation({.effect = KeyframeAnimation{LayerProperty::Opacity, {1.f, 0.f, 0.f, 1.f}},
        .duration = 0.9,
        .repeatCount = INFINITY});
    // With its keys spread evenly, the caret is invisible from 0.3 to 0.6 s. At 0.5 s the clock
    // still has to run, unlike for a covered view, or the caret would never come back.
    ui.wait(0.5);
    EXPECT_TRUE(isFrameClockRunning());
}

TEST_F(Compositing, ShowsAnimationsAndTransitionsPartOfTheWay)
{
    const ViewPtr sliding = addBox(*root, {0, 0, 100, 100}, kRed);
    const ViewPtr fading = addBox(*root, {0, 200, 100, 100}, kRed);
    animate({.duration = 1, .curve = TimingCurve::linear()}, [&] { sliding->setFrame({400, 0, 100, 100}); });
    // The transition is added before the colour changes, so that it can blend from the old look to
    // the new one.
    fading->layer()->addAnimation(
        {.effect = TransitionAnimation{}, .duration = 1, .curve = TimingCurve::easeInOut()}, "transition");
    // Without this the colour might animate by itself, and the blend could not be put down to the
    // transition.
    withoutAnimation([&] { fading->setBackgroundColor(kBlue); });
    ui.wait(0.5);
    // Halfway through a linear second the box covers x 200 to 300, so 250 is red and 190 is white.
    EXPECT_THAT(ui.colorAt({250, 50}), LooksLike(kRed));
    EXPECT_THAT(ui.colorAt({190, 50}), LooksLike(Color::white()));
    // The easing curve is symmetrical, so at half the time red and blue are mixed equally.
    EXPECT_THAT(ui.colorAt({50, 250}), LooksLike(Color::rgb(0.5f, 0, 0.5f)));
    ui.wait(0.6);
    EXPECT_THAT(ui.colorAt({450, 50}), LooksLike(kRed));
    EXPECT_THAT(ui.colorAt({50, 250}), LooksLike(kBlue));
}

} // namespace lumora
