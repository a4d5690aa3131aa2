/*
 * Fetches the description of the start page and lays its first screen out as boxes in a scroll
 * view. viewDidLoad() builds the scroll view inside a container that can also show a loading or a
 * failure view, then subscribes to the service. A description goes through setHomeScreens() to
 * createViews(), which fills rows from left to right and wires each box with connect(). Taps come
 * back through those callbacks and end in a pushed screen. The appearance number is kept here and
 * translated whenever it is handed to a box or a separator.
 */
#include "screens/home/home_screen_controller.h"

#include "core/account/user_service.h"
#include "core/statistics/statistics_service.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/contents/toc_helper.h"
#include "screens/home/description/home_screen_service.h"
#include "screens/home/home_screen_layout.h"
#include "screens/home/views/article_view.h"
#include "screens/home/views/issue_view.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/components/tutorial/tutorial_helper.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

constexpr float kFirstRowTop = 64;
constexpr double kTutorialDelay = 1.5;
constexpr const char* kStatisticsName = "main";

// The row that is being filled.
struct Row {
    // The next box goes at x = usedWidth, and height is that of the tallest box so far.
    float top = kFirstRowTop;
    float height = 0;
    float usedWidth = 0;
    std::vector<ViewPtr> separators = {};

    float bottom() const { return top + height; }
};

void push(ScreenPtr screen) { QELMainController::getInstance().addViewController(std::move(screen), true); }

} // namespace

void QELHomeScreenController::setup()
{
    QELViewController::setup();
    // Not through the override, which would load the view.
    ViewController::setTitle("Hjem");
}

void QELHomeScreenController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    // This comes before the container is made, because the container copies the view's background
    // colour below.
    updateViewsForAppearance();

    m_scrollView = make<ScrollView>(view()->bounds());
    m_scrollView->setAutoresizing(Flexible::Size);
    m_scrollView->setScrollIndicatorInsets({.top = frameMaxY(topBar())});

    m_container = make<QELLoadFailAndContentView>(view()->bounds());
    m_container->setAutoresizing(Flexible::Size);
    m_container->setContentView(m_scrollView);
    m_container->setBackgroundColor(view()->backgroundColor());
    m_container->showLoadingViewAnimated(false);
    // Index 0 puts the container behind the subviews that are already there.
    view()->insertSubview(m_container, 0);

    // The fetch comes last, since its callbacks use the scroll view and the container made above.
    fetchConfig();
}

void QELHomeScreenController::viewWillAppear(bool animated)
{
    QELViewController::viewWillAppear(animated);
    topBar()->setCenterItem(make<QELTopBarItemViewLogo>(Image::named("topbar_logo.png")));
}

void QELHomeScreenController::gainedMainFocus()
{
    QELViewController::gainedMainFocus();
    for (const HomeScreenViewPtr& box : m_views)
        box->gainedMainFocus();
    // The matching exit in lostMainFocus() must use the same name, so both take it from one
    // constant.
    QELStatisticsService::instance().didEnterHomeScreenNamed(
        kStatisticsName, QELUserService::instance().statisticsUser());
}

void QELHomeScreenController::lostMainFocus()
{
    QELViewController::lostMainFocus();
    QELStatisticsService::instance().didExitHomeScreenNamed(
        kStatisticsName, QELUserService::instance().statisticsUser());
}

// The description

void QELHomeScreenController::fetchConfig()
{
    // The callbacks touch views, so they are moved to the main queue. Two values are the most that
    // the service sends: the stored description and the fetched one.
    QELHomeScreenService::instance()->homeScreens() | deliverOn(mainQueue()) | take(2)
        | subscribe(
            lifetime(),
            [this](const HomeScreensPtr& description) {
                setHomeScreens(description);
                hideLoadingView();
                scheduleTutorial();
            },
            [this](const Error& error) {
                m_container->failView()->setTitleAndTextUsingError(error);
                m_container->showFailViewAnimated(true);
            });
}

void QELHomeScreenController::hideLoadingView() { m_container->showContentViewAnimated(true); }

void QELHomeScreenController::scheduleTutorial()
{
    // The flag is set only once the helper says yes, so an earlier no does not use up the chance.
    // After that, the second description cannot start the timer again.
    if (QELTutorialHelper::showTutorialForFavoriting() && !std::exchange(m_hasScheduledTutorial, true))
        m_tutorialTimer.start(kTutorialDelay, [this] { showFavoritingTutorial(); });
}

View* QELHomeScreenController::viewForTouchIndicator()
{
    // The boxes are searched in layout order, so the topmost issue box is the one returned, and
    // null when the page has none.
    for (const HomeScreenViewPtr& box : m_views) {
        if (dynamic_cast<QELHomeScreenViewIssue*>(box.get()))
            return box.get();
    }
    return nullptr;
}

void QELHomeScreenController::setHomeScreens(HomeScreensPtr description)
{
    m_homeScreens = std::move(description);
    ensureViewsAreCreated();
}

// Layout

void QELHomeScreenController::ensureViewsAreCreated()
{
    // Asking for the view loads it, and viewDidLoad() makes m_scrollView. Without this, a
    // description set before the screen is shown would find no scroll view.
    view();
    // The exchange turns the flag on in the first call, so a second description cannot lay its
    // boxes over those of the first.
    if (!std::exchange(m_hasCreatedViews, true) && m_homeScreens && !m_homeScreens->homeScreens.empty())
        createViews(m_homeScreens->homeScreens.front()->views);
    // With a point to spare, even a short page answers a drag.
    if (m_scrollView->contentSize().height <= frameHeight(m_scrollView))
        setContentHeight(frameHeight(m_scrollView) + 1);
}

void QELHomeScreenController::createViews(const std::vector<HomeScreenViewObjectPtr>& entries)
{
    const QELHomeScreenLayoutInfo layout(strong(this));
    Row row;
    for (const HomeScreenViewObjectPtr& entry : entries) {
        const HomeScreenViewPtr box = QELHomeScreenView::createWithDataObject(entry, layout);
        // An entry without a box takes no room, and the next one moves up into its place.
        if (!box)
            continue;
        box->setAppearance(viewAppearanceForControllerAppearance(m_appearance));
        const Size size = box->frame().size();
        // On a view 1024 wide, two boxes of 512 share a row, because the second is not wider than
        // the 512 left. A third box finds 0 left and starts a new row: if the first row began at
        // 64 and its tallest box is 425, the new one begins at 489. The fresh Row also drops the
        // list of separators, so lines of finished rows keep their height.
        if (size.width > frameWidth(view()) - row.usedWidth) {
            row = Row{.top = row.bottom()};
            addHorizontalSeparatorAtYPos(row.top);
        }

        box->setFrame(Rect::at({row.usedWidth, row.top}, size));
        connect(*box);
        m_scrollView->addSubview(box);
        m_views.push_back(box);

        row.usedWidth += size.width;
        row.height = std::max(row.height, size.height);
        // A box with a tablet share of 1 fills the row and needs no line beside it. widthFor()
        // gives 0 when no share is stated, so such a box does get one.
        if (isTablet() && entry->widthFor(kHomeLayoutTablet) < 1 && row.usedWidth != 0)
            row.separators.push_back(addVerticalSeparatorAtXPos(row.usedWidth, row.top, size.height));
        // The height is set after each box, so it covers the tallest box of the row as it stands.
        setContentHeight(row.bottom());
    }
    // The lines of the last row run on, so that they do not end in mid-air when the page is pulled up.
    for (const ViewPtr& line : row.separators)
        setFrameHeight(line, frameHeight(view()));
}

void QELHomeScreenController::connect(QELHomeScreenView& box)
{
    box.onSelectIndex = guarded(this, [this](const QELHomeScreenView::OptionalAction& chosen) { action(chosen); });
    box.onTitlePress = box.onSelectIndex;
    // The callback may keep a reference to the box because it is stored in that box, which m_views
    // keeps alive.
    box.onShowMore = guarded(this, [this, &box] { userWantsToShowMoreFromView(box); });
}

void QELHomeScreenController::addHorizontalSeparatorAtYPos(float y)
{
    const ViewPtr line = QELHomeScreenAppearanceHelper::horizontalSeparatorViewForAppearance(
        viewAppearanceForControllerAppearance(m_appearance));
    // The helper's line is one point long, so the width is stretched to the view's while the
    // thickness is kept.
    line->setFrame({0, y, frameWidth(view()), frameHeight(line)});
    m_scrollView->addSubview(line);
}

ViewPtr QELHomeScreenController::addVerticalSeparatorAtXPos(float x, float y, float height)
{
    const ViewPtr line = QELHomeScreenAppearanceHelper::verticalSeparatorViewForAppearance(
        viewAppearanceForControllerAppearance(m_appearance));
    // The line starts half a point down to clear the horizontal line, which is that thick on
    // screens of scale 2 and up. Its height shrinks by as much, so its end stays put: from 489
    // with height 425 it runs from 489.5 to 914.
    line->setFrame({x, y + 0.5f, frameWidth(line), height - 0.5f});
    m_scrollView->addSubview(line);
    return line;
}

void QELHomeScreenController::setContentHeight(float height)
{
    // The width is carried over, so that just the height changes.
    m_scrollView->setContentSize({m_scrollView->contentSize().width, height});
}

void QELHomeScreenController::setAppearance(int appearance)
{
    m_appearance = appearance;
    updateViewsForAppearance();
}

void QELHomeScreenController::updateViewsForAppearance()
{
    // Boxes made later need no update, because createViews() reads m_appearance itself. The
    // controller's 1 reaches a box as 0, and any other number as 1.
    for (const HomeScreenViewPtr& box : m_views)
        box->setAppearance(viewAppearanceForControllerAppearance(m_appearance));
    view()->setBackgroundColor(backgroundColorForControllerAppearance(m_appearance));
}

// Opening

void QELHomeScreenController::action(const QELHomeScreenView::OptionalAction& chosen)
{
    if (chosen)
        userWantsToSeePublicationId(chosen->publicationID, chosen->issueID, chosen->articleID);
}

void QELHomeScreenController::userWantsToShowMoreFromView(QELHomeScreenView& box)
{
    const QString publicationId = box.parameter("pubId");
    // The kind of box decides where it leads: an issue box to the list of its publication's
    // issues, an article box to its own issue. The empty article id in the second case asks for
    // the table of contents.
    if (dynamic_cast<QELHomeScreenViewIssue*>(&box) && !publicationId.isEmpty())
        push(make<QELIssueGroupViewController>(QELIssueGroupViewType::Issues, publicationId));
    else if (dynamic_cast<QELHomeScreenViewArticle*>(&box))
        userWantsToSeePublicationId(publicationId, box.parameter("issueId"), {});
}

void QELHomeScreenController::userWantsToSeePublicationId(
    const QString& publicationId, const QString& issueId, const QString& articleId)
{
    // Both ways on need the issue. The reader is opened even without a publication id, but the
    // table of contents is not.
    if (issueId.isEmpty())
        return;
    if (!articleId.isEmpty()) {
        const auto reader = make<QELArticlePageScroller>(issueId, publicationId);
        reader->displayArticleWithId(articleId, false);
        push(reader);
    } else if (!publicationId.isEmpty()) {
        push(QELTOCHelper::issueTOCControllerForPublicationId(publicationId, issueId));
    }
}

} // namespace lumora
