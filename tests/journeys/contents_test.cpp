// The three kinds of table of contents, from opening one to reading an article and coming back.
#include "journeys/harness/journey.h"
#include "kits/geometry/accessors.h"
#include "screens/contents/cards/issue_cover.h"
#include "screens/contents/cards/vertical_cards_toc.h"
#include "screens/contents/edition/edition_toc.h"
#include "screens/contents/edition/section_cell.h"
#include "screens/contents/fold/fold_divider.h"
#include "screens/contents/fold/multi_issue_toc.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/cards/card_view.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {
namespace {

using CardsScreen = QELSingleIssueVerticalArticleCardPresentationTOC;
using EditionScreen = QELSingleIssueHorizontalScreenshotTOC;
using IssuesScreen = QELMultiIssueVerticalArticleCardPresentationTOC;

class ContentsJourney : public JourneyOnDevice {
protected:
    static QString addressOf(const QString& publicationId, const QString& issueId)
    {
        return "lumora://open/publication/" + publicationId + "/issue/" + issueId;
    }
    static Point onScreen(float x, float y)
    {
        return {x * Device::screenSize().width, y * Device::screenSize().height};
    }

    template<typename Screen>
    std::shared_ptr<Screen> openIssue(const QString& publicationId, const QString& issueId)
    {
        open(addressOf(publicationId, issueId));
        const auto screen = waitForScreen<Screen>();
        waitUntilAtRest(*screen);
        return screen;
    }

    void waitUntilAtRest(QELViewController& screen)
    {
        waitUntilTouchable("the contents", [&] { return screen.view(); });
    }

    void pickInMenu(TableOfContents& screen, int index)
    {
        tapView("sections");
        const QString title = screen.dropDownMenu()->menuItems().at(index).title;
        // The list takes no choice until it has come to rest.
        waitFor("the choice of " + title, [&] {
            if (screen.dropDownMenu()->currentlySelectedIndex() != index)
                tapText(title);
            return screen.dropDownMenu()->currentlySelectedIndex() == index;
        });
        waitFor("the menu to close", [&] { return !screen.dropDownMenu()->isOpen(); });
    }

    // The first card below the top bar; answers its article.
    QString tapCard()
    {
        const ViewPtr card = waitUntilTouchable("a card", [&]() -> ViewPtr {
            const auto cards = ui().findAll<QELArticleCPView>(
                [](View& view) { return view.alpha() == 1 && frameOnScreen(view).y >= QELTopBarView::kHeight; });
            const auto first
                = std::ranges::min_element(cards, {}, [](const auto& view) { return frameOnScreen(*view).y; });
            return first == cards.end() ? nullptr : *first;
        });
        const QString articleId = static_cast<QELArticleCPView&>(*card).articleSummary()->articleId;
        ui().tap(*card);
        return articleId;
    }

    std::shared_ptr<QELArticlePageScroller> waitForArticle(const QString& articleId)
    {
        const auto reader = waitForScreen<QELArticlePageScroller>();
        waitFor("the article " + articleId, [&] {
            return reader->currentPath() && reader->currentPath()->articleIdentifier == articleId && reader->parent()
                && reader->currentPage() && reader->currentPage()->displayingContent.get();
        });
        waitUntilAtRest(*reader);
        return reader;
    }

    void readAndReturn(const QString& articleId, QELViewController& contents)
    {
        const auto reader = waitForArticle(articleId);
        // A tablet's reader shows its bar at a tap; a phone's is always there.
        if (!reader->isTopBarVisible())
            ui().tap(onScreen(0.02f, 0.5f));
        tapLeftBarButton();
        waitFor("the contents again", [&] { return contents.hasMainFocus() && !reader->parent(); });
    }
};

LUMORA_RUN_ON_BOTH_DEVICES(ContentsJourney);

TEST_P(ContentsJourney, ScrollsTheCardsJumpsToASectionAndReads)
{
    launchToFirstScreen();
    const QString issueId = newsstand.latestIssueId();
    const auto toc = openIssue<CardsScreen>(sample::daily, issueId);
    QELArticleCPGroupView& cards = toc->groupView();
    waitFor("the cards", [&] { return cards.sectionsInfo().get(); });

    if (isTablet()) {
        const auto cover = waitFor("the cover", [&] {
            return ui().find<QELTableOfContentsIssueCover>([](auto& view) { return bool(view.downloadedImage.get()); });
        });
        screenshot("cover");
        ui().tap(*cover);
        readAndReturn(toc->model()->issue.get()->mainArticleId, *toc);
    }

    waitFor("the second section", [&] {
        ui().wheel(onScreen(0.5f, 0.5f), {0, 300});
        waitFor("the wheel to stop", [&] { return !cards.scrollView()->isTracking(); });
        return toc->dropDownMenu()->currentlySelectedIndex() >= 1;
    });
    screenshot("scrolled");

    pickInMenu(*toc, 3);
    waitFor("the jump", [&] { return !cards.isAnimating() && cards.currentSection() == 3; });
    const Point offset = cards.scrollView()->contentOffset();
    const QString articleId = tapCard();
    EXPECT_EQ(cards.indexPathForArticleId(articleId), (IndexPath{3, 0}));
    readAndReturn(articleId, *toc);
    EXPECT_EQ(cards.scrollView()->contentOffset(), offset);
    screenshot("returned");
}

TEST_P(ContentsJourney, PagesThroughTheEditionReadsAndPullsItClosed)
{
    launchToFirstScreen();
    const auto toc = openIssue<EditionScreen>(sample::culture, newsstand.latestIssueId(sample::culture));
    QELIssueHorizontalTableView& table = toc->tableView();
    const auto at = [&](float x, float y) { return table.convertPointTo({x, y}, nullptr); };
    const auto waitForPage = [&](int page) {
        waitFor(QString("page %1").arg(page), [&] {
            const TableView& covers = table.sectionCoverScroll();
            const auto cell
                = std::dynamic_pointer_cast<QELTOCImageCell>(table.sectionCoverScroll().cellForRow({page, 0}));
            return contentOffsetY(covers) == kEditionSize.width * float(page) && !covers.isDecelerating() && cell
                && !cell->qelImageView()->downloading.get();
        });
    };
    waitForPage(0);
    screenshot("front page");

    ui().drag(at(900, 200), at(150, 200));
    waitForPage(1);
    ui().wheel(at(500, 200), {0, 120});
    waitForPage(2);
    screenshot("section");

    const IssuePtr issue = toc->model()->issue.get();
    tapWhenTouchable("an article's cover", [&] { return table.articleCoverScroll().cellForRow({1, 0}); });
    readAndReturn(issue->summariesForSection(*issue->sections()[1]).front()->articleId, *toc);

    // The articles lead the covers back.
    ui().drag(at(200, 600), at(500, 600));
    waitForPage(1);
    ui().drag(at(150, 200), at(900, 200));
    waitForPage(0);

    ui().drag(at(150, 300), at(800, 300), 0.3, Release::Never);
    screenshot("pulled");
    ui().touchUp();
    waitFor("the edition to close", [&] { return root().pushStack().empty() && !toc->parent(); });
}

TEST_P(ContentsJourney, FoldsToTheNextIssueWhileANewOneIsPublished)
{
    newsstand.setConfigurationValue("publicationRefreshInterval", 1);
    launchToFirstScreen();
    const QStringList issueIds = newsstand.issueIds(sample::latest);
    const auto toc = openIssue<IssuesScreen>(sample::latest, issueIds[1]);
    QELScrollViewFold& pager = toc->scrollView();
    const auto waitForIssue = [&](const QString& issueId) {
        waitFor("the cards of " + issueId, [&] {
            return toc->shownIssueId() == issueId && !pager.isAnimating()
                && pager.activeController().get()->groupView().sectionsInfo().get();
        });
    };
    waitForIssue(issueIds[1]);

    const auto grid = strong(&pager.activeController().get()->scrollView());
    waitFor("the end of the issue", [&] {
        ui().wheel(onScreen(0.5f, 0.5f), {0, 1200});
        waitFor("the cards to rest", [&] { return !grid->isTracking() && !grid->isDecelerating(); });
        return contentOffsetY(grid) >= grid->maximumContentOffset().y - 1;
    });

    ui().drag(onScreen(0.5f, 0.9f), onScreen(0.5f, 0.2f), 0.4, Release::Never);
    waitFor("the divider to ask for release",
        [&] { return pager.foldDivider().instruction() == QELScrollViewFoldBetweenSections::Instruction::Release; });
    const QString published = newsstand.publishIssue(sample::latest);
    waitFor("the new list", [&] { return pager.indexOfActiveView() == 2; });
    screenshot("pulled");
    ui().touchUp();
    waitForIssue(issueIds[2]);
    EXPECT_EQ(toc->dropDownMenu()->currentlySelectedIndex(), 3);
    screenshot("folded");

    const QString articleId = tapCard();
    EXPECT_EQ(waitForArticle(articleId)->model()->issueId(), issueIds[2]);
    readAndReturn(articleId, *toc);

    pickInMenu(*toc, 0);
    waitForIssue(published);
}

TEST_P(ContentsJourney, AnAddressOpensItsArticleOverEachKind)
{
    launchToFirstScreen();
    for (const QString& publicationId : {sample::daily, sample::weekend, sample::latest}) {
        SCOPED_TRACE(qPrintable(publicationId));
        const QString issueId = newsstand.issueIds(publicationId)[1];
        const auto articles = newsstand.articles(issueId);
        open(addressOf(publicationId, issueId) + "/article/" + articles[1].id);
        const auto reader = waitForArticle(articles[1].id);
        ASSERT_EQ(root().pushStack().size(), 2u);
        EXPECT_EQ(reader->model()->issueId(), issueId);

        root().popTopMostControllerAnimated(false, false);
        root().popTopMostControllerAnimated(false, false);
    }
}

} // namespace
} // namespace lumora
