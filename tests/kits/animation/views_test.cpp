/*
 * Checks the views built on the animation code: animated scrolling, a scroll view that measures
 * its own movement, table geometry, a spinner, and graphs of running animations on a second
 * screen. A clock moved by hand drives the scrolling and the graphs, and simulated touches act on
 * views shown in a window. Scroll completions and delegate calls are recorded in order, so a test
 * can tell who was told what and when.
 */
#include "kits/animation/activity_indicator.h"
#include "kits/animation/graphs/external_display.h"
#include "kits/animation/graphs/graph_collection.h"
#include "kits/animation/graphs/graph_view.h"
#include "kits/animation/kivo.h"
#include "kits/animation/scroll_animation.h"
#include "kits/animation/table_geometry.h"
#include "kits/animation/tracking_scroll_view.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/frame_clock.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/screen.h"
#include "support/ui/ui_driver.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using namespace testing;

class AnimatedScrolling : public Test {
protected:
    // In a view 300 high, this content lets the vertical offset run up to 1700, beyond the targets
    // used here.
    AnimatedScrolling() { view->setContentSize({1024, 2000}); }

    HXSScrollCompletion record()
    {
        // The argument says whether the scroll was cancelled, so false means a normal end. That is
        // the reverse of the `finished` flag of other animations.
        return [this](bool cancelled) { cancellations.push_back(cancelled); };
    }

    ManualClock clock;
    std::shared_ptr<TQScrollView> view = make<TQScrollView>(Rect{0, 0, 300, 300});
    std::vector<bool> cancellations;
};

TEST_F(AnimatedScrolling, ANewerScrollCancelsTheOlderAndEndsExactly)
{
    hxs_setContentOffset(*view, {0, 900}, HXSTimingEaseOutSine, 0.4, record());
    clock.advance(0.1);
    // Starting a second scroll cancels the first at once, before the clock moves again.
    hxs_setContentOffset(*view, {0, 33.3f}, qelEaseOutCubic, 0.4, record());
    EXPECT_THAT(cancellations, ElementsAre(true));
    clock.advance(0.5);
    EXPECT_EQ(view->contentOffset(), (Point{0, 33.3f}));
    EXPECT_THAT(cancellations, ElementsAre(true, false));
    EXPECT_EQ(hxs_contentOffsetAnimation(*view), nullptr);
}

TEST_F(AnimatedScrolling, CountsFramesAndMayBeChained)
{
    // The completion starts the next scroll on the tenth frame. That frame does not count for the
    // new scroll, which needs 42 more: after 41 nothing is reported, and one further frame ends
    // it.
    hxs_setContentOffsetWithNumberOfUpdates(*view, {0, 100}, qelEaseLinear, 10,
        [&](bool) { hxs_setContentOffsetWithNumberOfUpdates(*view, {}, HXSTimingEaseOutBounce, 42, record()); });
    clock.advanceFrames(10);
    EXPECT_EQ(view->contentOffset().y, 100);
    clock.advanceFrames(41);
    EXPECT_THAT(cancellations, IsEmpty());
    clock.advanceFrames();
    EXPECT_THAT(cancellations, ElementsAre(false));
    EXPECT_EQ(view->contentOffset().y, 0);
}

TEST_F(AnimatedScrolling, AFingerOrTheEndOfTheViewCancelsIt)
{
    UiDriver ui(clock);
    auto window = showInWindow(view);
    hxs_setContentOffset(*view, {0, 900}, qelEaseLinear, 5, record());
    ui.wait(0.5);
    ui.touchDown({100, 100});
    ui.wait(0.5);
    ui.touchUp();
    // At 900 in 5 s the view moves 3 each frame and stands at 90 after 0.5 s. It must still be
    // there half a second later, since the touch cancelled the scroll; the tolerance leaves about
    // two frames.
    EXPECT_NEAR(view->contentOffset().y, 90, 7);

    ui.wait(2);
    hxs_setContentOffsetWithNumberOfUpdates(*view, {}, qelEaseLinear, 1000, record());
    // The window holds the view as well, so both references have to go before the view ends and
    // its scroll is cancelled.
    window.reset();
    view.reset();
    clock.advanceFrames(3);
    EXPECT_THAT(cancellations, ElementsAre(true, true));
    EXPECT_FALSE(isFrameClockRunning());
}

struct Listener final : TQScrollViewDelegate, ScrollViewDelegate {
    void scrollViewDidScroll(
        TQScrollView&, TQScrollVelocity velocity, TQScrollDirection direction, Point delta) override
    {
        // Adding 0.f turns a negative zero into a plain one, which would otherwise be printed as
        // "-0".
        log.append(formatText("%i %i %.0f,%.0f", velocity, direction, delta.x, delta.y + 0.f));
    }
    void scrollViewWillBeginDragging(TQScrollView&, TQScrollDirection) override { log.append("measured drag"); }
    void scrollViewDidScroll(ScrollView&) override { log.append("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { log.append("drag"); }
    void scrollViewDidEndDragging(ScrollView&, bool) override { log.append("release"); }

    QStringList log;
};

TEST_F(AnimatedScrolling, TheTrackingViewMeasuresStepsAndKeepsTheStartOfADragToItself)
{
    const auto listener = std::make_shared<Listener>();
    // Set before the delegates, so this first jump is not logged and the steps below are measured
    // from it.
    view->setContentOffset({100, 50});
    view->setDelegate(listener);
    view->setVelocityDelegate(listener);
    for (const Point offset : {Point{90, 50}, {90, 80}, {200, 80}}) {
        // Time has to pass between two offsets, because the measured velocity depends on it.
        clock.advance(1);
        view->setContentOffset(offset);
    }
    // The delta is the old offset minus the new one: from 100 to 90 gives 10, and from 90 to 200
    // gives -110. The measuring delegate hears of each step before the ordinary one.
    EXPECT_THAT(listener->log, ElementsAre("2 1 10,0", "scroll", "0 8 0,30", "scroll", "4 2 -110,0", "scroll"));

    const auto window = showInWindow(view);
    UiDriver(clock).drag({100, 200}, {100, 100});
    // Contains compares whole entries, so "measured drag" does not count as "drag". The ordinary
    // delegate hears of the release but not of the start.
    EXPECT_THAT(listener->log, AllOf(Contains("measured drag"), Contains("release"), Not(Contains("drag"))));
}

struct Rows final : TableViewDataSource, TableViewDelegate {
    int numberOfSections(TableView&) override { return 3; }
    // The middle section is empty but still has a header, so that lookups must cope with a section
    // without rows.
    int numberOfRows(TableView&, int section) override { return std::array{2, 0, 3}[size_t(section)]; }
    TableViewCellPtr cellForRow(TableView&, IndexPath) override { return make<TableViewCell>(); }
    float heightForHeader(TableView&, int) override { return 20; }
    float heightForRow(TableView&, IndexPath) override { return rowHeight; }

    float rowHeight = 44;
};

TEST(TableGeometry, FindsSectionsRowsAndOffsets)
{
    const auto table = make<TableView>(Rect{0, 0, 100, 240});
    // There is no data source yet, so the table has no section to find.
    EXPECT_EQ(hxs_indexOfVisibleSectionAtTop(*table), std::nullopt);
    const auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();

    // With headers of 20 and rows of 44, the sections start at 0, 108 and 128. The middle of the
    // view, at 120, falls on the header of the empty section.
    EXPECT_EQ(hxs_indexOfVisibleSectionAtCenter(*table), 1);
    EXPECT_EQ(hxs_indexOfSectionForPoint(*table, {0, 5000}), 2);
    // Rows are counted across sections: two in the first and none in the second, so index 2 is the
    // first row of the third. There are five rows in all, so index 5 finds nothing.
    EXPECT_EQ(hxs_indexPathForRowsIndexInWholeTable(*table, 2), (IndexPath{2, 0}));
    EXPECT_EQ(hxs_indexPathForRowsIndexInWholeTable(*table, 5), std::nullopt);
    // This row spans 64 to 108 with its middle at 86, and 86 - 120 = -34. The result is not
    // limited to offsets the table could scroll to.
    EXPECT_EQ(hxs_contentOffsetForMakingRowAlignCenter(*table, {0, 1}), (Point{0, -34}));
    hxs_applyUpdatesWithNoAnimation(*table, [&] { rows->rowHeight = 10; });
    // With rows of 10 the third header starts at 20 + 2 * 10 + 20 = 60, which also shows that the
    // new heights are in use.
    EXPECT_EQ(hxs_contentOffsetForMakingSectionHeaderAlignTop(*table, 2), (Point{0, 60}));
}

TEST(ActivityIndicator, SpinsWithAllItsPicturesAndStaysHiddenOnceStopped)
{
    const auto indicator = make<TQActivityIndicatorView>();
    EXPECT_TRUE(indicator->spinnerGraphic()->isAnimating());
    EXPECT_THAT(indicator->spinnerGraphic()->animationImages(), AllOf(SizeIs(8), Each(Truly([](const Image& frame) {
        return frame.size() == Size{37, 37};
    }))));
    indicator->stopAnimatingAndHide();
    // After this the pictures are running, so whether they animate does not tell that the
    // indicator was stopped. Only its being hidden does.
    kApplicationDidBecomeActiveNotification.post();
    EXPECT_TRUE(indicator->spinnerGraphic()->isAnimating());
    EXPECT_TRUE(indicator->spinnerGraphic()->isHidden());
}

TEST(Graphs, TheSecondScreenShowsATileForEachAnimationUntilAMomentAfterIt)
{
    ManualClock clock;
    Screen& screen = Screen::external();
    KIVOVisualizationOnExternalDisplay::activate();
    // A second activation must not lead to a second window.
    KIVOVisualizationOnExternalDisplay::activate();
    EXPECT_THAT(screen.windows(), IsEmpty());
    screen.isConnected.set(true);
    ASSERT_THAT(screen.windows(), SizeIs(1));
    const ViewPtr collection = screen.windows()[0]->subviews()[0];

    const auto view = make<View>();
    for (int i = 0; i < 5; ++i) {
        kivo_basicAnimation(
            *view->layer(), QString::number(i), KIVOLayerPositionProperty(), [&](auto& animation, bool) {
                animation.setToValue(Point{10, 30});
                animation.setDuration(i == 0 ? 0.1 : 3);
            });
    }
    // The first animation ended after 0.1 s, but its tile lingers, so there are still five. The
    // other four are halfway.
    clock.advance(1.5);
    collection->layoutIfNeeded();
    ASSERT_THAT(collection->subviews(), SizeIs(5));
    const auto tile = std::static_pointer_cast<KIVOGraphContainer>(collection->subviews()[4]);
    // Five tiles stand in three columns, so the fifth is in the middle of the second row. With
    // four left there are two columns, and the same tile moves to half the width.
    EXPECT_NEAR(tile->frame().x, screen.bounds().width / 3, 0.01);
    const auto& lines = static_cast<KIVOGraphView&>(*tile->graphView()).chartView()->chartData();
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(lines[1]->expectedUpperBounds, 30);
    // The second line follows y, which has covered half of its way to 30 at half of the 3 s.
    EXPECT_NEAR(lines[1]->values().back(), 15, 1);

    clock.advance(1);
    EXPECT_THAT(collection->subviews(), SizeIs(4));
    EXPECT_NEAR(tile->frame().x, screen.bounds().width / 2, 0.01);
    KIVOVisualizationOnExternalDisplay::deactivate();
    EXPECT_THAT(screen.windows(), IsEmpty());
}

} // namespace
} // namespace lumora
