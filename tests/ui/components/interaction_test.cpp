/*
 * Covers gesture recognizers and the helpers around them for alerts, scroll views, view placement
 * and drawn images. The gesture tests send touches to a root view in a window and compare the
 * sequence of states recorded by the fixture. The image tests need no window: they read pixels or
 * compare whole images.
 */
#include "platform/ui/controls/button.h"
#include "support/ui/ui_driver.h"
#include "ui/components/extensions/alert_extensions.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/extensions/view_debugging.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/gesture_recognizers.h"
#include "ui/components/vector_gfx_helper.h"
#include "ui/components/view_position_description.h"

#include <gmock/gmock.h>

namespace lumora {

namespace {

class InteractionTest : public testing::Test {
protected:
    // The states at which the recognizer acts, without repetitions.
    void watch(const GestureRecognizerPtr& recognizer)
    {
        root->addGestureRecognizer(recognizer);
        // The action keeps a raw pointer, because a shared one would make the recognizer hold
        // itself alive through its own action.
        recognizer->addAction(root->lifetime(), [this, watched = recognizer.get()] {
            if (watched->state() != GestureState::Changed)
                states.push_back(watched->state());
        });
    }

    ManualClock clock;
    UiDriver ui{clock};
    std::vector<GestureState> states;
    const ViewPtr root = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(root);
};

} // namespace

using testing::ElementsAre;

TEST_F(InteractionTest, TheDirectionLockAddsUpSmallMoves)
{
    watch(make<QELDirectionPanGestureRecognizer>(QELDirectionPanGestureRecognizer::Direction::Horizontal));
    ui.touchDown({100, 100});
    for (int step = 1; step <= 14; ++step)
        ui.touchMove({100, 100 + 0.5f * float(step)});
    // The fourteen steps add up to 7 points downwards, though each is only half a point. That
    // settles the direction as vertical, so the long horizontal move comes too late to begin a
    // pan.
    ui.touchMove({300, 107});
    ui.touchUp();
    EXPECT_TRUE(states.empty());

    // A drag that goes 200 points across and 50 down counts as horizontal despite its slant.
    ui.drag({100, 100}, {300, 150});
    EXPECT_THAT(states, ElementsAre(GestureState::Began, GestureState::Ended));
}

TEST_F(InteractionTest, APressBeginsAtOnceAndIsCancelledBeyondItsAllowance)
{
    watch(make<QELLongPressGestureRecognizer>());
    // A move of 50 points is still allowed and 51 cancels the press. There is no wait before
    // either drag, so the press must begin without a delay.
    ui.drag({100, 100}, {150, 100});
    ui.drag({100, 100}, {100, 151});
    EXPECT_THAT(
        states, ElementsAre(GestureState::Began, GestureState::Ended, GestureState::Began, GestureState::Cancelled));
}

TEST_F(InteractionTest, AnEqualAlertShowsOnlyAfterTheFirstIsGone)
{
    const auto showAlert = [](const char* title) { showIfNotSimilarExists(*make<Alert>(title, "Text", "OK")); };
    showAlert("Video");
    showAlert("Video");
    showAlert("Other");
    // The second "Video" is refused while the first is there, but a different title is accepted,
    // which makes two.
    EXPECT_EQ(Alert::everShown().size(), 2u);
    Alert::dismissAll();
    ui.wait(1);
    showAlert("Video");
    EXPECT_TRUE(Alert::current());
    // Alerts are kept outside the fixture, so they are dismissed here to keep them from reaching
    // later tests.
    Alert::dismissAll();
    ui.wait(1);
}

TEST_F(InteractionTest, OnlyTheChosenScrollViewScrollsToTheTop)
{
    forceNewViewsDefaultValueForScrollsToTop();
    const auto first = root->add<ScrollView>(), second = root->add<ScrollView>();
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(first.get());
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(second.get());
    // A direct request must not win over the earlier choice: the first view still reads false and
    // the second stays the chosen one.
    first->setScrollsToTop(true);
    EXPECT_FALSE(first->scrollsToTop());
    EXPECT_TRUE(second->scrollsToTop());
}

TEST_F(InteractionTest, AViewGoesBackToItsRecordedPlace)
{
    // The odd size makes centring inexact: (101 - 20) / 2 is 40.5, and the expected origin is 41,
    // a whole point.
    const auto parent = root->add<View>(Rect{0, 0, 101, 101});
    const auto view = parent->add<View>(Rect{0, 0, 20, 20});
    const auto cover = parent->add<View>(parent->bounds());
    centerInSuperview(*view);
    // The place is recorded while the view lies beneath the cover, before it is moved to another
    // parent and resized.
    const QELViewPositionDescription place(*view);

    root->addSubview(view);
    fillSuperview(*view);
    EXPECT_TRUE(isTopmostViewOnScreen(*view));
    place.applyOnView(*view);
    EXPECT_EQ(view->frame(), (Rect{41, 41, 20, 20}));
    // Being covered again shows that the view returned to its old position among its siblings, not
    // merely to its old frame.
    EXPECT_FALSE(isTopmostViewInWindow(*view));
    EXPECT_EQ(debugDownwardsDescription(*root, 1).count('\n'), 1);
    EXPECT_TRUE(debugUpwardsDescription(*view, 1).endsWith(hxs_descriptionWithIndentationLevel(*view, 1) + '\n'));
}

TEST(Recolouring, PutsTheShadowOnTheSideOfItsOffset)
{
    const Image square = Image::draw({10, 10}, [](QPainter& painter) { painter.fillRect(0, 0, 10, 10, Qt::green); });
    // The offset enlarges the image to 12 by 13. With a positive one the white square is at the
    // top left and its black shadow reaches the bottom right corner; a negative one swaps them.
    for (const float direction : {1.f, -1.f}) {
        const QImage pixels
            = imageBySettingColorOnFilledAreas(square, Color::white(), Color::black(), Size{2, 3} * direction)
                  .pixels(1);
        ASSERT_EQ(pixels.size(), QSize(12, 13));
        EXPECT_EQ(pixels.pixelColor(0, 0), direction > 0 ? Qt::white : Qt::black);
        EXPECT_EQ(pixels.pixelColor(11, 12), direction > 0 ? Qt::black : Qt::white);
    }
}

TEST(VectorIcons, AreDrawnOncePerColourAndSizeAndStretchToTheSize)
{
    const Color dark = Color::gray(0.2f);
    // Serves as the reference for the cache: an equal colour made afresh must yield an equal
    // image, while another height or shade must not.
    const Image icon = QELVectorGfxHelper::refreshButtonImageWithColor(dark, {28, 23});
    EXPECT_EQ(
        QELVectorGfxHelper::imageForVectorElement(VectorElement::RefreshButton, Color::gray(0.2f), {28, 23}), icon);
    EXPECT_NE(QELVectorGfxHelper::refreshButtonImageWithColor(dark, {28, 24}), icon);
    EXPECT_NE(QELVectorGfxHelper::refreshButtonImageWithColor(Color::gray(0.6f), {28, 23}), icon);

    // The strokes are one point wide wherever the icon is stretched to, so the ends of the paths lie within a point
    // of the painted area's edges.
    constexpr float kScale = 4;
    for (const Size size : {Size{28, 23}, Size{56, 23}, Size{28, 46}}) {
        const QImage pixels = QELVectorGfxHelper::refreshButtonImageWithColor(dark, size).pixels(kScale);
        ASSERT_EQ(pixels.size(), (size * kScale).toQt().toSize());
        // Grows to the smallest rectangle around all pixels that are not fully transparent, and is
        // then turned back into points.
        QRect painted;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (qAlpha(pixels.pixel(x, y)) > 0)
                    painted |= QRect(x, y, 1, 1);
            }
        }
        const QRectF points(
            painted.x() / kScale, painted.y() / kScale, painted.width() / kScale, painted.height() / kScale);
        // The edges are fractions of the size, so they must stretch with it: 0.03571 × 28 is about
        // 1 point, and at a width of 56 about 2.
        EXPECT_NEAR(points.left(), 0.03571 * size.width, 1) << size;
        EXPECT_NEAR(points.right(), 0.92857 * size.width, 1) << size;
        EXPECT_NEAR(points.top(), 0.04082 * size.height, 1) << size;
        EXPECT_NEAR(points.bottom(), 0.87755 * size.height, 1) << size;
        // The top of the upper arc, in the icon's colour.
        const QPointF top(0.48169 * size.width * kScale, 0.04082 * size.height * kScale);
        // A grey of 0.2 is 0.2 × 255 = 51 in each channel. The middle of the icon must stay
        // transparent.
        EXPECT_EQ(pixels.pixelColor(top.toPoint()), QColor(51, 51, 51)) << size;
        EXPECT_EQ(qAlpha(pixels.pixel((QPointF(size.width / 2, size.height / 2) * kScale).toPoint())), 0) << size;
    }

    const auto button = make<Button>(Rect{0, 0, 28, 23});
    const Image kept = Image::draw({28, 23}, [](QPainter& painter) { painter.fillRect(0, 0, 28, 23, Qt::red); });
    button->setImage(kept, ControlState::Selected);
    // An empty set of colours changes nothing, and later the states that are not listed keep their
    // images too.
    QELVectorGfxHelper::setImagesOnButton(*button, VectorElement::RefreshButton, {}, {28, 23});
    EXPECT_EQ(button->image(ControlState::Selected), kept);
    QELVectorGfxHelper::setImagesOnButton(*button, VectorElement::RefreshButton,
        {{ControlState::Normal, dark}, {ControlState::Highlighted, Color::gray(0.6f)}}, {28, 23});
    EXPECT_EQ(button->image(ControlState::Normal), icon);
    EXPECT_EQ(button->image(ControlState::Highlighted),
        QELVectorGfxHelper::refreshButtonImageWithColor(Color::gray(0.6f), {28, 23}));
    EXPECT_EQ(button->image(ControlState::Selected), kept);
}

} // namespace lumora
