/*
 * Tests the screen that stacks the issues of a publication and folds from one to the next when the
 * reader pulls past an end. The model is fed by hand, so a list of issues can come late, change in
 * the middle of a gesture or be empty. The helpers produce an exact pull, wait until the shown
 * issue has cards, and check that pager, menu and view tree agree. The recorded openings show
 * which of the switches counted as a visit.
 */
#include "contents_fixture.h"
#include "platform/base/device.h"
#include "screens/contents/fold/fold_divider.h"
#include "screens/contents/fold/multi_issue_toc.h"

namespace lumora {
namespace {

using Instruction = QELScrollViewFoldBetweenSections::Instruction;

class HandFedPublicationModel final : public QELPublicationModel {
public:
    HandFedPublicationModel()
        : QELPublicationModel(sample::latest)
    {
    }
};

// The issues are known by their places in the newsstand's list.
class FoldPagerTest : public ContentsTest {
protected:
    // A place is a position in the newsstand's full list, while the pager's index is a position in
    // the list given here. With places 1 and 3, the issue at place 3 has index 1.
    void list(const std::vector<int>& places)
    {
        std::vector<IssueSummaryPtr> issues;
        for (const int place : places)
            issues.push_back(all[place]);
        model->issues.set(issues);
    }
    // The wanted issue is named and the screen pushed before the list arrives, so the pager has to
    // keep the id until it can look it up.
    void openAt(int place, const std::vector<int>& places = {0, 1, 2, 3})
    {
        toc = makeContents<QELMultiIssueVerticalArticleCardPresentationTOC>(model, id(place));
        push(toc);
        list(places);
        waitForCards();
    }
    void waitForCards()
    {
        ui.wait(1.5);
        // A fold or slide may be over before the new issue has its cards, and their layout is
        // needed to measure offsets. A failed assertion leaves just this helper, and the calling
        // test goes on.
        ASSERT_TRUE(waitUntil([&] { return pager().activeController().get()->groupView().sectionsInfo().get(); }));
        ui.wait(0.5);
    }

    // Holds the content that far past its end, or past its top when negative.
    void pull(float overflow)
    {
        const float edge = (overflow > 0 ? grid().maximumContentOffset() : grid().minimumContentOffset()).y;
        setContentOffsetY(grid(), edge);
        // The short drag leaves a finger on the grid, so that the offset set next counts as a held
        // pull. The wait after it gives the divider time to change its instruction.
        ui.drag({160, 300}, {160, overflow > 0 ? 260.f : 340.f}, 0.1, Release::Never);
        setContentOffsetY(grid(), edge + overflow);
        ui.wait(0.6);
    }
    void pullAndRelease(float overflow)
    {
        pull(overflow);
        ui.touchUp();
        waitForCards();
    }

    void expectAtRestOn(int place, int index)
    {
        EXPECT_EQ(toc->shownIssueId(), id(place));
        EXPECT_EQ(pager().indexOfActiveView(), index);
        EXPECT_EQ(toc->dropDownMenu()->currentlySelectedIndex(), index);
        EXPECT_FALSE(pager().isAnimating());
        EXPECT_TRUE(pager().foldDivider().isHidden());
        EXPECT_EQ(grid().frame(), pager().bounds());
        // At rest the shown issue's grid must be the only one left on the screen. A second one
        // would be a neighbour that was not taken away after the fold.
        EXPECT_THAT(ui.findAll<CollectionView>(), ElementsAre(strong(dynamic_cast<CollectionView*>(&grid()))));
    }

    QString id(int place) const { return all[place]->issueId; }
    QELScrollViewFold& pager() const { return toc->scrollView(); }
    ScrollView& grid() const { return pager().activeController().get()->scrollView(); }

    const std::vector<IssueSummaryPtr> all
        = JsonMapper::build<QELPublication>(newsstand.publication(sample::latest))->issues;
    const PublicationModelPtr model = make<HandFedPublicationModel>();
    std::shared_ptr<QELMultiIssueVerticalArticleCardPresentationTOC> toc;
};

TEST_F(FoldPagerTest, OpensAtTheGivenIssueAndCountsNoOther)
{
    toc = makeContents<QELMultiIssueVerticalArticleCardPresentationTOC>(model, id(2));
    const Recorder progress(toc->loadProgressSignal());
    push(toc);
    model->loadError.set(Error{"test", 1});
    const auto& container = static_cast<QELLoadFailAndContentView&>(*toc->view());
    EXPECT_EQ(container.contentState(), ContentState::Failed);

    list({0, 1, 2, 3});
    // The same list a second time must not add to the progress, nor count as another opening.
    list({0, 1, 2, 3});
    EXPECT_THAT(progress.values(), ElementsAre(0.33f, 0.66f));
    waitForCards();
    EXPECT_THAT(progress.values(), ElementsAre(0.33f, 0.66f, 1.f));
    EXPECT_TRUE(progress.completed());
    expectAtRestOn(2, 2);
    // The grid starts scrolled up by the height of the top bar, so that the first cards lie below
    // the bar and not under it.
    EXPECT_EQ(contentOffsetY(grid()), -QELTopBarView::kHeight);
    EXPECT_THAT(openings->issueIds, ElementsAre(id(2)));
    EXPECT_EQ(newsstand.requestCount("/issues/" + id(0)), 0);

    // Once there is content, a failed refresh must not replace it with the failure view.
    model->loadError.set(Error{"test", 2});
    EXPECT_EQ(container.contentState(), ContentState::Content);
}

class FoldPagerOnDevice : public FoldPagerTest, public testing::WithParamInterface<DeviceKind> {};

TEST_P(FoldPagerOnDevice, OnlyAPullBeyondTheOpenDividerMovesOn)
{
    Device::setKind(GetParam());
    const float open = isTablet() ? 150 : 100;
    // Place 9 is not in the list, so the pager falls back to the first issue. Nothing comes before
    // that one, and the long pull down that follows has to spring back.
    openAt(9, {0, 1});
    pullAndRelease(-open - 50);
    expectAtRestOn(0, 0);

    // A pull of exactly the divider's height already shows the invitation to release, yet letting
    // go there returns to the same issue. One point more moves on.
    pull(open);
    EXPECT_EQ(pager().foldDivider().instruction(), Instruction::Release);
    EXPECT_TRUE(ui.findText(all[1]->title));
    ui.touchUp();
    waitForCards();
    expectAtRestOn(0, 0);

    pullAndRelease(open + 1);
    expectAtRestOn(1, 1);
    EXPECT_EQ(contentOffsetY(grid()), -QELTopBarView::kHeight);
    pullAndRelease(open + 50);
    expectAtRestOn(1, 1);

    // The previous issue comes back at its end, once it has cards to have an end.
    pull(-open - 1);
    const auto previous = ui.find<CollectionView>();
    ASSERT_TRUE(waitUntil([&] { return previous->numberOfSections() > 0; }));
    ui.touchUp();
    waitForCards();
    expectAtRestOn(0, 0);
    EXPECT_EQ(grid().contentOffset(), grid().maximumContentOffset());
    // The three pulls that sprang back are not counted, and the return to the first issue is.
    EXPECT_THAT(openings->issueIds, ElementsAre(id(0), id(1), id(0)));
}

INSTANTIATE_TEST_SUITE_P(, FoldPagerOnDevice, testing::Values(DeviceKind::Tablet, DeviceKind::Phone));

TEST_F(FoldPagerTest, TheLatestSwitchWins)
{
    openAt(0);
    pickInMenu(all[2]->title);
    // The slide to the third issue is still running when the next switch is asked for, so it has
    // to give way.
    ui.wait(0.3);
    pager().scrollToControllerAtIndex(1, true);
    waitForCards();
    expectAtRestOn(1, 1);

    // Back to the issue that was just leaving.
    pager().scrollToControllerAtIndex(0, true);
    ui.wait(0.4);
    pager().scrollToControllerAtIndex(1, true);
    waitForCards();
    expectAtRestOn(1, 1);
    EXPECT_EQ(contentOffsetY(grid()), -QELTopBarView::kHeight);

    // In the middle of a fold.
    pull(200);
    ui.touchUp();
    ui.wait(0.3);
    pager().scrollToControllerAtIndex(3, false);
    // Four issues are listed, so index 4 is one past the end. It must be ignored and not undo the
    // switch to 3.
    pager().scrollToControllerAtIndex(4, false);
    waitForCards();
    expectAtRestOn(3, 3);
    // The slide to issue 2 that was overtaken left no opening, and neither did the turn back to 0.
    // The 2 here comes from the fold, which counts although it was cut short.
    EXPECT_THAT(openings->issueIds, ElementsAre(id(0), id(1), id(2), id(3)));
}

TEST_F(FoldPagerTest, ANewListKeepsTheShownIssueAndItsTrueNeighbours)
{
    openAt(1, {1, 3});
    pull(200);
    // The issue at place 2 slips in between while the reader is already pulling towards place 3.
    // On release the pager has to go to the new neighbour.
    list({0, 1, 2, 3});
    ui.touchUp();
    waitForCards();
    expectAtRestOn(2, 2);

    // During a fold, which then ends at once.
    pull(-200);
    ui.touchUp();
    ui.wait(0.2);
    // Place 0 disappears, so the issue that is folding in moves from index 1 to index 0.
    list({1, 2, 3});
    waitForCards();
    expectAtRestOn(1, 0);
    EXPECT_THAT(openings->issueIds, ElementsAre(id(1), id(2), id(1)));
}

TEST_F(FoldPagerTest, ACardOpensInTheShownIssueAlsoAfterANewOneIsPublished)
{
    openAt(1, {1, 2});
    // The new issue in front moves the shown one from index 0 to 1. A lookup by the old index
    // would open the card in the wrong issue.
    list({0, 1, 2});
    const auto info = toc->articleCPGroupViewPushInfoForSummary(
        pager().activeController().get()->groupView(), latestIssue(sample::latest)->articles().front());
    EXPECT_EQ(static_cast<QELArticlePageScroller&>(*info->controller).model()->issueId(), id(1));
}

TEST_F(FoldPagerTest, ACommandSlidesToItsIssueAndPushesOneReaderOnce)
{
    openAt(0);
    const auto articles = newsstand.articles(id(2));
    toc->openIssueWithId(id(2), articles[1].id, 0.5);
    // By now the slide is done, but the delay of 0.5 seconds is not over, so there is no reader
    // yet.
    ui.wait(1.4);
    EXPECT_EQ(toc->shownIssueId(), id(2));
    EXPECT_FALSE(reader());
    ui.wait(0.6);
    ASSERT_TRUE(reader());
    ASSERT_TRUE(waitUntil([&] { return reader()->model()->issue.get(); }));
    ui.wait(1);
    EXPECT_EQ(openArticleId(), articles[1].id);

    const TopBarItemPtr backButton = reader()->topBar()->leftItem();
    toc->openIssueWithId(id(2), articles[3].id, 0);
    ui.wait(2);
    EXPECT_EQ(openArticleId(), articles[3].id);
    // The second command changes the article in the open reader. The same back button object shows
    // that no second reader was put on top.
    EXPECT_EQ(reader()->topBar()->leftItem(), backButton) << "The reader was pushed again";
}

TEST_F(FoldPagerTest, TheNearestIssueTakesOverFromOneThatIsWithdrawn)
{
    openAt(3);
    list({0, 1});
    waitForCards();
    expectAtRestOn(1, 1);

    // An empty list leaves the shown issue in place, and pulls in either direction have no
    // neighbour to go to.
    list({});
    pullAndRelease(-200);
    pullAndRelease(200);
    EXPECT_EQ(toc->shownIssueId(), id(1));

    list({2});
    waitForCards();
    expectAtRestOn(2, 0);
}

TEST_F(FoldPagerTest, TheDividerAsksForMoreOnlyWhenItLingersHalfOpen)
{
    const auto divider = make<QELScrollViewFoldBetweenSections>(Rect{0, 0, 1024, 150});
    // Reports the same height the given number of times and then waits for a delayed change of the
    // instruction to take effect.
    const auto instructionAfter = [&](int times, float height) {
        while (times--)
            divider->setFoldHeight(height);
        ui.wait(0.6);
        return divider->instruction();
    };
    EXPECT_EQ(instructionAfter(10, 100), Instruction::None);
    // The drop to 60 starts the count over, or the next ten reports would already be more than
    // enough. Ten in a row at 100 give nothing, and the eleventh brings the instruction to drag.
    EXPECT_EQ(instructionAfter(1, 60), Instruction::None);
    EXPECT_EQ(instructionAfter(10, 100), Instruction::None);
    EXPECT_EQ(instructionAfter(1, 100), Instruction::Drag);
    // A height beyond the full 150 asks for the release at once, and the divider itself grows no
    // taller than 150.
    EXPECT_EQ(instructionAfter(1, 400), Instruction::Release);
    EXPECT_EQ(frameHeight(divider), 150);

    // With this off the instruction is frozen, so a height of 10 leaves it as it was. A reset
    // clears it all the same.
    divider->changeAnimationState = false;
    EXPECT_EQ(instructionAfter(1, 10), Instruction::Release);
    divider->reset();
    EXPECT_EQ(divider->instruction(), Instruction::None);
}

} // namespace
} // namespace lumora
