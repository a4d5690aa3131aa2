// From the start page to an article, a table of contents and the archive, and a favourite on its way offline.
#include "core/services/offline/status_service.h"
#include "journeys/harness/journey.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "screens/archive/cells/super_cell.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/contents/issue_toc_protocol.h"
#include "screens/home/home_screen_controller.h"
#include "screens/home/views/article_view.h"
#include "screens/home/views/cover_flow_view.h"
#include "screens/home/views/issue_view.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/cards/card_view.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/remote_image_view.h"

namespace lumora {

namespace {

// Each test starts on the home screen of a fresh launch and steers real input through ui(). The
// helpers scroll a box into sight, check which article the reader opened and go back, so that one
// test can chain several trips from the same home controller.
class HomeJourney : public JourneyOnDevice {
protected:
    HomeJourney()
        : JourneyOnDevice({.issueCount = 4})
    {
    }

    // Waits for the boxes as well as the screen, because scrollTo searches home->views() once and
    // does not wait for a box to be added.
    void SetUp() override
    {
        launchToFirstScreen();
        home = waitForScreen<QELHomeScreenController>();
        waitFor("the boxes", [&] { return !home->views().empty(); });
    }

    // Turns the wheel until the first box of that kind is wholly on the screen.
    template<typename Kind>
    std::shared_ptr<Kind> scrollTo()
    {
        // The first box of the kind wins if the page has several. The page must contain one, since
        // the result of the search is used directly.
        const auto box = std::dynamic_pointer_cast<Kind>(*std::find_if(home->views().begin(), home->views().end(),
            [](const HomeScreenViewPtr& view) { return dynamic_cast<Kind*>(view.get()); }));
        const ScrollView& page = *home->scrollView();
        // Only the bottom edge is compared, so a box that already ends above the screen's lower
        // edge needs no turn of the wheel. Otherwise the wheel turns by 60 and gets 0.3 seconds to
        // take effect before the box is measured again.
        waitFor("the box to be in sight", [&] {
            if (frameOnScreen(*box).maxY() <= Device::screenSize().height)
                return true;
            ui().wheel(centerOnScreen(page), {0, 60});
            ui().wait(0.3);
            return false;
        });
        // A box in sight may still be moving or covered, so the title button stands in for the
        // whole box before a test touches it.
        waitUntilTouchable("the box", [&] { return box->titleButton(); });
        return box;
    }

    // Waits until the current page has content before comparing, as the reader can be on the
    // screen before its article is loaded.
    void expectToRead(const QString& articleId)
    {
        const auto reader = waitForScreen<QELArticlePageScroller>();
        waitFor("the article", [&] { return reader->currentPage() && reader->currentPage()->displayingContent.get(); });
        EXPECT_EQ(reader->currentPath()->articleIdentifier, articleId);
    }

    void goBack()
    {
        // On the tablet an article has the whole screen, until a tap on its margin brings the bar.
        if (const ScreenPtr screen = root().topVisibleController(); !screen->isTopBarVisible()) {
            // The bar is brought back by a tap in the middle of the width, 30 below the top edge,
            // once the screen takes touches. With the bar already visible this is skipped.
            waitUntilTouchable("the article", [&] { return screen->view(); });
            ui().tap({Device::screenSize().width / 2, 30});
        }
        tapLeftBarButton();
        // Returning only when the home screen is there lets the caller go on using boxes it found
        // before the trip.
        waitForScreen<QELHomeScreenController>();
    }

    std::shared_ptr<QELHomeScreenController> home;
};

} // namespace

TEST_P(HomeJourney, OpensArticlesFromTheCarouselAndFromACard)
{
    const auto coverFlow = scrollTo<QELHomeScreenViewCoverFlow>();
    const auto carousel = coverFlow->carousel();
    waitFor("the covers", [&] { return carousel->numberOfItems() > 0; });
    // Taken before the drag, so the test expects exactly one step: from index 0 the carousel must
    // come to rest at 1.
    const int next = carousel->currentItemIndex() + 1;
    const Point middle = centerOnScreen(*carousel);
    // The finger travels 220 to the left, from 110 right of the middle to 110 left of it, which
    // brings in the cover from the right.
    ui().drag(middle + Point{110, 0}, middle - Point{110, 0});
    // The index alone is not enough: it could change while the covers still glide, and the tap
    // below needs the new cover at rest in the middle.
    waitFor("the next cover", [&] { return !carousel->isMoving() && carousel->currentItemIndex() == next; });
    screenshot("carousel");

    ui().tap(middle);
    // The covers follow the article order of the latest issue, so the carousel index also picks
    // the expected article.
    expectToRead(newsstand.articles(newsstand.latestIssueId())[next].id);
    screenshot("article");
    goBack();

    const auto articles = scrollTo<QELHomeScreenViewArticle>();
    // Null tells the wait that there is nothing to touch yet. The cards are read anew each round
    // because they may arrive after the box.
    tapWhenTouchable("the second card", [&] { return articles->cards().empty() ? nullptr : articles->cards()[1]; });
    // The box's own parameter names the issue its cards come from, so this does not assume the
    // latest one.
    expectToRead(newsstand.articles(articles->parameter("issueId"))[1].id);
    goBack();
}

TEST_P(HomeJourney, OpensTheContentsAndTheArchiveOfTheLatestIssue)
{
    const auto latest = scrollTo<QELHomeScreenViewIssue>();
    // A downloaded image is required, so the tap lands on a finished cover and not on an empty
    // frame.
    waitFor("the cover", [&] { return bool(latest->coverImageView()->downloadedImage.get()); });
    tapWhenTouchable("the cover", [&] { return latest->coverImageView(); });
    const auto contents = waitForScreen<QELIssueTOCProtocol>();
    waitFor("the issue's cards", [&] {
        // Cards elsewhere in the program do not count; the one found must sit inside the table of
        // contents.
        return ui().find<QELArticleCPView>([&](View& card) { return card.isDescendantOf(contents->view().get()); });
    });
    goBack();

    // Uses the same box as before the trip to the contents, so the home screen must have kept it.
    tapWhenTouchable("the way to all issues", [&] { return latest->showMoreButton(); });
    waitForScreen<QELIssueGroupViewController>();
    waitFor("the covers", [&] { return ui().findAll<QELIssueGroupViewSuperCell>().size() >= 2; });
    goBack();
}

// The download is held open at its last article, which gives the test time to look at the
// half-finished state. Clearing the fault then lets it run to the end.
TEST_P(HomeJourney, FavouritesTheLatestIssueAndWatchesItDownload)
{
    const auto latest = scrollTo<QELHomeScreenViewIssue>();
    waitFor("the cover", [&] { return bool(latest->coverImageView()->downloadedImage.get()); });
    const auto item = QELStatusService::offlineItemForIssueId(newsstand.latestIssueId(), sample::daily);
    const QELProgressOverlayView& overlay = *latest->progressOverlayView();
    const QString lastArticle = newsstand.articles(newsstand.latestIssueId()).last().id;
    // Set before the menu is opened, because a quick download could otherwise be complete before
    // the percentage is checked.
    newsstand.addFault({.pattern = "^/api/v1/articles/" + lastArticle, .kind = NewsstandFault::Kind::Hold});

    // The finger stays down from here to touchUp, so opening the menu and choosing from it are one
    // unbroken gesture.
    ui().touchDown(centerOnScreen(*latest->coverImageView()));
    waitFor("the menu", [&] { return ui().find("Favorite"); });
    // The item is looked up and followed anew each round, since it may still move while the menu
    // opens. Lifting the finger before it is highlighted would not choose it.
    waitFor("its item to be under the finger", [&] {
        const auto choice = ui().find<ImageView>("Favorite");
        ui().touchMove(centerOnScreen(*choice));
        return choice->isHighlighted();
    });
    screenshot("menu");
    ui().touchUp();

    waitFor("the star", [&] { return isShownOnScreen(*latest->favoriteIndicatorView()->starImageView()); });
    // The animation must be over and the progress above 0, so that the checks below read a settled
    // value and not the start of the overlay.
    waitFor("the percentage", [&] {
        return isShownOnScreen(*overlay.percentageLabel()) && !overlay.animationInProgress() && overlay.progress() > 0;
    });
    EXPECT_TRUE(item->isInProgress());
    // With the last article held back, the progress must stay short of 1.
    EXPECT_LT(overlay.progress(), 1);
    screenshot("downloading");

    // Releases the held answer, and the download can finish.
    newsstand.clearFaults();
    waitFor("the uncovered cover", [&] { return overlay.isHidden(); });
    EXPECT_EQ(item->status.get(), OfflineStatus::Downloaded);
    EXPECT_EQ(latest->progressView()->progress(), 1);
    // The whole gesture must leave the reader on the home screen; choosing from the menu must not
    // open the issue too.
    EXPECT_EQ(root().topVisibleController(), home);
    screenshot("downloaded");
}

TEST_P(HomeJourney, PicturesOnTheScreenSharpenWhenTheWindowGrows)
{
    const auto cover = scrollTo<QELHomeScreenViewIssue>()->coverImageView();
    const auto box = scrollTo<QELHomeScreenViewArticle>();
    waitFor("the cards", [&] { return !box->cards().empty(); });
    const auto card = box->cards().front();
    // An alpha of 1 means that the card's picture has finished fading in, so its width is a sound
    // starting point for the comparison.
    waitFor("the pictures", [&] { return card->imageView()->alpha() == 1 && cover->downloadedImage.get(); });
    // Counts the pixels of the image itself and not the size of the view, which would grow with
    // the window even if the old picture were merely stretched.
    const auto widthIn = [](const ImageView& view) { return view.image().pixels().width(); };
    const int cardWidth = widthIn(*card->imageView());
    const int coverWidth = widthIn(*cover->imageView());

    ui().resizeWindow((Device::screenSize() * 1.5f).toQt().toSize());
    // The window grows by 1.5, and 1.4 leaves room for rounding: a picture 200 pixels wide must
    // become wider than 280, where exact scaling gives 300.
    waitFor("the card's picture", [&] { return widthIn(*card->imageView()) > 1.4 * cardWidth; });
    waitFor("the cover", [&] { return widthIn(*cover->imageView()) > 1.4 * coverWidth; });
    screenshot("enlarged");
}

// Frames drawn just after the launch are allowed, as the wait tries again until one half second
// passes without any. An animation that never ends would make it fail.
TEST_P(HomeJourney, DrawsNothingWhileTheReaderOnlyLooks)
{
    waitFor("half a second without a frame", [&] {
        const auto frames = ui().host().frameCount();
        ui().wait(0.5);
        return ui().host().frameCount() == frames;
    });
}

LUMORA_RUN_ON_BOTH_DEVICES(HomeJourney);

} // namespace lumora
