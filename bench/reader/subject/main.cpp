// The whole app on a tablet, worked by the reader's benchmarks. Its arguments are a home folder and the server.
#include "app/app_delegate.h"
#include "app/desktop_app.h"
#include "app/menu/main_menu_controller.h"
#include "core/account/user_service.h"
#include "core/storage/storage_file_helper.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "platform/base/device.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/host/host_window.h"
#include "reader/measuring.h"
#include "screens/reader/article_page_scroller.h"
#include "screens/reader/page/article_page.h"
#include "screens/reader/paging/pager.h"
#include "support/ui/ui_driver.h"
#include "ui/cards/card_view.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/navigation/main_controller.h"

#include <QGuiApplication>

using namespace lumora;

namespace {

// Between two steps that are not measured.
constexpr double kPause = 0.3;

QELMainController& root() { return QELMainController::getInstance(); }

// Null when the top of the stack is not a reader. Callers that use the result directly rely on an
// article having been opened.
std::shared_ptr<QELArticlePageScroller> reader()
{
    return std::dynamic_pointer_cast<QELArticlePageScroller>(root().topStackController());
}

// A reader that zooms out of a card joins the stack only once its article has faded in.
QELArticlePageScroller* readerIn(const View& view)
{
    // The search goes depth first and ends on this branch at the first view of that name. If its
    // controller is no reader, the result is null and the search goes on among the siblings.
    if (view.identifier() == "pages")
        return dynamic_cast<QELArticlePageScroller*>(view.viewController());
    for (const ViewPtr& subview : view.subviews()) {
        if (auto* found = readerIn(*subview))
            return found;
    }
    return nullptr;
}

// The page has begun to fade in.
bool isShown(const QELArticlePageScroller* screen, const QString& articleId)
{
    // A missing screen or page counts as not shown, so this can be polled before the reader
    // exists.
    const auto page = screen ? std::dynamic_pointer_cast<QELArticlePage>(screen->currentPage()) : nullptr;
    return page && page->info().articleIdentifier == articleId
        && page->loadFailAndContentView()->contentState() == ContentState::Content;
}

// Each request is carried out to its end before the method returns, so the next one finds the app
// settled. Times are taken around the visible change alone, and the waiting for neighbours, zooms
// and menus comes after.
class DrivenApp final {
public:
    DrivenApp() { m_host.show(); }

    // As a subscriber, so that no paywall stands in for a page. Returns the renderer's address.
    QString start(const QString& username, const QString& password)
    {
        await("the first screen", [] { return root().rootController() && !root().splash(); });
        // The address returned below is that of a file among these resources, so they must be
        // there first.
        await("the renderer",
            [] { return QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.get(); });
        bool isLoggedIn = false;
        // The callback for errors does nothing, so a refused login shows only in the flag staying
        // false. The flag is a local that the callback refers to, and the wait keeps it alive.
        QELUserService::instance().loginForProvider(
            "quor", username, password, [&](const auto&) { isLoggedIn = true; }, [](const Error&) {});
        await("the login", [&] { return isLoggedIn; });
        return bundlePageUrl(QELStorageFileHelper::pathForIntegrationIndexFile(), "integration");
    }

    void chooseMenuItem(const QString& title)
    {
        QELMainMenuController& menu = *m_app.delegate().menu();
        // A copy of the list, so that the item found in it stays valid while the menu opens and
        // scrolls.
        const auto items = menu.menuDatasource().items();
        const auto item = std::ranges::find(items, title, &QELMenuItem::title);
        await("the menu item", [&] { return item != items.end(); });
        const IndexPath row = *menu.menuDatasource().indexPathForItem(**item);
        root().showMenuAnimated(false);
        // The row must be in view before its cell is asked for, as the cell is used without a
        // check. The pause lets the menu settle after the jump.
        menu.tableView()->scrollToRow(row, ScrollPosition::Nearest, false);
        m_ui.wait(kPause);
        m_ui.tap(*menu.tableView()->cellForRow(row));
        await("the menu to close", [&] { return menu.selectedItem() == *item && !root().isMenuVisible(); });
    }

    double tapCard(const QString& articleId)
    {
        // A reader left open by an earlier tap would cover the cards.
        closeReader();
        const Rect screen = Rect::ofSize(Device::screenSize());
        // Looks the card up afresh at each call, because scrolling can change which views there
        // are. The centre must be on the screen, or a tap there would miss.
        const auto card = [&] {
            return m_ui.find<QELArticleCPView>([&](QELArticleCPView& each) {
                return each.articleSummary() && each.articleSummary()->articleId == articleId
                    && screen.contains(centerOnScreen(each));
            });
        };
        // While there is no card, the comma expression scrolls by half a screen and yields false,
        // so the wait goes on. The pause comes first, so that the last scroll has taken effect
        // before the next look.
        await("the card", [&] {
            m_ui.wait(kPause);
            return card() || (m_ui.wheel(screen.center(), {0, screen.height / 2}), false);
        });
        Point center;
        // The exchange stores the new centre and hands back the one from a pause ago. Heights of
        // 500, 420 and 420 give true at the third look, and leave in center the point to tap.
        await("the card to stand still", [&] {
            m_ui.wait(kPause);
            return card() && std::exchange(center, centerOnScreen(*card())) == centerOnScreen(*card());
        });
        const QELArticlePageScroller* zooming = nullptr;
        const auto hasOpened = [&] {
            // Once found, the reader is remembered, so the views are not searched again at each
            // check.
            zooming = zooming ? zooming : readerIn(*root().view());
            return isShown(zooming, articleId);
        };
        const double seconds = secondsToShow(
            window(), [&] { m_ui.tap(center); }, hasOpened);
        // The article shows before the card has finished growing, so this wait is outside the
        // measured time. The last unit of width is forgiven.
        await("the zoom",
            [] { return reader() && frameOnScreen(*reader()->view()).width >= Device::screenSize().width - 1; });
        awaitNeighbours();
        m_ui.wait(kPause);
        return seconds;
    }

    // In a new reader.
    double open(const QString& publicationId, const QString& issueId, const QString& articleId)
    {
        closeReader();
        // Making the reader belongs to the opening, so it happens inside the measured step, while
        // closing the old one does not.
        const auto push = [&] {
            const auto screen = make<QELArticlePageScroller>(issueId, publicationId);
            screen->setStyle(ScreenStyle::FullScreen);
            root().addViewController(screen, false);
            screen->displayArticleWithId(articleId, false);
        };
        const double seconds = secondsToShow(window(), push, [&] { return isShown(reader().get(), articleId); });
        awaitNeighbours();
        return seconds;
    }

    void turn()
    {
        Pager& pager = reader()->pager();
        // There must be a page after the current one. It is copied, because the checks below still
        // need it once the pager has moved.
        const QELPageRunObject next = pager.pageRunList()->objects().at(pager.currentPath()->page + 1);
        secondsToShow(
            window(), [&] { pager.scrollToArticle(next.article, next.subpage, false); },
            [&] { return isShown(reader().get(), next.articleIdentifier); });
    }

    // A finger drags the page most of the way out, and back to where it lay.
    double frameRate(Point step)
    {
        Pager& pager = reader()->pager();
        const Point stride{step.x * pager.pageSize().width, step.y * pager.pageSize().height};
        // Starts 0.4 of a page beyond the centre to leave room for the drag. In a view and page
        // 1000 wide the finger goes down at 900, and a progress of 0.8 takes it to 100.
        const Point start = frameOnScreen(*pager.scrollView()).center() + stride * 0.4f;
        m_ui.touchDown(start);
        // The first small steps make the pager take the touch for a drag. The frames are counted
        // only after it has done so.
        for (const float progress : {0.03f, 0.06f, 0.1f})
            m_ui.touchMove(start - stride * progress);
        await("the drag", [&] { return pager.scrollView()->isDragging(); });
        const double rate = framesPerSecondOfTurn(window(), [&](float progress) {
            Application::shared().sendTouches(TouchPhase::Moved, {{0, start - stride * progress}});
        });
        // The finger returns to where it went down before it lifts, so the page stays and the next
        // round turns the same one.
        m_ui.touchMove(start);
        m_ui.touchUp();
        await("the page to rest", [&] { return !pager.isBusy(); });
        return rate;
    }

    int frameCount() const { return m_host.frameCount(); }

    // Gives up after a while, so that a screen that never rests shows in the figures.
    void comeToRest()
    {
        constexpr double kStillSeconds = 1.5;
        constexpr double kLongestWait = 10;
        const double limit = Clock::now() + kLongestWait;
        // The count is noted, then a wait follows, then the two are compared: counts of 5, 9 and 9
        // end it after the second wait. No count is -1, so there is at least one wait. One that
        // starts just before the limit is still finished, so the whole can last somewhat over ten
        // seconds.
        for (int frames = -1; frames != frameCount() && Clock::now() < limit; m_ui.wait(kStillSeconds))
            frames = frameCount();
    }

private:
    QQuickWindow& window() { return static_cast<QQuickWindow&>(m_host.window()); }

    // Says where each page stood if they do not all come.
    static void awaitNeighbours()
    {
        // Asked for again at each check, since the active pages can change during the wait.
        const auto pages = [] { return reader()->pager().activePages(); };
        if (waitUntil(
                [&] {
                    return std::ranges::all_of(
                        pages(), [](const PagePtr& page) { return page->displayingContent.get(); });
                },
                kLongestWait))
            return;
        const PagePtr current = reader()->currentPage();
        for (const PagePtr& page : pages()) {
            const auto article = std::dynamic_pointer_cast<QELArticlePage>(page);
            // A page that is not an article has no such state and is given as -1.
            std::cerr << qPrintable(page->info().articleIdentifier) << "/" << page->info().subpage
                      << (page == current ? " in view" : "") << ": waiting " << page->waitingForContent.get()
                      << " loaded " << page->loadedContent.get() << " state "
                      << (article ? int(article->loadFailAndContentView()->contentState()) : -1) << std::endl;
        }
        std::cerr << "Waited in vain for the neighbours" << std::endl;
        // The benchmark's ask() then gets no answer and quotes the end of this error output in
        // what it throws.
        std::_Exit(EXIT_FAILURE);
    }

    void closeReader()
    {
        // With no reader open there is nothing to do, so this can be called from any screen.
        if (!reader())
            return;
        root().popTopMostControllerAnimated(false, false);
        m_ui.wait(kPause);
    }

    HostWindow m_host;
    // Built on m_host, which must therefore be declared before it.
    DesktopApp m_app{m_host};
    UiDriver m_ui;
};

} // namespace

int main(int argc, char** argv)
{
    HostWindow::prepareProcess();
    const QGuiApplication application(argc, argv);
    // The folder, the server and the kind of device are set before DrivenApp builds the app, so
    // that it starts with them.
    setHomeFolder(QGuiApplication::arguments().at(1));
    Settings::set("server", QGuiApplication::arguments().at(2));
    Device::setKind(DeviceKind::Tablet);
    DesktopApp::prepare();

    DrivenApp app;
    using Request = const QJsonObject&;
    // "turn" and "frameRate" have the same names as in the bare reader, so the benchmarks can ask
    // either program alike. Methods that return nothing answer true, so that each question has a
    // result.
    serve({
        {"start", [&](Request to) { return app.start(to["username"].toString(), to["password"].toString()); }},
        {"choose", [&](Request to) { return app.chooseMenuItem(to["title"].toString()), true; }},
        {"tap", [&](Request to) { return app.tapCard(to["article"].toString()); }},
        {"open",
            [&](Request to) {
                return app.open(to["publication"].toString(), to["issue"].toString(), to["article"].toString());
            }},
        {"turn", [&](Request) { return app.turn(), true; }},
        {"frameRate",
            [&](Request to) {
                return app.frameRate(to["isDown"].toBool() ? Point{0, 1} : Point{1, 0});
            }},
        {"rest", [&](Request) { return app.comeToRest(), true; }},
        {"frameCount", [&](Request) { return app.frameCount(); }},
    });
    // Leaves at once, without running the destructors of the app and its window.
    std::_Exit(EXIT_SUCCESS);
}
