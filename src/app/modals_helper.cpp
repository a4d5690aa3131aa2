#include "app/modals_helper.h"

#include "app/url_api.h"
#include "core/services/models/single_article_issue_model.h"
#include "core/webservices/reachability_manager.h"
#include "platform/base/device.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/alert.h"
#include "screens/contents/toc_helper.h"
#include "screens/reader/article_page_scroller.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "screens/webcontent/html_game_controller.h"
#include "screens/webcontent/web_addresses.h"
#include "ui/components/extensions/alert_extensions.h"
#include "ui/media/window_view.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

constexpr double kArticleOpeningDelay = 0.5;

template<typename Screen>
std::shared_ptr<Screen> topModalAs()
{
    return std::dynamic_pointer_cast<Screen>(QELMainController::getInstance().getTopModalController());
}

bool wasOpenedAt(const std::shared_ptr<WebPageScreen>& screen, const QString& url)
{
    return screen && screen->router().initialDocumentRequest && screen->router().initialDocumentRequest->url == url;
}

bool showsSingleArticle(const std::shared_ptr<QELArticlePageScroller>& reader, const QString& articleId)
{
    const auto model = reader ? std::dynamic_pointer_cast<QELSingleArticleIssueModel>(reader->model()) : nullptr;
    return model && model->articleId() == articleId;
}

void present(const ScreenPtr& screen, const QString& title)
{
    screen->setTitle(title);
    QELMainController::getInstance().presentModal(screen, ModalTransition::Slide);
}

} // namespace

bool mayOpenContentAt(const QString& url)
{
    const bool isOpenable = isOpenableContentAddress(url);
    if (!isOpenable)
        LOG_WARNING("Will not open \"%@\": it is neither a web address nor a file of a web bundle", url.left(200));
    return isOpenable;
}

QELApplicationModalsHelper& QELApplicationModalsHelper::sharedInstance()
{
    static const auto* instance = new std::shared_ptr(make<QELApplicationModalsHelper>());
    return **instance;
}

bool QELApplicationModalsHelper::routeURL(const QString& url) { return QELURLAPI::routeURL(url); }

void QELApplicationModalsHelper::showBrowserWithURL(const QString& url, const QString& title)
{
    if (mayOpenContentAt(url) && !wasOpenedAt(topModalAs<QELClosedBrowserController>(), url))
        present(make<QELClosedBrowserController>(url), title);
}

void QELApplicationModalsHelper::showBrowserWithHTMLString(
    const QString& html, const QString& baseURL, const QString& title)
{
    present(make<QELClosedBrowserController>(html, baseURL), title);
}

void QELApplicationModalsHelper::showGameWithURL(const QString& url, const QString& title, RefererInfoPtr referer)
{
    if (mayOpenContentAt(url) && !wasOpenedAt(topModalAs<QELHTMLGameController>(), url))
        present(make<QELHTMLGameController>(url, std::move(referer)), title);
}

void QELApplicationModalsHelper::openPublicationWithId(
    const QString& publicationId, const QString& issueId, const QString& articleId)
{
    const IssueTOCPtr contents = QELTOCHelper::issueTOCControllerForPublicationId(publicationId, issueId);
    if (!contents)
        return;
    QELMainController::getInstance().addViewController(contents, true);
    if (!articleId.isEmpty())
        contents->openIssueWithId(issueId, articleId, kArticleOpeningDelay);
}

// No wait for the window is needed: every caller comes after the first screen.
void QELApplicationModalsHelper::openArticleWithId(const QString& articleId)
{
    if (showsSingleArticle(topModalAs<QELArticlePageScroller>(), articleId))
        return;
    const auto reader = make<QELArticlePageScroller>(
        QELArticlePageScroller::defaultStoreWithPublicationId({}), make<QELSingleArticleIssueModel>(articleId));
    QELMainController::getInstance().presentModal(reader, ModalTransition::Slide);
}

// Video

OrientationMask QELApplicationModalsHelper::defaultOrientationsForVideo()
{
    return isTablet() ? kAllOrientations : InterfaceOrientation::LandscapeLeft;
}

void QELApplicationModalsHelper::showVideoWithURL(const QString& url, OrientationMask orientations)
{
    if (!mayOpenContentAt(url))
        return;
    if (!QELReachabilityManager::instance().gotInternetConnection())
        return showIfNotSimilarExists(*make<Alert>("Video", "Du må være online for å se video.", "OK"));

    const auto player = make<HXMoviePlayerViewController>(url);
    player->setFullscreenDelegate(weak(this));
    Application::shared().setStatusBarHidden(true, StatusBarAnimation::Slide);
    const auto windowView = HXWindowView::addToKeyWindow();
    windowView->setSupportedInterfaceOrientations(orientations);
    windowView->addSubviewAndFillBounds(player->view());
    windowView->setController(player);

    m_movieObserver.reset();
    kMoviePlayerPlaybackDidFinishNotification.signal() | take(1)
        | subscribe(m_movieObserver,
            guarded(windowView.get(), [view = windowView.get()](Unit) { takeDownPlayerIn(*view, {}); }));
}

void QELApplicationModalsHelper::doneButtonTappedInMoviePlayer(HXMoviePlayerViewController& player, Task onDone)
{
    m_movieObserver.reset();
    const auto holdsPlayer = [&](HXWindowView& view) { return view.controller().get() == &player; };
    if (const auto windowView = HXWindowView::firstActiveWindowViewPassingTest(holdsPlayer))
        takeDownPlayerIn(*windowView, std::move(onDone));
}

void QELApplicationModalsHelper::goFullscreenButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone)
{
    if (onDone)
        onDone();
}

void QELApplicationModalsHelper::takeDownPlayerIn(HXWindowView& windowView, Task onDone)
{
    windowView.slideDownSubviewsAndRemoveFromSuperview(std::move(onDone));
    Application::shared().setStatusBarHidden(false, StatusBarAnimation::Slide);
}

} // namespace lumora
