/*
 * Checks the grid of an issue's cards on a screen: where the cards lie, how it scrolls, and what
 * opens. The fixture's show builds the grid, puts it in a window and hands it the sections through
 * replace, which tests also call later to swap the issue. The host stands in for the owner of the
 * grid and records the sections announced and the articles asked for, while outcomes records how
 * scrolls to an article ended. The driver taps, drags and lets time pass on a manual clock.
 */
#include "card_fixtures.h"
#include "platform/base/device.h"
#include "support/ui/ui_driver.h"
#include "ui/cards/card_view.h"
#include "ui/cards/group/group_layout.h"
#include "ui/cards/group/group_view.h"
#include "ui/navigation/main_controller.h"
#include "ui/navigation/view_controller.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr float topBarHeight = 64;

struct Host final : QELArticleCPGroupViewEventDelegate {
    void articleCPGroupViewChangedSection(QELArticleCPGroupView&, int, int section) override
    {
        sections.push_back(section);
    }

    std::optional<QELControllerPushInfo> articleCPGroupViewPushInfoForSummary(
        QELArticleCPGroupView&, const ArticleSummaryPtr& summary) override
    {
        // Recorded before the answer is given, so a tap counts even when nothing is pushed.
        opened.append(summary->articleId);
        return pushInfo;
    }

    // Empty unless a test fills it, and then a tapped card is noted but opens no controller.
    std::optional<QELControllerPushInfo> pushInfo;
    std::vector<int> sections;
    QStringList opened;
};

class CardGrid : public CardTest {
protected:
    void show(const IssuePtr& issue, const ViewPtr& header = nullptr)
    {
        grid = make<QELArticleCPGroupView>(Rect::ofSize(Device::screenSize()));
        grid->setEventDelegate(host);
        grid->setTopInset(topBarHeight);
        if (header)
            grid->setHeaderView(header);
        // The grid has its full size and a window before the sections come, as replace lays them
        // out for its current width.
        window = showInWindow(grid);
        replace(issue);
        ui.wait(0.5);
    }

    void replace(const IssuePtr& issue)
    {
        const auto layout = isTablet() ? QELArticleCPGroupViewLayoutSimplePad : QELArticleCPGroupViewLayoutSimplePhone;
        layout.layoutForIssue(
            issue, grid->bounds().width, [this](const CardSectionsPtr& sections) { grid->setSectionsInfo(sections); });
        // The sections arrive in a callback, so this lets it run before the test goes on. The grid
        // may still hold them back, as it does while a card is zooming.
        settle();
    }

    // Waits for the card to appear, since it may need a scroll or a layout first. When it never
    // does, the failure is noted and an empty view returned, so callers can use the result without
    // a null check.
    std::shared_ptr<QELArticleCPView> cardOf(const QString& articleId)
    {
        std::shared_ptr<QELArticleCPView> card;
        EXPECT_TRUE(ui.waitFor(
            [&] {
                return card = ui.find<QELArticleCPView>(
                           [&](auto& view) { return view.articleSummary()->articleId == articleId; });
            },
            20));
        return card ? card : make<QELArticleCPView>();
    }

    void open(const QString& articleId)
    {
        // The flag is true when the scroll was interrupted and false when it ran its course,
        // whether or not an article was opened.
        grid->scrollToArticleWithId(articleId, [this](bool cancelled) { outcomes.push_back(cancelled); });
    }

    ManualClock clock;
    UiDriver ui{clock};
    const std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<QELArticleCPGroupView> grid;
    WindowPtr window;
    std::vector<bool> outcomes;
};

// On a width of 1024 three cards are (1024 - 44 - 40) / 3 = 313 wide, rounded down, so the third
// starts at 22 + 2 * 333 = 688. Two cards get (1024 - 44 - 20) / 2 = 480. The next section lies
// below a title 54 high with 20 on either side; the first section shows no title.
TEST_F(CardGrid, PlacesCardsAndHeadersAndOpensATappedCard)
{
    show(issueWith({5, 1}));
    const Rect first = frameOnScreen(*cardOf("0.0"));
    EXPECT_EQ(first.origin(), (Point{22, 85}));
    EXPECT_EQ(frameOnScreen(*cardOf("0.2")).x, 688);
    const Rect second = frameOnScreen(*cardOf("0.3"));
    EXPECT_EQ(second, (Rect{22, first.maxY() + 20, 480, 135}));
    EXPECT_EQ(frameOnScreen(*cardOf("1.0")).y, second.maxY() + 20 + 54 + 20);
    EXPECT_TRUE(ui.findText("Seksjon 1"));
    EXPECT_FALSE(ui.findText("Seksjon 0"));

    ui.wait(0.5);
    ui.tap(*cardOf("0.4"));
    EXPECT_THAT(host->opened, ElementsAre("0.4"));
}

TEST_F(CardGrid, TheHeaderViewFillsATabletAndIsLeftOutOnAPhone)
{
    const auto header = make<View>(Rect{0, 0, 100, 100});
    show(issueWith({2}), header);
    // The header was given a height of 100 but is stretched to the 768 of the screen, and the
    // first card's place begins below it.
    EXPECT_EQ(grid->collectionView()->attributesForItem({0, 0})->frame.y, 768);
    EXPECT_TRUE(isShownOnScreen(*header));

    // Set before show, which takes the size of the screen and the layout from it.
    Device::setKind(DeviceKind::Phone);
    show(issueWith({2}), make<View>());
    EXPECT_EQ(grid->collectionView()->attributesForItem({0, 0})->frame.y, 0);
}

TEST_F(CardGrid, ASectionBecomesCurrentAtItsFirstRowEvenTheShortLastOne)
{
    show(issueWith({9, 9, 1}));
    grid->scrollToSectionAtIndex(1);
    // Asked while the first scroll has barely begun, yet section 1 is still announced on the way
    // to 2.
    grid->scrollToSectionAtIndex(2);
    ui.wait(0.2);
    EXPECT_TRUE(grid->isAnimating());
    ui.wait(1);
    EXPECT_FALSE(grid->isAnimating());
    EXPECT_THAT(host->sections, ElementsAre(1, 2));
    // One row does not fill the screen, so the grid must allow scrolling further than its content
    // needs for this row to reach the top bar.
    EXPECT_EQ(frameOnScreen(*cardOf("2.0")).y, topBarHeight + 20);

    // One point back is enough to make the section before it current again, so the border is
    // exact.
    grid->scrollView()->setContentOffset(grid->scrollView()->contentOffset() - Point{0, 1});
    EXPECT_EQ(grid->currentSection(), 1);
}

TEST_F(CardGrid, ScrollingFarReusesAFewCardViews)
{
    show(issueWith({150}));
    // Holds the views themselves, so one that was dropped stays alive and its address cannot
    // return as a new card and be counted once.
    std::set<ViewPtr> cards;
    // A step of 300 is less than the height of the screen, so no row is skipped.
    for (float y = 0; y < grid->scrollView()->maximumContentOffset().y; y += 300) {
        grid->scrollView()->setContentOffset({0, y});
        grid->layoutIfNeeded();
        for (const auto& cell : grid->collectionView()->visibleCells())
            cards.insert(cell->contentView()->subviews().begin(), cell->contentView()->subviews().end());
    }
    EXPECT_LT(cards.size(), 40u);
    grid->scrollView()->setContentOffset(grid->scrollView()->maximumContentOffset());
    // The view of the last card has served others before and must now open its own article.
    ui.tap(*cardOf("0.149"));
    EXPECT_THAT(host->opened, ElementsAre("0.149"));
}

TEST_F(CardGrid, ScrollsToAnArticleAndOpensItUnlessInterrupted)
{
    show(issueWith({20, 20}));
    open("1.19");
    ASSERT_TRUE(ui.waitFor([&] { return outcomes.size() == 1; }));
    EXPECT_THAT(host->opened, ElementsAre("1.19"));
    // The article is in the last row, so the scroll ends at the bottom.
    EXPECT_EQ(grid->scrollView()->contentOffset(), grid->scrollView()->maximumContentOffset());

    open("0.1");
    ui.wait(0.2);
    // A drag in the middle of the scroll takes over: the outcome is true, and the list of opened
    // articles does not grow.
    ui.drag({500, 300}, {500, 400});
    ui.wait(2);
    EXPECT_THAT(outcomes, ElementsAre(false, true));
    EXPECT_EQ(host->opened.size(), 1);
    EXPECT_FALSE(grid->isAnimating());
}

TEST_F(CardGrid, NewSectionsWaitForAZoomingCard)
{
    show(issueWith({3}));
    const auto screen = make<QELViewController>();
    screen->view()->addSubview(grid);
    QELMainController& root = QELMainController::getInstance();
    window = showInWindow(strong(&root));
    root.setRootController(screen);
    ui.wait(1);

    const Subject<float> ready;
    host->pushInfo.emplace();
    host->pushInfo->controller = make<QELViewController>();
    // The zoom waits for this signal, so the test decides how long it lasts.
    host->pushInfo->readySignal = ready.signal();
    ui.tap(*cardOf("0.1"));
    replace(issueWith({3, 3}));
    // The new sections are held back, as replacing the cells would take away the card that is
    // zooming. They are applied once the zoom is over.
    EXPECT_EQ(grid->sectionsInfo().get()->size(), 1u);

    ready.complete();
    ASSERT_TRUE(ui.waitFor([&] { return grid->sectionsInfo().get()->size() == 2; }));
    EXPECT_EQ(grid->collectionView()->numberOfSections(), 2);
}

// An empty section, an index past the end and an unknown article leave the grid where it is. The
// article still gets its callback, with false.
TEST_F(CardGrid, OpensNothingWhenThereIsNoCardToAimAt)
{
    show(issueWith({20, 0}));
    const Point start = grid->scrollView()->contentOffset();
    grid->scrollToSectionAtIndex(1);
    grid->scrollToSectionAtIndex(7);
    open("unknown");
    ui.wait(1);
    EXPECT_EQ(grid->scrollView()->contentOffset(), start);

    open("0.15");
    ui.wait(0.1);
    // The new issue ends at "0.11", so the article aimed at is gone in the middle of the scroll.
    // That counts as finished, not cancelled, and nothing is opened.
    replace(issueWith({12}));
    ASSERT_TRUE(ui.waitFor([&] { return outcomes.size() == 2; }));
    EXPECT_THAT(outcomes, ElementsAre(false, false));
    EXPECT_TRUE(host->opened.isEmpty());
}

} // namespace
} // namespace lumora
