/*
 * Tests the contents screen that shows one issue as a vertical list of cards: loading and
 * retrying, the section menu, the scroll hint, commands that open an article and the arrow on the
 * cover. The model is fed by hand and time moves only when a test waits, so failures, delays and
 * hints happen at known moments. Most tests call open() first, which does not return until the
 * cards are laid out or the wait has failed.
 */
#include "contents_fixture.h"
#include "platform/base/device.h"
#include "platform/ui/controls/button.h"
#include "screens/contents/cards/issue_cover.h"
#include "screens/contents/cards/vertical_cards_toc.h"
#include "ui/cards/card_view.h"
#include "ui/components/indicators/arrows.h"

namespace lumora {
namespace {

class VerticalCardsTest : public ContentsTest {
protected:
    void open()
    {
        push(toc);
        model->issue.set(issue);
        // The layout comes some time after the issue. Until it is there, the list has no sections
        // to scroll to and no cards to touch.
        ASSERT_TRUE(waitUntil([&] { return toc->groupView().sectionsInfo().get(); }));
        ui.wait(0.5);
    }
    float offset() const { return contentOffsetY(toc->groupView().scrollView()); }
    // Gives the highest offset reached in that time and not the last one, so a nudge that has
    // already gone back is still seen.
    float furthestOffsetDuring(double seconds)
    {
        const Recorder offsets(toc->groupView().scrollView()->contentOffsetSignal());
        ui.wait(seconds);
        return std::ranges::max(offsets.values(), {}, &Point::y).y;
    }

    const IssuePtr issue = latestIssue(sample::daily);
    const IssueModelPtr model = make<HandFedIssueModel>(issue->issueId, issue->publicationId);
    std::shared_ptr<QELSingleIssueVerticalArticleCardPresentationTOC> toc
        = makeContents<QELSingleIssueVerticalArticleCardPresentationTOC>(model);
};

TEST_F(VerticalCardsTest, AFailedLoadCanBeRetriedAndLaterFailuresLeaveTheCards)
{
    const Recorder progress(toc->loadProgressSignal());
    push(toc);
    const auto grid = toc->groupView().collectionView();
    model->loadError.set(Error{"test", 1});
    ui.wait(0.1);
    EXPECT_EQ(grid->contentState(), ContentState::Failed);
    EXPECT_THAT(progress.values(), ElementsAre(0.5f));
    // A failure does not end the progress signal, since a retry can still finish it. The value
    // stays at 0.5 until the issue arrives.
    EXPECT_FALSE(progress.error() || progress.completed());

    ui.tap(*grid->failView()->reloadContentButton());
    EXPECT_EQ(grid->contentState(), ContentState::Loading);

    model->issue.set(issue);
    EXPECT_THAT(progress.values(), ElementsAre(0.5f, 1.f));
    EXPECT_TRUE(progress.completed());
    ASSERT_TRUE(waitUntil([&] { return grid->contentState() == ContentState::Content; }));

    const CardSectionsPtr laidOut = toc->groupView().sectionsInfo().get();
    model->loadError.set(Error{"test", 2});
    model->isLoadingNow.set(true);
    model->issue.set(issue);
    settle();
    EXPECT_EQ(grid->contentState(), ContentState::Content);
    // The same layout object must still be in use. A new one would mean that the cards were
    // rebuilt for an issue that had not changed.
    EXPECT_EQ(toc->groupView().sectionsInfo().get(), laidOut);
}

TEST_F(VerticalCardsTest, TheMenuJumpsToASectionAndFollowsTheReadersScrolling)
{
    open();
    pickInMenu(issue->sections()[2]->title);
    // Looks at every frame of the jump, as a title that flickered through the sections on the way
    // would be right again by the end.
    for (int frame = 0; frame < 60; ++frame) {
        clock.advanceFrames();
        ASSERT_EQ(toc->dropDownMenu()->currentlySelectedIndex(), 2) << "The title showed a section that was passed";
    }
    EXPECT_EQ(toc->groupView().currentSection(), 2);

    const float before = offset();
    ui.drag({500, 200}, {500, 400});
    ui.wait(1);
    EXPECT_EQ(toc->dropDownMenu()->currentlySelectedIndex(), 1);
    // The list follows the finger down by its 200 points, with some slack, which is enough to
    // bring the section before back into the menu.
    EXPECT_NEAR(offset(), before - 200, 15);
}

TEST_F(VerticalCardsTest, TheHintNudgesOnlyAListThatHasNotBeenScrolled)
{
    open();
    // Nothing happens for 10.8 seconds. Within the next two the list moves 100 points and returns.
    EXPECT_EQ(furthestOffsetDuring(10.8), 0);
    EXPECT_EQ(furthestOffsetDuring(2), 100);
    EXPECT_EQ(offset(), 0);

    // A tap on the arrow plays it too, and a finger ends it where it is.
    ui.tap(Point{512, 730});
    ui.wait(0.1);
    ui.touchDown({300, 300});
    ui.wait(1);
    const float held = offset();
    // The touch has to stop the nudge halfway, so the offset is neither at rest nor at the full
    // 100.
    EXPECT_TRUE(held > 0 && held < 100) << held;

    ui.touchMove({300, 250});
    ui.wait(0.5);
    ui.touchUp();
    toc->setHasMainFocus(false);
    // Regaining the focus could start the hint again. The list has now been scrolled by hand, so
    // it must stay still for 14 seconds, longer than the hint took to show above.
    toc->setHasMainFocus(true);
    const float scrolled = offset();
    ui.wait(14);
    EXPECT_EQ(offset(), scrolled);
}

TEST_F(VerticalCardsTest, EachReturnCountsAsAnOpeningAndAClosedScreenIsFreed)
{
    open();
    EXPECT_TRUE(ui.findText(issue->title));
    push(make<QELViewController>());
    main.popTopMostControllerAnimated(false, false);
    EXPECT_THAT(openings->issueIds, ElementsAre(issue->issueId, issue->issueId));

    const std::weak_ptr cover = ui.find<QELTableOfContentsIssueCover>();
    ASSERT_FALSE(cover.expired());
    // Gives up the test's own reference, so that the pop below removes the last one that is
    // expected. The 20 seconds let a pending hint or arrow run out, and neither may keep the
    // screen alive.
    const std::weak_ptr closed = std::exchange(toc, nullptr);
    main.popTopMostControllerAnimated(false, false);
    ui.wait(20);
    EXPECT_TRUE(closed.expired());
    EXPECT_TRUE(cover.expired());
}

TEST_F(VerticalCardsTest, APhoneStartsWithCardsBelowItsBarAndHasNoHint)
{
    Device::setKind(DeviceKind::Phone);
    open();
    EXPECT_FALSE(ui.find<QELTableOfContentsIssueCover>());
    EXPECT_FALSE(toc->topBar()->rightItem());
    // The offset stays where it began, with the first cards just below the bar. The wait is longer
    // than a tablet needs to show its hint.
    EXPECT_EQ(furthestOffsetDuring(14), -QELTopBarView::kHeight);
}

TEST_F(VerticalCardsTest, AShortDragOnACardScrollsAndOpensNothing)
{
    open();
    toc->groupView().scrollToSectionAtIndex(0);
    ui.wait(1);
    settle();
    ui.wait(0.5);
    const float before = offset();
    const Point card{200, 200};
    // Makes sure that the finger starts on a card, since a drag that began in a gap would prove
    // nothing about taps.
    ASSERT_TRUE(ui.find<QELArticleCPView>([&](auto& view) { return frameOnScreen(view).contains(card); }));
    ui.drag(card, card - Point{0, 30});
    ui.wait(1);
    EXPECT_GT(offset(), before);
    EXPECT_EQ(main.topVisibleController(), toc);
}

TEST_F(VerticalCardsTest, OnlyTheLatestCommandOpensAndItWaitsForTheIssueAndItsDelay)
{
    const auto& articles = issue->sortedArticleList();
    push(toc);
    toc->openIssueWithId("another", articles[1]->articleId, 0);
    toc->openIssueWithId("another", articles[3]->articleId, 0.5);
    ui.wait(2);
    // The commands were given two seconds earlier, but the delay counts from the arrival of the
    // issue: no reader after 0.4 seconds, and one soon after 0.5. The second command has replaced
    // the first.
    model->issue.set(issue);
    ui.wait(0.4);
    EXPECT_FALSE(reader());
    ui.wait(1);
    EXPECT_EQ(openArticleId(), articles[3]->articleId);

    const TopBarItemPtr backButton = reader()->topBar()->leftItem();
    toc->openArticleWithId(articles[4]->articleId, 0);
    ui.wait(1);
    EXPECT_EQ(openArticleId(), articles[4]->articleId);
    EXPECT_EQ(reader()->topBar()->leftItem(), backButton) << "The reader was pushed again";
}

TEST_F(VerticalCardsTest, TheCoversArrowPulsesUntilItIsHidden)
{
    const auto cover = make<QELTableOfContentsIssueCover>(model, Rect{0, 0, 1024, 768});
    const QELArrow& arrow = *cover->arrowView();
    cover->showPulsatingArrowWithDelay(1.5);
    // A call while the arrow is already waiting does not shorten the wait. The first delay of 1.5
    // seconds stands, so the arrow is unseen at 1.45 and nearly opaque at 1.95.
    cover->showPulsatingArrowWithDelay(0);
    ui.wait(1.45);
    EXPECT_EQ(arrow.alpha(), 0);
    ui.wait(0.5);
    EXPECT_GT(arrow.alpha(), 0.9f);
    ui.wait(2.5);
    EXPECT_NEAR(arrow.transform().m42, -40, 0.1);

    cover->hidePulsatingArrow();
    ui.wait(1.6);
    EXPECT_EQ(arrow.alpha(), 0) << "The next cycle began";
    // Hiding ends the cycle but does not block it. A new call starts the arrow again, this time at
    // once.
    cover->showPulsatingArrowWithDelay(0);
    ui.wait(0.45);
    EXPECT_GT(arrow.alpha(), 0.9f);
}

} // namespace
} // namespace lumora
