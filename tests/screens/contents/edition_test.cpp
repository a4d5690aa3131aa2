/*
 * Drives the horizontal edition screen with simulated touches and checks where its covers, article
 * strip, page control and menu come to rest. The fixture holds an issue, a model fed by hand and a
 * screen built on that model, so a test decides when the issue arrives. Most tests then move the
 * covers or the articles, wait for the animations to end and compare the two scroll views, which
 * have to stay in step. The last part tests smaller pieces by themselves: a cover cell, the tease,
 * the divider as rendered pixels and the duo label under a manual clock.
 */
#include "contents_fixture.h"
#include "kits/text/text_box_view.h"
#include "platform/base/device.h"
#include "screens/contents/edition/edition_toc.h"
#include "screens/contents/edition/section_cell.h"
#include "screens/contents/edition/section_divider_view.h"
#include "screens/contents/edition/section_duo_label.h"
#include "support/log_capture.h"
#include "ui/components/indicators/page_control.h"

namespace lumora {
namespace {

class EditionTest : public ContentsTest {
protected:
    // The screen goes on display before it has an issue, so every test that uses this passes
    // through the empty state first. The wait lets the content settle before anything is touched
    // or measured.
    void open(const IssuePtr& shown)
    {
        push(toc);
        model->issue.set(shown);
        ui.wait(1);
    }
    // Page 0 is the front page and section n is page n + 1, so turnToPage(3) shows section 2. The
    // wait leaves time for the articles to follow the cover.
    void turnToPage(int page)
    {
        table().setCurrentSectionIndex(page);
        ui.wait(1.5);
    }

    // The items of the page control that are drawn lit, the close item as -1. Unlit ones let the page show through.
    std::vector<int> litPages()
    {
        const QELPageControl& pages = *toc->pageControl();
        const Rect row = frameOnScreen(pages);
        // The row is measured as a close item 8 wide and then 18 points for each page, centred on
        // the control. With 4 pages it is 8 + 72 = 80 wide, so the middle of the close item lies
        // 40 - 4 = 36 left of the centre, page 0 lies 18 left of it and page 3 lies 36 right of
        // it.
        const float closeMiddle = row.center().x - (8 + 18 * float(pages.numberOfPages())) / 2 + 4;
        std::vector<int> lit;
        for (int page = QELPageControl::kCloseItem; page < pages.numberOfPages(); ++page) {
            const QColor color = ui.colorAt({closeMiddle + 18 * float(page + 1), row.center().y});
            // The darkest of the three channels decides, so only a nearly white pixel counts as
            // lit. One of 255, 255, 200 does not.
            if (std::min({color.red(), color.green(), color.blue()}) >= 250)
                lit.push_back(page);
        }
        return lit;
    }
    // The backdrop is the table's back-most view.
    float backdropAlpha() const { return table().subviews().front()->alpha(); }

    QELIssueHorizontalTableView& table() const { return toc->tableView(); }
    TableView& upper() const { return table().sectionCoverScroll(); }
    TableView& lower() const { return table().articleCoverScroll(); }

    // The covers scroll sideways, but their position is read as a y offset with 1024 to a page, so
    // page 2 rests at 2048. The article strip waits just off the right edge, at x 1024, while the
    // front page shows, and lies at 0 on the other pages.
    void expectAtPage(int page) const
    {
        EXPECT_EQ(table().currentSectionIndex(), page);
        EXPECT_EQ(contentOffsetY(upper()), 1024.f * float(page));
        EXPECT_NEAR(frameOnScreen(lower()).x, page == 0 ? 1024 : 0, 0.01);
    }
    // The menu has no entry for the front page, so its index is the section itself, while the page
    // is one higher. The articles must stand exactly at the start of the section, not merely
    // somewhere inside it.
    void expectAtStartOfSection(int section) const
    {
        expectAtPage(section + 1);
        EXPECT_EQ(contentOffsetY(lower()), lower().rectForSection(section).y);
        EXPECT_EQ(toc->dropDownMenu()->currentlySelectedIndex(), section);
    }

    const IssuePtr issue = latestIssue(sample::weekend);
    // Members are built in the order they are declared: the model takes its ids from the issue,
    // and the screen below takes the model. Moving one of them up would read a member that is not
    // built yet.
    const IssueModelPtr model = make<HandFedIssueModel>(issue->issueId, issue->publicationId);
    const std::shared_ptr<QELSingleIssueHorizontalScreenshotTOC> toc
        = makeContents<QELSingleIssueHorizontalScreenshotTOC>(model);
};

TEST_F(EditionTest, PagingTheCoversBringsEachSectionsArticlesAlong)
{
    open(issue);
    expectAtPage(0);
    EXPECT_FALSE(toc->isTopBarVisible());

    ui.fling({800, 200}, {400, 200});
    ui.wait(1.5);
    expectAtStartOfSection(0);
    // One wheel step of 120 over the covers turns one page, with the same result as a fling.
    ui.wheel({500, 200}, {0, 120});
    ui.wait(1.5);
    expectAtStartOfSection(1);

    const auto divider = ui.findAll<QELArticleScrollSectionView>();
    // What passes beneath shows through them.
    EXPECT_TRUE(
        std::ranges::all_of(divider, [](const auto& view) { return view->backgroundColor() == Color::clear(); }));
    // The divider of section 1 stands at the left edge and fills the article strip, which runs
    // from 468 to the bottom at 768.
    EXPECT_TRUE(std::ranges::any_of(divider, [&](const auto& view) {
        return view->title() == issue->sections()[1]->title && frameOnScreen(*view) == Rect{0, 468, 57, 300};
    }));
}

TEST_F(EditionTest, ThePageControlShowsWhereTheCoversAreAndTakesNoTouches)
{
    open(issue);
    EXPECT_EQ(toc->pageControl()->numberOfPages(), int(issue->sections().size()) + 1);
    EXPECT_FALSE(toc->pageControl()->isUserInteractionEnabled());
    EXPECT_THAT(litPages(), ElementsAre(0));

    ui.fling({800, 200}, {400, 200});
    ui.wait(1.5);
    EXPECT_THAT(litPages(), ElementsAre(1));
    turnToPage(3);
    EXPECT_THAT(litPages(), ElementsAre(3));
    // Each issue that arrives builds the row anew.
    model->issue.set(std::make_shared<QELIssue>(*issue));
    // The covers have not moved, so the rebuilt row has to light page 3 again instead of starting
    // at page 0.
    ui.wait(0.1);
    EXPECT_THAT(litPages(), ElementsAre(3));

    turnToPage(0);
    // The finger stays down after the drag, since the close item is lit during the pull itself and
    // not after a page turn.
    ui.drag({100, 300}, {700, 300}, 0.3, Release::Never);
    EXPECT_THAT(litPages(), ElementsAre(QELPageControl::kCloseItem));
    ui.touchDown({300, 300});
    ui.touchUp();
}

TEST_F(EditionTest, AJumpIsNotTurnedBackByThePagesThatItPasses)
{
    open(issue);
    const int last = int(issue->sections().size()) - 1;
    // The way from the front page to the last section leads past all the sections between. If one
    // of them reported itself as the current page and was obeyed, the jump would end early or the
    // menu would name the wrong section.
    toc->dropDownMenu()->selectButtonAtIndex(last, SelectionCause::User);
    ui.wait(1);
    expectAtStartOfSection(last);
}

TEST_F(EditionTest, ScrollingTheArticlesPansAndThenPagesTheCover)
{
    open(issue);
    turnToPage(2);
    const Rect section = lower().rectForSection(1);
    ui.drag({900, 600}, {700, 600});
    const auto cover = std::static_pointer_cast<QELTOCSectionCell>(upper().cellForRow({2, 0}));
    // Without this the comparison below would also hold if neither the cover nor the articles had
    // moved, with zero on both sides.
    EXPECT_GT(cover->parallaxProgress(), 0);
    // The cover's progress is the share of the section that has been scrolled past the left edge.
    // In a section 1000 long, 200 points of scrolling give 0.2.
    EXPECT_FLOAT_EQ(cover->parallaxProgress(), (contentOffsetY(lower()) - section.y) / section.height);

    ui.fling({900, 600}, {600, 600});
    ui.wait(6);
    int atLeftEdge = 0;
    // Finds the section under the left edge, which is the first one that ends beyond the offset.
    // One that ends exactly there counts as passed: with ends at 900 and 2000 and an offset of
    // 900, the answer is section 1.
    while (lower().rectForSection(atLeftEdge).maxY() <= contentOffsetY(lower()))
        ++atLeftEdge;
    EXPECT_GT(atLeftEdge, 1);
    // After the fling the cover must have turned to the section that the articles came to rest in,
    // wherever that is.
    expectAtPage(atLeftEdge + 1);
}

TEST_F(EditionTest, TheArticlesStillScrollAfterACoverDragThatEndsAtRest)
{
    open(issue);
    turnToPage(1);
    ui.drag({600, 200}, {500, 200}, 0.3, Release::Never);
    // While a finger drags the covers, the articles take no touches, so the two cannot be scrolled
    // against each other.
    EXPECT_FALSE(lower().isUserInteractionEnabled());
    // Moves the finger back by just as much as the cover is off its page. If the drag left the
    // offset at 1100, that is 76 points, to x 576, and the cover stands at 1024 again.
    ui.touchMove({500 + contentOffsetY(upper()) - 1024, 200});
    ui.wait(0.5);
    ui.touchUp();
    // The test needs a release with nothing left to decelerate. If the cover were still moving,
    // the end of that movement could give the articles their touches back and the case would go
    // untested.
    ASSERT_FALSE(upper().isDecelerating());

    ui.drag({900, 600}, {700, 600});
    EXPECT_GT(contentOffsetY(lower()), 150);
    // The articles were left in the middle of a section, so this also shows that a page turn still
    // brings them to a section's start.
    turnToPage(3);
    expectAtStartOfSection(2);
}

TEST_F(EditionTest, DraggingTheFirstArticlesFarToTheRightReturnsToTheFrontPage)
{
    open(issue);
    turnToPage(1);
    // A drag of 70 points springs back to the first section, while the one of 75 below turns to
    // the front page. The limit lies between the two.
    ui.drag({300, 600}, {370, 600});
    ui.wait(1);
    expectAtStartOfSection(0);

    ui.drag({300, 600}, {375, 600});
    ui.wait(1);
    expectAtPage(0);

    ui.fling({800, 200}, {400, 200});
    ui.wait(1.5);
    // The strip has been off the screen and back by now, and it must still answer to a drag.
    ui.drag({700, 600}, {500, 600});
    EXPECT_GT(contentOffsetY(lower()), 150);
}

TEST_F(EditionTest, EachCoverOpensItsArticleWithoutBars)
{
    open(issue);
    const auto articles = issue->summariesForSection(*issue->sections()[1]);
    // The front page opens the issue's main article. Page 2 is section 1: a tap on its cover,
    // above 468, opens the section's first article, and a tap at 600, 600 lands in the strip below
    // on the second.
    const std::tuple<int, Point, QString> taps[] = {{0, {500, 600}, issue->mainArticleId},
        {2, {500, 200}, articles[0]->articleId}, {2, {600, 600}, articles[1]->articleId}};
    for (const auto& [page, point, articleId] : taps) {
        turnToPage(page);
        ui.tap(point);
        ui.wait(1);
        ASSERT_EQ(openArticleId(), articleId);
        EXPECT_EQ(reader()->style(), ScreenStyle::FullScreen);
        // Removes the reader without animation, so that the next round starts from the contents
        // screen at once.
        main.popTopMostControllerAnimated(false, false);
    }
}

TEST_F(EditionTest, OnlyAPullOfMoreThan160PointsCloses)
{
    open(issue);
    // The check at the top of the loop covers the round before it: when 161 is tried, the screen
    // must still be there after the pull of 160.
    for (const float pull : {160.f, 161.f}) {
        EXPECT_TRUE(main.gotController(toc.get()));
        ui.drag({100, 300}, {700, 300}, 0.3, Release::Never);
        EXPECT_EQ(table().currentSectionIndex(), QELIssueHorizontalTableViewDelegate::kAboutToClose);
        // The drag just starts a pull that is still held. Setting the offset by hand then gives
        // its length to the point, so 160 and 161 can be told apart.
        setContentOffsetY(upper(), -pull);
        ui.wait(0.5);
        ui.touchUp();
        ui.wait(1.5);
    }
    EXPECT_FALSE(main.gotController(toc.get()));
}

// A pull to the right past the front page, or a push to the left past a front page that has no sections after it.
TEST_F(EditionTest, APullPastEitherEndLetsTheScreenBeneathShowUntilTheNextPull)
{
    // The change is made on a copy, as the loop still needs the full issue with its sections.
    auto bare = std::make_shared<QELIssue>(*issue);
    bare->setSections({});
    open(issue);
    // A negative offset lies before the front page and a positive one beyond the last page.
    // Without sections the front page is also the last, so any positive offset is already past the
    // end.
    for (const auto& [shown, pull] : {std::pair{issue, -100.f}, {bare, 100.f}}) {
        model->issue.set(shown);
        ui.drag({500, 300}, {510, 300}, 0.3, Release::Never);
        setContentOffsetY(upper(), pull);
        EXPECT_FLOAT_EQ(backdropAlpha(), 0.6f);
        setContentOffsetY(upper(), 3 * pull);
        // Three times the pull does not take three times as much away. Going from 50 to 100 points
        // costs 0.1, but the next 200 cost just 0.2 more.
        EXPECT_FLOAT_EQ(backdropAlpha(), 0.4f);
        setContentOffsetY(upper(), pull / 2);
        EXPECT_FLOAT_EQ(backdropAlpha(), 0.7f);
        setContentOffsetY(upper(), 0);
        // Coming back to the edge does not restore the backdrop. It keeps the value from the last
        // pull, here the 0.7 of 50 points.
        EXPECT_FLOAT_EQ(backdropAlpha(), 0.7f);
        ui.touchUp();
        ui.wait(1.5);
        EXPECT_TRUE(main.gotController(toc.get()));
    }
}

TEST_F(EditionTest, APhoneShowsTheWholeEditionAndHasAWayOutOfItAndOfTheReader)
{
    Device::setKind(DeviceKind::Phone);
    open(issue);
    // The edition is laid out at 1024 by 768 and shrunk to the width of the phone: 320 / 1024 =
    // 0.3125, and 768 * 0.3125 = 240.
    EXPECT_EQ(frameOnScreen(table()), (Rect{0, 164, 320, 240}));
    EXPECT_THAT(litPages(), ElementsAre(0));
    ui.tap(table());
    ui.wait(1);
    ASSERT_TRUE(reader() && reader()->isTopBarVisible());
    ui.tap(*reader()->topBar()->leftItem());
    ui.wait(1);

    // At the phone's scale 200 points on the screen cover 640 of the edition's own, so this pull
    // is long enough to close it.
    ui.drag({60, 280}, {260, 280});
    ui.wait(1);
    EXPECT_FALSE(main.gotController(toc.get()));
}

TEST_F(EditionTest, ProgressWaitsForTheCoverPictureOrItsFailure)
{
    // Every thumbnail is answered with not found. If progress waited for a picture that loads, it
    // would stay at 0.66 and never end.
    newsstand.addFault({.pattern = "/thumbnails/", .kind = NewsstandFault::Kind::NotFound});
    const LogCapture log;
    const Recorder progress(toc->loadProgressSignal());
    // A third is reported before the screen is even pushed. The issue brings the second step, and
    // the end of the cover's request, here a failure, brings the last.
    EXPECT_THAT(progress.values(), ElementsAre(0.33f));
    model->issue.set(issue);
    EXPECT_THAT(progress.values(), ElementsAre(0.33f, 0.66f));
    ASSERT_TRUE(progress.waitForEnd());
    EXPECT_TRUE(progress.completed());
    EXPECT_THAT(progress.values(), ElementsAre(0.33f, 0.66f, 1.f));
}

TEST_F(EditionTest, AnIssueWithoutCoverOrSectionsIsReadyAtOnce)
{
    auto bare = std::make_shared<QELIssue>(*issue);
    bare->cover = nullptr;
    bare->setSections({});
    open(bare);
    // The recorder is made after everything has happened, so this also shows that a late listener
    // is told of the completion.
    EXPECT_TRUE(Recorder(toc->loadProgressSignal()).completed());
    EXPECT_EQ(contentInsetBottom(lower()), 0);
    // There is no page after the front page to go to, so the covers have to spring back.
    ui.fling({800, 200}, {400, 200});
    ui.wait(1.5);
    expectAtPage(0);

    model->issue.set(issue);
    // The full issue has the same id as the bare copy, yet its arrival counts as another opening.
    EXPECT_EQ(openings->issueIds.size(), 2);
    turnToPage(1);
    expectAtStartOfSection(0);
}

TEST_F(EditionTest, SectionsWithoutArticlesOrFormatsGetEmptyCovers)
{
    auto sections = issue->sections();
    // The blank section goes first, so page 1 is a section without articles. Page 2 is then the
    // former first section, whose articles have nothing left but their ids.
    sections.insert(sections.begin(), std::make_shared<QELSection>());
    auto articles = issue->articles();
    for (ArticleSummaryPtr& article : articles) {
        auto withoutFormats = std::make_shared<QELArticleSummary>();
        withoutFormats->articleId = article->articleId;
        article = withoutFormats;
    }
    auto thin = std::make_shared<QELIssue>(*issue);
    thin->setArticles(articles);
    thin->setSections(sections);
    open(thin);

    for (const int page : {1, 2}) {
        turnToPage(page);
        // The cast yields null if the page is made of some other kind of cell, and the assertion
        // then stops the test before the cell is used.
        const auto cover = std::dynamic_pointer_cast<QELTOCSectionCell>(upper().cellForRow({page, 0}));
        ASSERT_TRUE(cover);
        EXPECT_TRUE(cover->titleTextView()->attributedString().isEmpty());
        EXPECT_FALSE(cover->qelImageView()->sourceImage());
    }
}

TEST_F(EditionTest, ACoversTitleKeepsItsLinesAndSpringsInAboveTheSubtitle)
{
    const auto cell = make<QELTOCSectionCell>();
    QELTextBoxView& title = *cell->titleTextView();
    // The long text is 18 characters repeated 12 times, 216 in all, far more than two lines hold.
    // The title must stop at two.
    const std::pair<QString, size_t> cases[] = {{"Kort", 1}, {QString("Blåbærsyltetøy på ").repeated(12), 2}};
    for (const auto& [text, lines] : cases) {
        cell->setTitle(text, "Ingress", QELTOCSectionCell::Entrance::FromLeft);
        ui.wait(0.1);
        // Shortly after the start the title still waits 300 points left of its resting place, at
        // -250. It has to be at 50 once the spring has settled.
        EXPECT_EQ(frameMinX(title), 50 - 300);
        ui.wait(2);
        title.calculateTextBox();
        EXPECT_EQ(title.textBox()->lines().size(), lines);
        EXPECT_EQ(title.attributedString().string(), text.toUpper());
        EXPECT_EQ(frameMinX(title), 50);
        // The bottom edge is the same for one line and for two, and the subtitle begins right
        // there. A second line therefore makes the title grow upwards instead of pushing the
        // subtitle down.
        EXPECT_NEAR(frameMaxY(title), 370, 0.01);
        EXPECT_EQ(frameOrigin(cell->subTitleTextView()), (Point{50, 370}));
    }
}

TEST_F(EditionTest, TheTeasePeeksAtTheFirstSectionAndGoesBack)
{
    open(issue);
    const auto teasing = make<QELIssueHorizontalTableView>(Rect::ofSize(kEditionSize));
    // The wish to tease is set before the data is loaded. The table is a second one that uses the
    // open screen as its delegate, which is why the issue is opened first.
    teasing->shouldTeaseFrontPage = true;
    teasing->setDelegate(toc);
    teasing->reloadData();
    ui.wait(7.9);
    EXPECT_EQ(contentOffsetY(teasing->sectionCoverScroll()), 0);
    ui.wait(0.6);
    // The covers stand still for 7.9 seconds, are 100 points along at 8.5 and are back at 9.5.
    EXPECT_EQ(contentOffsetY(teasing->sectionCoverScroll()), 100);
    ui.wait(1);
    EXPECT_EQ(contentOffsetY(teasing->sectionCoverScroll()), 0);
}

// Over what passes beneath, a section's divider is a band of its colour at 0.3 with its title reading up the middle.
class DividerTest : public EditionTest {
protected:
    // Renders the divider on a page of one plain colour at scale 1, so that a pixel in the image
    // is a point in the view and the tests can use the view's own coordinates.
    QImage dividerOver(Color ground, const QString& title) const
    {
        const auto page = make<View>(Rect{0, 0, 57, 300});
        page->setBackgroundColor(ground);
        const auto divider = page->add<QELArticleScrollSectionView>(page->bounds());
        divider->setSectionColor(color);
        divider->setTitle(title);
        return page->renderToImage(1).pixels();
    }

    const Color color = issue->sections()[0]->primaryColor;
};

// Undoes the sRGB curve of each channel and weighs the three by how bright they look. Black gives
// 0 and white 1, while a channel at 0.5 counts as only about 0.21.
double luminance(QColor color)
{
    const auto linear
        = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

TEST_F(DividerTest, TintsWhatPassesBeneathAndKeepsItsWhiteTitleLegibleOverALightPage)
{
    // The title is left empty so that the sample in the middle meets the band and not a letter.
    const QColor overBlack = dividerOver(Color::black(), "").pixelColor(28, 150);
    const QColor overWhite = dividerOver(Color::white(), "").pixelColor(28, 150);
    const QColor band = color.toQt();
    // Over black nothing but the band's own share is left, so a channel of 200 should come out
    // near 60. The tolerance of 2 takes up rounding.
    EXPECT_NEAR(overBlack.red(), 0.3 * band.red(), 2);
    EXPECT_NEAR(overBlack.green(), 0.3 * band.green(), 2);
    EXPECT_NEAR(overBlack.blue(), 0.3 * band.blue(), 2);

    // The page shows through, and white stands out against it as large text must.
    EXPECT_GT(overWhite.lightness() - overBlack.lightness(), 255 / 4);
    // White has luminance 1, so the band over a white page must stay below about 0.183. A tint of
    // 0.3 alone would leave each channel at 0.7 or more, a luminance of at least 0.45 and a ratio
    // near 2. The limit therefore holds only if the divider also darkens what is beneath it.
    EXPECT_GT((1 + 0.05) / (luminance(overWhite) + 0.05), 4.5);
}

TEST_F(DividerTest, DrawsItsTitleInCapitalsAlongTheMiddleOfItsHeight)
{
    const QImage empty = dividerOver(Color::black(), "");
    const QImage title = dividerOver(Color::black(), "Viten");
    EXPECT_EQ(title, dividerOver(Color::black(), "VITEN"));
    QImage band = empty;
    // Filled with its own corner pixel, the image must not change. Without a title the band is one
    // even colour, so what differs in the titled image is the lettering.
    band.fill(empty.pixelColor(0, 0));
    EXPECT_EQ(empty, band);

    Rect ink;
    for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < title.width(); ++x) {
            // Collects the smallest rectangle around the pixels that the title brightens clearly.
            // The margin of 60 leaves out the faint edges of the letters.
            if (title.pixelColor(x, y).lightness() > empty.pixelColor(x, y).lightness() + 60)
                ink = ink.isEmpty() ? Rect{float(x), float(y), 1, 1} : ink.united({float(x), float(y), 1, 1});
        }
    }
    EXPECT_GE(ink.x, 10);
    EXPECT_LT(ink.maxX(), 57);
    // A short word set across would be wider than it is high. More than twice as high as wide
    // means that it runs along the divider.
    EXPECT_GT(ink.height, 2 * ink.width);
    EXPECT_NEAR(ink.center().y, 150, 2);
}

// B comes in while C and D wait, and D replaces C, so the second label still holds B at the end
// and the first shows D. Midway the old text has moved 15 points to the left and the new one is
// still to the right of its place.
TEST(SectionDuoLabel, HandsOverSidewaysToTheLatestTextAndIsFreedMidway)
{
    ManualClock clock;
    const Rect frame{0, 0, 200, 30};
    auto duo = make<QELSectionDuoLabel>(make<QELLabelAnimated>(frame), make<QELLabelAnimated>(frame));
    for (const char* text : {"A", "B", "C", "D"})
        duo->setText(text);
    clock.advanceFrames(10);
    EXPECT_EQ(duo->label1()->transform(), Transform3D::translation(-15, 0));
    EXPECT_GT(duo->label2()->transform().m41, 0);

    clock.advanceFrames(60);
    EXPECT_EQ(duo->label2()->text(), "B");
    EXPECT_EQ(duo->activeLabel()->text(), "D");
    EXPECT_EQ(duo->activeLabel()->frame(), frame);

    duo->setText("E");
    // Lets go of the label while E is on its way in. The running animation must not keep it alive,
    // and the frames that follow must cope with its absence.
    const std::weak_ptr released = std::exchange(duo, nullptr);
    EXPECT_TRUE(released.expired());
    clock.advanceFrames(60);
}

} // namespace
} // namespace lumora
