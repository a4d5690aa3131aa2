/*
 * Drives a contextual menu that opens under a held finger and chooses an item when the finger is
 * lifted over it. The fixture attaches the menu to a view that fills a 1024 by 768 window, and a
 * manual clock decides how long each press lasts. One object supplies the items and records the
 * choices, so the tests compare what was chosen with what is left on screen.
 */
#include "support/ui/ui_driver.h"
#include "ui/components/contextual_menu.h"
#include "ui/components/gesture_recognizers.h"

#include "platform/ui/controls/image_view.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;

// Serves as both data source and delegate. The choice is recorded before onChoice runs, so it is
// kept even when the callback replaces the menu.
struct Items final : HXContextualMenuDataSource, HXContextualMenuDelegate {
    int count = 2;
    std::vector<int> chosen;
    Task onChoice;

    int numberOfContextualMenuItems() override { return count; }

    // The 65-point side is the distance that the placement test measures against.
    ViewPtr viewForMenuItemAtIndex(HXContextualMenu&, int) override { return make<ImageView>(Rect{0, 0, 65, 65}); }

    void didSelectItemAtIndex(HXContextualMenu&, int index) override
    {
        chosen.push_back(index);
        if (onChoice)
            onChoice();
    }
};

struct Tolerant final : GestureRecognizerDelegate {
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
};

class ContextualMenuTest : public testing::Test {
protected:
    ContextualMenuTest() { attach(); }

    void attach() { HXContextualMenu::addContextualMenuToView(*view, items, items)->setMenuItemDistancePadding(40); }

    // Holds the finger down long enough for the menu to open and leaves it down, so a call to
    // release must follow. The tests use a view's place in the result as its item index.
    std::vector<std::shared_ptr<ImageView>> open(Point finger)
    {
        ui.touchDown(finger);
        ui.wait(1.2);
        return ui.findAll<ImageView>();
    }

    void release()
    {
        ui.touchUp();
        ui.wait(0.5);
    }

    // The driver is built from the clock, so the clock is declared first. All these members exist
    // before the constructor's body calls attach.
    ManualClock clock;
    UiDriver ui{clock};
    const std::shared_ptr<Items> items = std::make_shared<Items>();
    const ViewPtr view = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(view);
};

TEST_F(ContextualMenuTest, ChoosesTheItemUnderTheFingerAndNothingBesideThem)
{
    auto shown = open({500, 400});
    ASSERT_EQ(shown.size(), 2u);
    ui.touchMove(centerOnScreen(*shown[0]));
    ui.touchMove(centerOnScreen(*shown[1]));
    EXPECT_FALSE(shown[0]->isHighlighted());
    EXPECT_TRUE(shown[1]->isHighlighted());
    release();
    EXPECT_FALSE(shown[1]->isHighlighted());

    shown = open({500, 400});
    ui.touchMove(centerOnScreen(*shown[0]));
    // Back at the point of the press the finger is over no item, so lifting it adds nothing to the
    // choice from the first round.
    ui.touchMove({500, 400});
    release();
    EXPECT_THAT(items->chosen, ElementsAre(1));
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ContextualMenuTest, KeepsItsItemsOnScreenApartAndClearOfTheFinger)
{
    // The positions run from 1 point inside an edge to the middle of the window, so the menu must
    // also fit its items into the corners.
    for (const float x : {1.f, 40.f, 512.f, 1023.f}) {
        for (const float y : {1.f, 70.f, 400.f, 767.f}) {
            SCOPED_TRACE(testing::PrintToString(Point{x, y}));
            const auto shown = open({x, y});
            ASSERT_EQ(shown.size(), 2u);
            for (const auto& item : shown) {
                EXPECT_TRUE(window->bounds().contains(frameOnScreen(*item)));
                EXPECT_GT((centerOnScreen(*item) - Point{x, y}).length(), 65);
            }
            EXPECT_GT((centerOnScreen(*shown[0]) - centerOnScreen(*shown[1])).length(), 65);
            // The finger never left the point where it went down, so none of these sixteen rounds
            // may choose an item.
            release();
        }
    }
    EXPECT_TRUE(items->chosen.empty());
}

TEST_F(ContextualMenuTest, CanBeReplacedFromItsOwnChoiceOrWhileItIsOpen)
{
    // Replaces the menu while its own delegate call is still running. The second round shows that
    // the replacement works, and the single recognizer shows that the old one was removed.
    items->onChoice = [this] { attach(); };
    for (int round = 0; round < 2; ++round) {
        ui.touchMove(centerOnScreen(*open({500, 400}).at(0)));
        release();
    }
    EXPECT_THAT(items->chosen, ElementsAre(0, 0));
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);

    ui.touchMove(centerOnScreen(*open({500, 400}).at(1)));
    // Replacing an open menu must also take its views off the window, and lifting the finger over
    // the former item must choose nothing.
    attach();
    release();
    EXPECT_THAT(items->chosen, ElementsAre(0, 0));
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ContextualMenuTest, CancelsThePressUnderTheFingerOnlyWhenItOpens)
{
    const auto tolerant = std::make_shared<Tolerant>();
    const auto press = make<QELLongPressGestureRecognizer>();
    int taps = 0;
    // Without a delegate that allows simultaneous recognition, the press and the menu's own
    // recognizer could exclude each other.
    press->setDelegate(tolerant);
    // Only a press that ends normally adds one; a cancelled press leaves the count as it was.
    press->addAction(view->lifetime(), [&] { taps += press->state() == GestureState::Ended; });
    view->add<View>(Rect{400, 300, 200, 200})->addGestureRecognizer(press);

    ui.longPress({500, 400});
    EXPECT_EQ(taps, 0);
    ui.tap(Point{500, 400});
    EXPECT_EQ(taps, 1);
    // With no items the menu does not open, so even a long press runs to its normal end and is
    // counted.
    items->count = 0;
    ui.longPress({500, 400});
    EXPECT_EQ(taps, 2);
}

} // namespace
} // namespace lumora
