// What surrounds the reader's pages: the top bar with its section menu, sharing, the paywall and statistics.
#include "screens/reader/article_page_scroller.h"

#include "core/account/user_service.h"
#include "core/statistics/statistics_service.h"
#include "core/storage/storage_file_helper.h"
#include "platform/base/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/reader/page/article_renderer_view_controller.h"
#include "screens/reader/paging/pager.h"
#include "screens/webcontent/paywall_controller.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/gesture_recognizers.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/media/share_helper.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {
namespace {

constexpr double kPauseThatCountsAsReading = 0.4;
constexpr double kPaywallShowDelay = 1.5;
constexpr double kPaywallHideDelay = 0.1;
constexpr double kLongPressDuration = 1;

bool isLongPress(const GestureRecognizer& recognizer)
{
    return dynamic_cast<const LongPressGestureRecognizer*>(&recognizer) != nullptr;
}

} // namespace

// The top bar

void QELArticlePageScroller::setupTopBar()
{
    m_shareButton = make<QELTopBarItemViewShareButton>(guarded(this, [this] { share(); }));
    m_shareButton->setEnabled(false);
    topBar()->setRightItem(m_shareButton);
    if (isTablet())
        setStyle(ScreenStyle::FullScreen);
}

void QELArticlePageScroller::setupGestures()
{
    if (isTablet()) {
        const auto tap = make<TapGestureRecognizer>();
        tap->setDelegate(weak(this));
        // The page has no recognizer for its links: it needs the touch itself.
        tap->setCancelsTouchesInView(false);
        tap->addAction(lifetime(),
            [this] { toggleBetweenStyle(ScreenStyle::FullScreen, ScreenStyle::Standard, BarAnimation::Slide); });
        requireGestureRecognizersToFail(*tap, m_pager->scrollView()->gestureRecognizers());
        m_pager->containerView()->addGestureRecognizer(tap);
    }

    const auto longPress = make<LongPressGestureRecognizer>();
    longPress->setMinimumPressDuration(kLongPressDuration);
    longPress->setDelegate(weak(this));
    m_pager->scrollView()->addGestureRecognizer(longPress);
}

bool QELArticlePageScroller::gestureShouldReceiveTouch(GestureRecognizer&, const Touch& touch)
{
    const ViewPtr touched = touch.view.lock();
    if (!touched)
        return true;
    const bool isOnButton = dynamic_cast<Button*>(touched.get()) || dynamic_cast<Button*>(touched->superview());
    const bool isOnPaywall = m_paywallController && touched->isDescendantOf(m_paywallController->view().get());
    return !isOnButton && !isOnPaywall;
}

bool QELArticlePageScroller::gestureShouldRecognizeSimultaneously(GestureRecognizer& own, GestureRecognizer& other)
{
    return isLongPress(own) || isLongPress(other) || !isOwnedByAndEngulfedByWebView(other);
}

void QELArticlePageScroller::pageContentGoesFullscreen(QELPage&)
{
    m_topBarWasVisibleBeforePageWentFullscreen = isTablet() && isTopBarVisible();
    if (m_topBarWasVisibleBeforePageWentFullscreen)
        setStyle(ScreenStyle::FullScreen);
}

void QELArticlePageScroller::pageContentEndsFullscreen(QELPage&)
{
    if (std::exchange(m_topBarWasVisibleBeforePageWentFullscreen, false))
        setStyle(ScreenStyle::Standard);
}

// The section menu

void QELArticlePageScroller::setupDropDownMenu()
{
    m_dropDownMenu = make<QELDropDownMenu>();
    m_dropDownMenu->view()->setFrame(view()->bounds());
    m_dropDownMenu->view()->setAutoresizing(Flexible::Size);
    m_dropDownMenu->itemSelectedBlock = guarded(this, [this](int index, SelectionCause cause) {
        if (cause == SelectionCause::User)
            scrollToSection(index);
    });
    addChild(m_dropDownMenu);
    view()->addSubview(m_dropDownMenu->view());
    view()->bringSubviewToFront(topBar().get());
}

void QELArticlePageScroller::updateDropDownMenuItems()
{
    std::vector<QELDropDownMenuDO> items;
    for (const SectionPtr& section : issue()->sections())
        items.push_back({section->title, section->secondaryColor});
    m_dropDownMenu->setMenuItems(std::move(items));
}

void QELArticlePageScroller::scrollToSection(int index)
{
    m_dropDownMenu->duoLabel()->changeDirection = false;
    const std::vector<QELPageRunObject>& pages = m_pager->pageRunList()->objects();
    if (const auto first = std::ranges::find(pages, index, &QELPageRunObject::section); first != pages.end())
        return m_pager->scrollToArticle(first->article, 0, true);

    // An empty section leads nowhere. The menu is about to name it, so its title is put back afterwards.
    mainQueue().async(
        guarded(this, [this] { m_dropDownMenu->selectButtonAtIndex(currentPath()->section, SelectionCause::Code); }));
}

// The main focus

void QELArticlePageScroller::gainedMainFocus()
{
    QELViewController::gainedMainFocus();
    setAppropriateScrollViewToScrollsToTopOnStatusBarTap();
}

void QELArticlePageScroller::lostMainFocus()
{
    QELViewController::lostMainFocus();
    if (m_dropDownMenu)
        m_dropDownMenu->hideDropDownAndOverlay();
}

void QELArticlePageScroller::setAppropriateScrollViewToScrollsToTopOnStatusBarTap()
{
    if (!hasMainFocus())
        return;
    if (const PagePtr page = currentPage(); page && page->canScrollVertically())
        page->setScrollToTop();
    else
        makeOnlyThisScrollViewScrollToTopOnStatusBarTap(m_pager->scrollView().get());
}

// Sharing

bool QELArticlePageScroller::shareButtonShouldBeEnabled() const
{
    if (!currentPath() || !currentPath()->canShare)
        return false;
    const CafSummaryPtr format = articleSummaryAt(*currentPath()).formatForKey(m_activeFormat);
    return format && !format->shareUrl.isEmpty();
}

void QELArticlePageScroller::share()
{
    if (!shareButtonShouldBeEnabled())
        return;
    const QELArticleSummary& summary = articleSummaryAt(*currentPath());
    const CafSummaryPtr format = summary.formatForKey(m_activeFormat);
    QELShareDO shared
        = QELShareDO::shareDOWithURLString(format->shareUrl, format->title, summary, &sectionAt(*currentPath()));
    shared.issueId = issue()->issueId;
    shared.publicationId = issue()->publicationId;
    shared.issueLiveDate = issue()->liveStartDate;
    QELShareHelper::displayShareModalWithShareObject(shared, *m_shareButton);
}

void QELArticlePageScroller::pageWantsToDisplayShareSheet(QELPage&)
{
    if (!shareButtonShouldBeEnabled())
        return;
    setStyle(ScreenStyle::Standard);
    share();
}

RefererInfoPtr QELArticlePageScroller::pageWantsRefererInfo(QELPage& page)
{
    return std::make_shared<QELArticleRefererInfo>(page.info().articleIdentifier, *issue());
}

// The paywall and statistics

void QELArticlePageScroller::pageIsNowDisplayingContent(QELPage& page)
{
    if (&page != currentPage().get())
        return;
    updatePaywallVisibility();
    reportPageIfReaderStays();
}

void QELArticlePageScroller::pageStoppedDisplayingContent(QELPage& page)
{
    if (&page == currentPage().get())
        updatePaywallVisibility();
}

void QELArticlePageScroller::setupPaywall()
{
    m_paywallController
        = make<QELPaywallController>(bundlePageUrl(QELStorageFileHelper::pathForPaywallIndexFile(), "paywall"));
    View& paywall = *m_paywallController->view();
    paywall.setAutoresizing(Flexible::Size);

    // It lies in the scroll view, so that one can page on by dragging it, and yet it stays where it is.
    QELScrollView& scrollView = *m_pager->scrollView();
    scrollView.contentOffsetSignal()
        | subscribe(lifetime(), [&paywall, &scrollView] { paywall.setFrame(scrollView.visibleRect()); });
    scrollView.addSubview(m_paywallController->view());
    addChild(m_paywallController);
}

void QELArticlePageScroller::updatePaywallVisibility()
{
    const PagePtr page = currentPage();
    const bool isNeeded = page && page->displayingContent.get() && currentPath()->needsPaywall;
    if (isNeeded && !m_paywallController)
        setupPaywall();
    if (isNeeded)
        m_paywallController->showPaywallAnimated(true, kPaywallShowDelay);
    else if (m_paywallController)
        m_paywallController->hidePaywallAnimated(true, kPaywallHideDelay);

    // The paywall takes the taps that would bring the top bar, and without the bar there is no way back.
    if (isNeeded && !isTopBarVisible()) {
        m_topBarCameWithPaywall = true;
        setStyle(ScreenStyle::Standard, BarAnimation::Slide);
    } else if (!isNeeded && std::exchange(m_topBarCameWithPaywall, false)) {
        setStyle(ScreenStyle::FullScreen, BarAnimation::Slide);
    }
}

void QELArticlePageScroller::reportPageIfReaderStays()
{
    m_userPauseTimeTimer.start(kPauseThatCountsAsReading, [this, path = *currentPath()] {
        if (currentPath() != path)
            return;
        const QELStatPageRun place{.section = path.section,
            .articleInSection = path.articleInSection,
            .subpage = path.subpage,
            .page = path.page,
            .numberOfSubpagesInArticle = path.numberOfSubpagesInArticle,
            .needsPaywall = path.needsPaywall};
        QELStatisticsService::instance().didReadArticle(QELStatisticsHelper::statPageInfoFromPageRun(place, *issue(),
                                                            sectionAt(path), articleSummaryAt(path), m_activeFormat),
            QELUserService::instance().statisticsUser());
    });
}

} // namespace lumora
