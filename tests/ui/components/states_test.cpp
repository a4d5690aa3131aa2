/*
 * Checks the views that switch between loading, content and failure, and the stylesheet that
 * dresses labels. The container tests request states on a manual clock and look at what is
 * visible, when completions run and when frames are drawn. The later tests need no clock: they lay
 * views out or put them in a window, then read frames, alphas and fonts directly.
 */
#include "platform/base/frame_clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/styled_labels.h"
#include "ui/components/states/load_and_error_view.h"
#include "ui/components/states/scrolling_containers.h"

#include <gtest/gtest.h>

namespace lumora {

TEST(StateContainer, TheLastRequestWinsAndEveryCompletionRuns)
{
    ManualClock clock;
    UiDriver ui(clock);
    const auto container = make<QELLoadFailAndContentView>(make<View>());
    const auto window = showInWindow(container);
    int done = 0, retries = 0;
    container->failView()->onTapToRefreshDo([&] { ++retries; });

    // Overtaken 0.1 seconds later by the failure, but its completion must still run, exactly once.
    container->showContentViewAnimated(true, [&] { ++done; });
    ui.wait(0.1);
    container->failView()->setTitleAndTextUsingError({"Test", 1, "What", "Why", "Suggestion"});
    container->showFailViewAnimated(true);
    ui.wait(1);

    EXPECT_EQ(done, 1);
    EXPECT_TRUE(container->contentView()->isHidden());
    EXPECT_FALSE(isShownOnScreen(*container->loadingView()));
    ASSERT_TRUE(ui.findText("Why"));
    EXPECT_EQ(ui.findText("Why")->frame().y, 384 - 10);
    ui.tap(*ui.find("reload"));
    EXPECT_EQ(retries, 1);
}

// While something animates, a frame that shows the outcome of a wait comes at once, not on the clock's next beat.
TEST(StateContainer, ContentOrAFailureIsDrawnAtOnce)
{
    ManualClock clock;
    UiDriver ui(clock);
    const auto container = make<QELLoadFailAndContentView>(make<View>());
    const auto window = showInWindow(container);
    std::vector<double> frames;
    // Declared after the list of frames, so it ends first and the callback cannot write to a list
    // that is gone.
    Lifetime animation;
    animation.add(onEveryFrame([&](double) {
        frames.push_back(Clock::now());
        frameWasPresented();
    }));
    // The loop below reads the last frame, so there must be one already.
    clock.advanceFrames(2);

    // The cases share one container and depend on their order: the second Content repeats the
    // state already shown and so brings no frame of its own.
    for (const auto& [state, isAtOnce] :
        {std::pair(ContentState::Loading, false), std::pair(ContentState::Content, true),
            std::pair(ContentState::Content, false), std::pair(ContentState::Failed, true)}) {
        // Stops half a frame after the last one. A frame at this moment can then only come from
        // the state change, not from the regular beat.
        clock.advance(frames.back() + kFrameDuration / 2 - Clock::now());
        const double asked = Clock::now();
        container->setState(state, true);
        // Lets work that is due now run without moving time, which is why the times can be
        // compared for exact equality.
        clock.advance(0);
        EXPECT_EQ(frames.back() == asked, isAtOnce) << int(state);
    }
}

TEST(StateContainer, TheGridPadsAShortLastSectionAndItsStateViewsStayInSight)
{
    struct Source final : CollectionViewDataSource {
        int numberOfItems(CollectionView&, int) override { return items; }
        CollectionViewCellPtr cellForItem(CollectionView&, IndexPath) override { return make<CollectionViewCell>(); }
        int items = 0;
    };
    const auto source = std::make_shared<Source>();
    const auto layout = make<QELCollectionViewFlowLayout>();
    layout->topInset = 64;
    // At 1000 points wide in a grid of 1024, one item fills a row, so the height is 10 times the
    // number of items.
    layout->setItemSize({1000, 10});
    layout->setMinimumLineSpacing(0);
    const auto grid = make<QELCollectionViewWithLoadAndFailedViews>(Rect{0, 0, 1024, 768}, layout);
    grid->setDataSource(source);
    const auto window = showInWindow(grid);

    // An empty grid stays at 0. Otherwise the least height is 768 - 64 = 704: 30 items need 300
    // and are padded to 704, while 75 need 750 and 200 need 2000, which are left alone.
    for (const auto& [items, height] :
        {std::pair(0, 0), std::pair(30, 704), std::pair(75, 750), std::pair(200, 2000)}) {
        source->items = items;
        grid->reloadData();
        grid->layoutIfNeeded();
        EXPECT_EQ(grid->contentSize().height, height) << items << " items";
    }
    grid->showLoadingViewAnimated(false);
    // The 200 items from the last round leave 2000 points to scroll through, so the offset is a
    // real one.
    grid->setContentOffset({0, 200});
    EXPECT_EQ(frameOnScreen(*grid->loadingView()), (Rect{0, 0, 1024, 768}));
}

TEST(LoadAndErrorView, ResizingCentresAndMovingKeepsWhatIsShown)
{
    const auto view = make<QELLoadAndErrorView>([] {});
    EXPECT_EQ(view->alpha(), 0);
    view->setShowError(true, false, false);
    view->setFrame({0, 0, 200, 100});
    // Only the origin changes here. The centre, in the view's own coordinates, stays at 200 / 2
    // and 100 / 2.
    view->setFrame({30, 30, 200, 100});
    view->layoutIfNeeded();
    EXPECT_EQ(view->errorReloadContentButton()->center(), (Point{100, 50}));
    EXPECT_EQ(view->errorReloadContentButton()->alpha(), 1);
    EXPECT_EQ(view->activityIndicator()->alpha(), 0);
    EXPECT_EQ(view->alpha(), 1);
}

TEST(Stylesheet, GivesALabelItsFaceAndLeavesItsSize)
{
    // Drops what earlier tests may have set, so the checks before the stylesheet see the defaults.
    Appearance::resetAll();
    const auto& appearance = QELAppearanceProxy::sharedInstance();
    EXPECT_EQ(appearance.backgroundColor(), Color::white());
    EXPECT_FLOAT_EQ(appearance.lineHeightSectionCoverSubTitle(), 0.7f);

    ASSERT_TRUE(applyAppStylesheet());
    const auto label = make<QELLabelMenuUsername>();
    // Set before the label enters a window, so the stylesheet has a size to keep while it changes
    // the face.
    label->setFont(Font::system(31));
    const auto window = showInWindow(label);
    EXPECT_EQ(label->font(), appearance.primaryBoldFontWithSize(31));
    // Without this, the check above would also pass if the bold face were just the system font.
    EXPECT_NE(label->font(), Font::system(31));
    EXPECT_EQ(label->textColor(), QELLabelMenuUsername::recordedTextColor());
}

} // namespace lumora
