// The one presenter of content over the app, with the root controller in a real window.
#include "app/modals_helper.h"

#include "core/services/models/single_article_issue_model.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/net/reachability.h"
#include "platform/ui/controls/alert.h"
#include "screens/reader/article_page_scroller.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "screens/webcontent/html_game_controller.h"
#include "support/desktop/desktop_driver.h"
#include "ui/media/window_view.h"
#include "ui/navigation/main_controller.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;

// Both the main controller and the helper are shared and outlive a test, so each test brings its
// own root and removes it afterwards.
class ModalsHelperTest : public NewsstandTest {
protected:
    // The members are initialised before this body runs, so the window already shows main when the
    // root arrives.
    ModalsHelperTest() { main.setRootController(make<QELViewController>()); }
    ~ModalsHelperTest() override
    {
        // Gives animations and loading a second to finish before the root is taken away.
        ui.wait(1);
        main.setRootController(nullptr);
    }

    // Bottom to top: what each modal shows, and its title.
    QStringList modals() const
    {
        // A modal of a kind not named here adds nothing to the list.
        QStringList shown;
        for (const ScreenPtr& modal : main.activeModals()) {
            if (const auto browser = std::dynamic_pointer_cast<QELClosedBrowserController>(modal))
                shown << "browser " + browser->title();
            else if (const auto game = std::dynamic_pointer_cast<QELHTMLGameController>(modal))
                shown << "game " + game->title();
            else if (const auto reader = std::dynamic_pointer_cast<QELArticlePageScroller>(modal))
                shown << "article " + articleIdOf(*reader);
        }
        return shown;
    }

    static QString articleIdOf(const QELArticlePageScroller& reader)
    {
        // The cast fails for a reader with another sort of model, which has no single article id
        // to give.
        const auto model = std::dynamic_pointer_cast<QELSingleArticleIssueModel>(reader.model());
        return model ? model->articleId() : "of an issue";
    }

    DesktopDriver ui;
    QELMainController& main = QELMainController::getInstance();
    // Declared after main, which its initialiser uses.
    const WindowPtr window = showInWindow(strong(&main));
    QELApplicationModalsHelper& modalsHelper = QELApplicationModalsHelper::sharedInstance();
};

TEST_F(ModalsHelperTest, ABrowserOrAGameIsOpenedOverItsOwnKindOnlyForAnotherAddress)
{
    // Two addresses are enough to tell a repeat from a new page. The second call for the site has
    // another title and is still dropped, so the title plays no part.
    const QString site = newsstand.siteUrl(), terms = newsstand.url("/site/vilkar.html");
    modalsHelper.showBrowserWithURL(site, "Om oss");
    modalsHelper.showBrowserWithURL(site, "Igjen");
    modalsHelper.showBrowserWithURL(terms, "Vilkår");
    modalsHelper.showGameWithURL(newsstand.gameUrl(), "Ord", nullptr);
    modalsHelper.showGameWithURL(newsstand.gameUrl(), "Igjen", nullptr);
    // This address is already open beneath the game, but just the topmost modal is compared, so it
    // opens once more.
    modalsHelper.showBrowserWithURL(terms, "Vilkår");
    // A text has no address to tell it by.
    modalsHelper.showBrowserWithHTMLString("<p>Hei</p>", site, "Tekst");
    modalsHelper.showBrowserWithHTMLString("<p>Hei</p>", site, "Tekst");
    // Eight calls give six modals: the second "Igjen" for the game is dropped like the one for the
    // site, and both texts stay.
    EXPECT_THAT(modals(),
        ElementsAre(
            "browser Om oss", "browser Vilkår", "game Ord", "browser Vilkår", "browser Tekst", "browser Tekst"));
}

TEST_F(ModalsHelperTest, AnArticleIsNotOpenedOverItselfButIsOverAnotherModal)
{
    const QList<NewsstandArticle> articles = newsstand.articles(newsstand.latestIssueId());
    // Six calls follow, of which the immediate repeat is dropped. The first article opens again
    // over the second one and over the browser, since in both cases something else is on top.
    modalsHelper.openArticleWithId(articles[0].id);
    modalsHelper.openArticleWithId(articles[0].id);
    modalsHelper.openArticleWithId(articles[1].id);
    modalsHelper.openArticleWithId(articles[0].id);
    modalsHelper.showBrowserWithURL(newsstand.siteUrl(), "Om oss");
    modalsHelper.openArticleWithId(articles[0].id);
    EXPECT_THAT(modals(),
        ElementsAre("article " + articles[0].id, "article " + articles[1].id, "article " + articles[0].id,
            "browser Om oss", "article " + articles[0].id));
}

TEST_F(ModalsHelperTest, WithoutANetworkAFilmIsOneAlertAndNoPlayer)
{
    // Set before the first call, so that neither call finds a network.
    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    modalsHelper.showVideoWithURL(newsstand.videoUrl());
    modalsHelper.showVideoWithURL(newsstand.videoUrl());
    // Leaves time for a second alert or a player to turn up, if there were one.
    ui.wait(0.5);

    // Counting everShown() rules out a second alert, which current() alone could not do.
    ASSERT_EQ(Alert::everShown().size(), 1u);
    const AlertPtr alert = Alert::current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Video");
    EXPECT_EQ(alert->message(), "Du må være online for å se video.");
    EXPECT_THAT(alert->buttonTitles(), ElementsAre("OK"));
    // The test accepts whatever view it is given, so an empty result means that no window view is
    // active at all.
    EXPECT_FALSE(HXWindowView::firstActiveWindowViewPassingTest([](HXWindowView&) { return true; }));
    EXPECT_FALSE(Application::shared().isStatusBarHidden());
}

} // namespace
} // namespace lumora
