/*
 * Checks that tables and collections show the right content in recycled cells. The data sources
 * mark each cell they fill with a tag for its row or item, and the tests compare these tags with
 * positions, selections or the data itself. A test changes the source's fields directly and then
 * tells the view, so the order of the two decides what the view may still ask for. The expected
 * frames follow from the sizes set in the fixtures.
 */
#include "input_test_base.h"
#include "platform/ui/scrolling/collection_view.h"
#include "platform/ui/scrolling/table_view.h"

#include <numbers>

namespace lumora {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

struct Rows final : TableViewDataSource, TableViewDelegate {
    int rowsPerSection = 100;
    float headerHeight = 20;
    Transform3D cellTransform;
    std::vector<IndexPath> selections;

    int numberOfSections(TableView&) override { return 3; }
    int numberOfRows(TableView&, int) override { return rowsPerSection; }
    float heightForHeader(TableView&, int) override { return headerHeight; }
    ViewPtr viewForHeader(TableView&, int) override { return make<View>(); }
    void didSelectRow(TableView&, IndexPath path) override { selections.push_back(path); }
    TableViewCellPtr cellForRow(TableView& table, IndexPath path) override
    {
        // Fails the test when the table asks for a row the source no longer has.
        EXPECT_LT(path.row, rowsPerSection);
        const auto cell = table.dequeueCell("row");
        cell->setTag(path.section * 1000 + path.row);
        cell->setTransform(cellTransform);
        return cell;
    }
};

class TableViewTest : public InputTest {
protected:
    TableViewTest()
    {
        // The factory runs when a new cell has to be made, so the counter tells new cells from
        // reused ones.
        table->registerCell("row", [this] { return ++cellsMade, make<TableViewCell>(); });
        table->setRowHeight(50);
        table->setDataSource(rows);
        table->setDelegate(rows);
    }

    int cellsMade = 0;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> table = window->add<TableView>(Rect{0, 0, 300, 400});
};

TEST_F(TableViewTest, AFewCellsServeAllRows)
{
    for (int flings = 0; flings < 6; ++flings) {
        fling({100, 380}, {0, -350});
        for (int frame = 0; frame < 30; ++frame)
            wait(1.0 / 60);
    }
    settle();
    // A section is 100 rows of 50 points and a header of 20, which makes 5020.
    EXPECT_EQ(table->contentSize().height, 3 * 5020);
    EXPECT_GT(table->contentOffset().y, 5020);
    // Eight rows fill 400 points, and a ninth shows when the first is cut off.
    EXPECT_LE(cellsMade, 9);
    ASSERT_GE(table->visibleCells().size(), 8u);
    for (const TableViewCellPtr& cell : table->visibleCells()) {
        const IndexPath path = *table->indexPathForRowAt(cell->center());
        EXPECT_EQ(cell->tag(), path.section * 1000 + path.row);
        EXPECT_FALSE(cell->isHidden());
    }
    EXPECT_TRUE(rows->selections.empty());
}

TEST_F(TableViewTest, AHeaderSticksUntilTheNextPushesItOut)
{
    // Above the top the header keeps its place at 0, and at 700 it sticks to the offset. At 5010
    // the section's end at 5020 pushes the 20 point header up to 5000.
    const std::pair<float, float> offsetsAndHeaderTops[] = {{-30, 0}, {700, 700}, {5010, 5000}};
    for (const auto& [offset, top] : offsetsAndHeaderTops) {
        table->setContentOffset({0, offset});
        EXPECT_EQ(table->headerView(0)->frame().y, top);
    }
    table->scrollToRow({1, 10}, ScrollPosition::Top, false);
    EXPECT_EQ(table->headerView(0), nullptr);
    EXPECT_EQ(table->headerView(1)->frame().maxY(), table->rectForRow({1, 10}).y);
}

TEST_F(TableViewTest, TheSelectionStaysWithItsRowNotItsCell)
{
    // With the header above, row 1 covers 70 to 120.
    ui.tap({100, 90});
    EXPECT_THAT(rows->selections, testing::ElementsAre(IndexPath{0, 1}));
    table->setContentOffset({0, 2000});
    for (const TableViewCellPtr& cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected());
    table->setContentOffset({});
    EXPECT_TRUE(table->cellForRow({0, 1})->isSelected());
}

TEST_F(TableViewTest, ASourceThatShrinksIsNotAskedForRowsThatAreGone)
{
    wait(0);
    rows->rowsPerSection = 1;
    // The table has not been told of the change and still lays out 100 rows. At this offset it
    // would want rows near 40, which the check in cellForRow would catch.
    table->setContentOffset({0, 2000});
    wait(0);
    table->reloadData();
    EXPECT_EQ(table->contentOffset().y, 0);
    // Three sections of 70 points fit into the view, so one cell of each is visible.
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(TableViewTest, TurnedAQuarterItPagesSidewaysWithUprightCells)
{
    rows->headerHeight = 0;
    rows->cellTransform = Transform3D::rotation(kQuarterTurn);
    // The table turns one way and its cells the other, which leaves the cells upright. The frame
    // is set after the turn because it is measured in the window's axes: 1024 wide there is 1024
    // long for the table, one row to a page.
    table->setTransform(Transform3D::rotation(-kQuarterTurn));
    table->setFrame({0, 0, 1024, 300});
    table->setRowHeight(1024);
    table->setPagingEnabled(true);

    fling({800, 100}, {-200, 0});
    settle();
    wheel({500, 100}, {0, 90});
    settle();
    ASSERT_EQ(table->visibleCells().size(), 1u);
    const TableViewCellPtr cell = table->visibleCells().front();
    EXPECT_LT(cell->convertPointTo({}, nullptr).length(), 0.1);
    EXPECT_LT((cell->convertPointTo({1024, 300}, nullptr) - Point{1024, 300}).length(), 0.1);
    EXPECT_NEAR(cell->bounds().width, 1024, 0.1);

    // The fling and the notch have turned one page each, so the tap meets row 2.
    ui.tap({500, 100});
    EXPECT_THAT(rows->selections, testing::ElementsAre(IndexPath{0, 2}));
}

struct Items final : CollectionViewDataSource, CollectionViewDelegate {
    std::vector<int> tags{0, 1, 2, 3, 4};

    int numberOfItems(CollectionView&, int) override { return int(tags.size()); }
    CollectionViewCellPtr cellForItem(CollectionView& view, IndexPath path) override
    {
        const auto cell = view.dequeue("item");
        cell->setTag(tags.at(path.row));
        return cell;
    }
    std::shared_ptr<ReusableView> supplementaryView(CollectionView& view, ElementKind, int) override
    {
        return view.dequeue<ReusableView>("header");
    }
};

class CollectionViewTest : public InputTest {
protected:
    CollectionViewTest()
    {
        layout->setItemSize({100, 80});
        layout->setSectionInset({5, 20, 15, 20});
        layout->setHeaderReferenceSize({30, 30});
        grid->registerView<CollectionViewCell>("item");
        grid->registerView<ReusableView>("header");
        grid->setDataSource(items);
        grid->setDelegate(items);
        wait(0);
    }

    Rect frameOf(int item) { return grid->cellForItem({0, item})->frame(); }

    std::vector<int> shownTags()
    {
        std::vector<int> tags;
        for (const CollectionViewCellPtr& cell : grid->visibleCells()) {
            // A cell left half faded or hidden by a batch fails here, even if its tag is right.
            EXPECT_TRUE(cell->alpha() == 1 && !cell->isHidden());
            tags.push_back(cell->tag());
        }
        return tags;
    }

    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<FlowLayout> layout = make<FlowLayout>();
    std::shared_ptr<CollectionView> grid = window->add<CollectionView>(Rect{0, 0, 400, 400}, layout);
};

TEST_F(CollectionViewTest, TheFlowFillsLinesInEitherDirectionAndFollowsTheViewsSize)
{
    // Insets leave 360 points of the width, so three cells of 100 get gaps of 30 and start at 20,
    // 150 and 280. The header's 30 and the inset of 5 put the first line at 35.
    EXPECT_EQ(frameOf(0), (Rect{20, 35, 100, 80}));
    EXPECT_EQ(frameOf(2), (Rect{280, 35, 100, 80}));
    EXPECT_EQ(frameOf(4), (Rect{150, 125, 100, 80})) << "a last line keeps the columns";
    EXPECT_EQ(grid->contentSize(), (Size{400, 220}));
    EXPECT_EQ(grid->indexPathForItemAt({160, 130}), (IndexPath{0, 4}));
    EXPECT_EQ(grid->indexPathForItemAt({160, 10}), std::nullopt);

    grid->setFrame({0, 0, 200, 400});
    // Only one cell fits into 160 points, and it is centred: 20 + 30 = 50.
    EXPECT_EQ(frameOf(1), (Rect{50, 125, 100, 80}));

    layout->setScrollDirection(ScrollDirection::Horizontal);
    // Lines now run downwards. Four cells of 80 in 380 points get gaps of 20, so the fourth starts
    // at 5 + 3 * 100 = 305.
    EXPECT_EQ(frameOf(3), (Rect{50, 305, 100, 80}));
    EXPECT_EQ(grid->contentSize(), (Size{280, 400}));
}

TEST_F(CollectionViewTest, ABatchSlidesTheCellsThatStayAndThenCompletes)
{
    const CollectionViewCellPtr staying = grid->cellForItem({0, 2});
    items->tags = {0, 2, 7, 8, 3};
    grid->performBatchUpdates(
        [this] {
            // Deletions count in the old order and insertions in the new one: 0 1 2 3 4 becomes 0
            // 2 3, then 0 2 7 8 3. Item 2 thus slides from x 280 to 150 and keeps its cell.
            grid->deleteItems({{0, 1}, {0, 4}});
            grid->insertItems({{0, 2}, {0, 3}});
        },
        [this](bool) { log << "done"; });

    wait(0.15);
    EXPECT_THAT(staying->layer()->presentation().frame().x, testing::AllOf(testing::Gt(150), testing::Lt(280)));
    EXPECT_EQ(takeLog(), "");
    settle();
    EXPECT_EQ(takeLog(), "done");
    EXPECT_EQ(grid->cellForItem({0, 1}), staying);
    EXPECT_EQ(shownTags(), items->tags);
}

TEST_F(CollectionViewTest, ABatchThatDoesNotAddUpBecomesAReload)
{
    items->tags = {5, 6};
    // There is no item 9, and five items less one are not two. The view loads everything anew, and
    // the completion still runs.
    grid->performBatchUpdates([this] { grid->deleteItems({{0, 9}}); }, [this](bool) { log << "done"; });
    settle();
    EXPECT_EQ(takeLog(), "done");
    EXPECT_EQ(shownTags(), items->tags);
}

} // namespace
} // namespace lumora
