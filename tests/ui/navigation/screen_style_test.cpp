// How a screen's style moves its top bar and the status strip, for each kind of animation.
#include "platform/reactive/operators.h"
#include "ui/navigation/navigation_fixture.h"

#include <tuple>

namespace lumora {
namespace {

// The root screen has the focus, so the status strip follows its style.
class ScreenStyleTest : public NavigationTest {
protected:
    // The top bar as it is drawn: its opacity, its top edge and whether it is hidden.
    std::tuple<float, float, bool> drawnBar()
    {
        const Presentation drawn = root->topBar()->layer()->presentation();
        return {drawn.opacity, drawn.frame().y, root->topBar()->isHidden()};
    }

    StatusBarState statusStrip() const
    {
        StatusBarState latest;
        Application::shared().statusBarSignal() | take(1)
            | subscribeDetached([&](const StatusBarState& state) { latest = state; });
        return latest;
    }
};

TEST_F(ScreenStyleTest, EachAnimationTakesTheTopBarAwayInItsOwnWayAndBringsItBackFromThere)
{
    struct Case {
        BarAnimation animation;
        std::tuple<float, float, bool> away;
    };
    const std::tuple<float, float, bool> shown{1, 0, false};
    // Sliding leaves the bar's bottom edge 5 points above the screen.
    for (const auto& [animation, away] : {Case{BarAnimation::None, {1, 0, true}},
             Case{BarAnimation::Fade, {0, 0, false}}, Case{BarAnimation::Slide, {1, -70, false}}}) {
        const int kind = int(animation);
        for (const auto& [style, from, to] :
            {std::tuple(ScreenStyle::FullScreen, shown, away), std::tuple(ScreenStyle::Standard, away, shown)}) {
            root->setStyle(style, animation);
            EXPECT_EQ(statusStrip().isHidden, !showsStatusBar(style)) << kind;
            EXPECT_EQ(statusStrip().animation, animation) << kind;
            if (animation != BarAnimation::None) {
                EXPECT_EQ(drawnBar(), from) << kind;
                ui.wait(0.15);
                EXPECT_NE(drawnBar(), from) << kind;
                EXPECT_NE(drawnBar(), to) << kind;
                ui.wait(0.16);
            }
            EXPECT_EQ(drawnBar(), to) << kind;
            EXPECT_EQ(root->visibleRectWithoutTopBar().y, std::get<1>(to) + QELTopBarView::kHeight) << kind;
        }
    }
}

TEST_F(ScreenStyleTest, AStyleThatKeepsTheTopBarStillUpdatesTheStatusStrip)
{
    root->setStyle(ScreenStyle::FullScreen);
    root->setStyle(ScreenStyle::FullScreenLight, BarAnimation::Fade);
    EXPECT_TRUE(root->topBar()->isHidden());
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(statusStrip().animation, BarAnimation::Fade);

    root->toggleBetweenStyle(ScreenStyle::Standard, ScreenStyle::FullScreen, BarAnimation::None);
    EXPECT_EQ(root->style(), ScreenStyle::Standard);
    EXPECT_FALSE(root->topBar()->isHidden());
    root->toggleBetweenStyle(ScreenStyle::Standard, ScreenStyle::FullScreen, BarAnimation::None);
    EXPECT_EQ(root->style(), ScreenStyle::FullScreen);
}

} // namespace
} // namespace lumora
