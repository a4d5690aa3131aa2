/*
 * Checks how views hold together: geometry, autoresizing, hit testing, delayed layout and drawing,
 * the shared order of views and layers, rendering to a picture, and the appearance calls of
 * controllers. Most tests build a small tree, change it and compare exact numbers or lists. Where
 * timing matters, the view or controller counts or records its own calls, and a screenshot or
 * settle() lets pending work happen before the result is read.
 */
#include "platform/ui/special_layers.h"
#include "support/ui/ui_driver.h"

#include <QPainter>

#include <gmock/gmock.h>

#include <numbers>

namespace lumora {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct CountingView final : View {
    using View::View;

    void layoutSubviews() override { ++layouts; }
    void draw(QPainter& painter) override
    {
        // The count tells how often drawing ran, and the red fill lets a test see on screen that
        // the drawing is really there.
        ++drawings;
        painter.fillRect(bounds().toQt(), Qt::red);
    }

    int layouts = 0;
    int drawings = 0;
};

struct RecordingController final : ViewController {
    void viewDidLoad() override { calls << "load"; }
    void viewWillAppear(bool animated) override { calls << (animated ? "will appear animated" : "will appear"); }
    void viewDidAppear(bool) override { calls << "did appear"; }
    void viewWillDisappear(bool) override { calls << "will disappear"; }
    void viewDidDisappear(bool) override { calls << "did disappear"; }
    void didReceiveMemoryWarning() override { calls << "memory"; }

    // Empties the record as it reads it, so the next expectation sees just the calls made since.
    QString takeCalls() { return std::exchange(calls, {}).join(", "); }

    QStringList calls;
};

} // namespace

TEST(View, FrameIsDerivedFromAnchorAndTransform)
{
    // These fractions have no exact binary form, yet the frame must compare equal to the one
    // given.
    const auto view = make<View>(Rect{0.1f, 20, 100.7f, 50});
    EXPECT_EQ(view->frame(), (Rect{0.1f, 20, 100.7f, 50}));

    view->setFrame({10, 20, 100, 50});
    // The middle stays at (60, 45) while 100 by 50 doubles to 200 by 100, so the origin is (60 -
    // 100, 45 - 50) = (-40, -5).
    view->setTransform(Transform3D::scale(2, 2));
    EXPECT_EQ(view->frame(), (Rect{-40, -5, 200, 100}));
    // The position remains (60, 45) but now marks the top left corner instead of the middle.
    view->layer()->setAnchorPoint({0, 0});
    EXPECT_EQ(view->frame(), (Rect{60, 45, 200, 100}));

    view->setTransform(Transform3D::rotation(-kPi / 2));
    // After a quarter turn width and height trade places: a frame of 1024 by 300 needs bounds of
    // 300 by 1024.
    view->setFrame({0, 100, 1024, 300});
    EXPECT_EQ(view->bounds().size(), (Size{300, 1024}));
    EXPECT_EQ(view->frame(), (Rect{0, 100, 1024, 300}));

    view->setTransform(Transform3D::rotation(0.3f));
    // The frame of a tilted view is the box around it. Moving that box without resizing it must
    // leave the bounds as they were.
    view->setFrame(view->frame().offsetBy(5, 5));
    EXPECT_EQ(view->bounds().size(), (Size{300, 1024}));
}

TEST(View, AutoresizingSharesTheChangeInProportion)
{
    const struct {
        Autoresizing mask;
        Rect expected;
    } cases[] = {
        {Flexible::None, {10, 10, 60, 60}},
        {Flexible::Size, {10, 10, 160, 260}},
        {Flexible::LeftMargin, {110, 10, 60, 60}},
        {Flexible::LeftMargin | Flexible::RightMargin, {35, 10, 60, 60}},
        {Flexible::Size | Flexible::Margins, {20, 30, 120, 180}},
    };
    // The parent grows by 100 across and 200 down. With both side margins flexible, 10 on the left
    // and 30 on the right share the 100 as 25 and 75, so x becomes 35. With everything flexible, x
    // and width double while y and height triple.
    for (const auto& [mask, expected] : cases) {
        const auto parent = make<View>(Rect{0, 0, 100, 100});
        const auto child = parent->add<View>(Rect{10, 10, 60, 60});
        child->setAutoresizing(mask);
        parent->setFrame({0, 0, 200, 300});
        // Rounding goes outward, so the small inset keeps an error such as 70.00001 from growing
        // the rectangle by a whole point.
        EXPECT_EQ(child->frame().insetBy(0.01f, 0.01f).integral(), expected) << mask.toInt();
    }
}

TEST(View, HitTestingAndConversionGoThroughPerspective)
{
    const auto stage = make<View>(Rect{0, 0, 800, 600});
    stage->layer()->setSublayerTransform(Transform3D::perspective(500));
    const auto page = stage->add<View>(Rect{200, 100, 400, 400});
    page->setTransform(Transform3D::rotation(kPi / 3, 0, 1, 0));
    const auto link = page->add<View>(Rect{0, 0, 20, 20});

    // The left edge has come 173 points closer, and so is 1.53 times as far from the middle.
    const Point corner = page->convertPointTo({0, 0}, stage.get());
    // The half width of 200 shrinks to 100 at 60 degrees, and 400 - 100 * 1.53 is 247. The height
    // isn't shortened: 300 - 200 * 1.53 is -6.
    EXPECT_NEAR(corner.x, 247, 0.1f);
    EXPECT_NEAR(corner.y, -6, 0.1f);
    EXPECT_EQ(stage->hitTest(link->convertPointTo({10, 15}, stage.get())), link.get());
    // This point lies inside the untilted page but left of its tilted edge, so the stage itself is
    // hit.
    EXPECT_EQ(stage->hitTest({210, 110}), stage.get());

    // A scale of zero has no inverse, so no point can be converted into the page and it must
    // simply not be hit.
    page->setTransform(Transform3D::scale(0, 0));
    EXPECT_EQ(stage->hitTest({400, 300}), stage.get());
}

TEST(View, LayoutWaitsAndDrawingIsOnlyForWhatCanBeSeen)
{
    UiDriver ui;
    const auto view = make<CountingView>(Rect{2000, 0, 50, 50});
    view->setNeedsDisplay();
    const auto window = showInWindow(view);
    view->setFrame({2000, 0, 60, 60});
    view->setFrame({2000, 0, 70, 70});
    // One layout came from showing the view. The two new sizes wait and share a single layout in
    // the screenshot, and nothing is drawn at x = 2000, outside the window.
    EXPECT_EQ(view->layouts, 1);
    ui.screenshot();
    EXPECT_EQ(view->layouts, 2);
    EXPECT_EQ(view->drawings, 0);

    // Moving without resizing needs no layout, and the second position reuses the first drawing.
    for (const float x : {0.f, 100.f}) {
        view->setFrame({x, 0, 70, 70});
        EXPECT_EQ(ui.colorAt({x + 5, 5}), Qt::red);
    }
    EXPECT_EQ(view->layouts, 2);
    EXPECT_EQ(view->drawings, 1);
}

TEST(View, SubviewsAndSublayersKeepOneOrder)
{
    const auto parent = make<View>();
    const auto a = parent->add<View>(), b = parent->add<View>(), c = parent->add<View>();
    // From a, b, c this gives b, a, c; sending c to the back gives c, b, a; bringing b to the
    // front gives c, a, b.
    parent->insertSubviewAbove(a, b.get());
    parent->sendSubviewToBack(c.get());
    parent->bringSubviewToFront(b.get());
    EXPECT_THAT(parent->subviews(), testing::ElementsAre(c, a, b));
    EXPECT_THAT(parent->layer()->sublayers(), testing::ElementsAre(c->layer(), a->layer(), b->layer()));

    c->addSubview(a);
    EXPECT_THAT(parent->layer()->sublayers(), testing::ElementsAre(c->layer(), b->layer()));
    // The parent already holds c, which holds a, so this would close a circle.
    EXPECT_ANY_THROW(a->addSubview(parent));
}

TEST(View, RendersToAPictureEvenWhileHidden)
{
    const auto view = make<View>(Rect{30, 30, 40, 20}, make<ReplicatorLayer>());
    view->add<View>(Rect{0, 0, 10, 20})->setBackgroundColor(Color::rgb(0, 0, 1));
    auto& replicator = static_cast<ReplicatorLayer&>(*view->layer());
    replicator.setInstanceCount(2);
    replicator.setInstanceTransform(Transform3D::rotation(kPi, 0, 1, 0));
    view->setHidden(true);

    const QImage pixels = view->renderToImage(2).pixels();
    ASSERT_EQ(pixels.size(), QSize(80, 40));
    // At scale 2 the child covers pixels 0 to 19. The copy is turned half round about the middle
    // of the 80 pixels and covers 60 to 79, with nothing in between.
    EXPECT_EQ(pixels.pixelColor(19, 5), Qt::blue);
    EXPECT_EQ(pixels.pixelColor(20, 5).alpha(), 0);
    EXPECT_EQ(pixels.pixelColor(60, 5), Qt::blue);
    EXPECT_TRUE(view->isHidden());
}

TEST(ViewController, HearsOfEnteringAndLeavingAWindowInPairs)
{
    const auto parent = make<RecordingController>(), child = make<RecordingController>();
    EXPECT_FALSE(parent->isViewLoaded());
    parent->addChild(child);
    parent->view()->addSubview(child->view());
    const auto window = showInWindow(parent);
    EXPECT_EQ(child->takeCalls(), "load, will appear, did appear");

    // A direct move within the same window never leaves it, so the child hears nothing, unlike the
    // removal below, which gives both pairs even though the view returns before settle().
    window->addSubview(child->view());
    settle();
    EXPECT_EQ(child->takeCalls(), "");

    child->view()->removeFromSuperview();
    parent->view()->addSubview(child->view());
    settle();
    EXPECT_EQ(child->takeCalls(), "will disappear, did disappear, will appear, did appear");

    window->setRootController(nullptr);
    settle();
    child->takeCalls();
    // While this transition is open, the child hears the first half of its pair, with the parent's
    // animated flag. "did appear" is held until endAppearanceTransition().
    parent->beginAppearanceTransition(true, true);
    window->setRootController(parent);
    settle();
    EXPECT_EQ(child->takeCalls(), "will appear animated");
    parent->endAppearanceTransition();
    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(child->takeCalls(), "did appear, memory");
}

} // namespace lumora
