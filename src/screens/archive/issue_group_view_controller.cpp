/*
 * Runs the screen that shows a grid of issue covers. A model store supplies the lists of covers,
 * and a data source decides on cells, sizes and what a cover opens. Each new list leads through
 * didReceiveCovers() and reloadCollectionViewWhenPossible() to reload(), which brings the grid
 * from m_currentViewModel to the store's latest list; finishReload() starts over if another has
 * come in by then. The grid's callbacks read m_currentViewModel and not the store, so their
 * answers match what the grid has been told.
 */
#include "screens/archive/issue_group_view_controller.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/archive/cells/super_cell.h"
#include "screens/archive/data_sources.h"
#include "screens/archive/models/cover_changes.h"
#include "screens/archive/models/model_stores.h"
#include "screens/contents/toc_helper.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/popover_view.h"
#include "ui/components/remote_image_view.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/components/tutorial/tutorial_helper.h"
#include "ui/navigation/controller_transition_helper.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

constexpr double kStartupPopoverDelay = 1;
constexpr double kPopoverDelayAfterFavorite = 0.5;
constexpr double kTutorialDelay = 1.5;

} // namespace

// Anything but Favorites gets the archive's data source. The store below is chosen by the same
// test, so the two belong together.
std::shared_ptr<QELIssueGroupViewDataSource> QELIssueGroupViewHelper::issueGroupViewDataSourceForType(
    QELIssueGroupViewType type)
{
    if (type == QELIssueGroupViewType::Favorites)
        return std::make_shared<QELIssueGroupViewFavoritesDataSource>();
    return std::make_shared<QELIssueGroupViewIssueDataSource>();
}

std::shared_ptr<QELIssueGroupViewModelStore> QELIssueGroupViewHelper::issueGroupViewModelStoreForType(
    QELIssueGroupViewType type, const QString& publicationId)
{
    if (type == QELIssueGroupViewType::Favorites)
        return make<QELIssueGroupViewFavoritesModelStore>();
    return make<QELIssueGroupViewIssueModelStore>(publicationId);
}

// A favourites screen drops the publication id it is given and keeps an empty one.
QELIssueGroupViewController::QELIssueGroupViewController(QELIssueGroupViewType type, const QString& publicationId)
    : m_type(type)
    , m_publicationId(type == QELIssueGroupViewType::Issues ? publicationId : QString())
{
}

void QELIssueGroupViewController::loadView()
{
    m_stateView = make<QELLoadFailAndContentView>(boundsRotatedWithStatusBar());
    setView(m_stateView);
}

void QELIssueGroupViewController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    // Store and data source come first: the grid takes its layout and cells from the one, and
    // observeStore() subscribes to the other.
    m_store = QELIssueGroupViewHelper::issueGroupViewModelStoreForType(m_type, m_publicationId);
    m_dataSource = QELIssueGroupViewHelper::issueGroupViewDataSourceForType(m_type);
    makeCollectionView();
    // The grid fills the whole view and would otherwise lie over the bar.
    view()->bringSubviewToFront(topBar().get());

    m_transitionHelper = make<QELControllerTransitionHelper>();
    m_transitionHelper->pushInfo = guarded(this, [this](View& cover) { return pushInfoForCover(cover); });
    // Comes last because the handlers use the state view, the grid and the transition helper.
    observeStore();
}

void QELIssueGroupViewController::makeCollectionView()
{
    m_collectionView = make<CollectionView>(view()->bounds(), m_dataSource->layoutForCollectionView());
    m_collectionView->setAutoresizing(Flexible::Size);
    m_collectionView->setDataSource(weak(this));
    m_collectionView->setDelegate(weak(this));
    // Covers open through the transition helper, not through the grid's own selection.
    m_collectionView->setAllowsSelection(false);
    m_collectionView->setOpaque(true);
    m_collectionView->setBackgroundColor(kIssueGridColor);
    m_collectionView->setIndicatorStyle(ScrollIndicatorStyle::Black);
    m_collectionView->setDelaysContentTouches(false);
    m_collectionView->setScrollIndicatorInsets({.top = topBar()->frame().height});
    m_collectionView->setAlwaysBounceVertical(true);
    for (const auto& [identifier, factory] : m_dataSource->cellClasses())
        m_collectionView->registerView(identifier, factory);
    m_stateView->setContentView(m_collectionView);
}

void QELIssueGroupViewController::viewDidAppear(bool animated)
{
    QELViewController::viewDidAppear(animated);
    // showPopover() uses this button as its anchor, so without it no popover opens.
    if (m_store->offlineOptionAvailable())
        topBar()->setRightItem(make<QELTopBarItemViewSettingsButton>(guarded(this, [this] { showPopover(); })));
}

void QELIssueGroupViewController::gainedMainFocus()
{
    QELViewController::gainedMainFocus();
    // Called for its effect: the grid is made in viewDidLoad(), so the view must be loaded before
    // the next line uses it.
    view();
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(m_collectionView.get());
}

View* QELIssueGroupViewController::viewForTouchIndicator()
{
    const auto cells = m_collectionView->visibleCells();
    return cells.empty() ? nullptr : static_cast<QELIssueGroupViewSuperCell&>(*cells.front()).coverImageView().get();
}

void QELIssueGroupViewController::observeStore()
{
    m_stateView->failView()->onTapToRefreshDo(guarded(this, [this] { m_store->startOrCheckForUpdatesNow(); }));

    // An empty title is passed over, so the one set before stays.
    m_store->title.signal() | distinctUntilChanged() | subscribe(lifetime(), [this](const QString& title) {
        if (!title.isEmpty())
            setTitle(title);
    });
    m_store->loadError.signal() | subscribe(lifetime(), [this](const std::optional<Error>& error) {
        // Once covers have arrived, a load error is ignored here and the grid stays up.
        if (error && !m_hasReceivedCovers) {
            m_stateView->failView()->setTitleAndTextUsingError(*error);
            m_stateView->showFailViewAnimated(false);
        }
    });
    m_store->isLoading.signal() | subscribe(lifetime(), [this](bool isLoading) {
        if (isLoading && !m_hasReceivedCovers)
            m_stateView->showLoadingViewAnimated(false);
    });
    m_store->viewModelObjects.signal() | skipNull() | distinctUntilChanged()
        | subscribe(lifetime(), [this] { didReceiveCovers(); });
    m_store->noElementsModel.signal()
        | subscribe(lifetime(), [this](const std::optional<QELIssueGroupViewModelStoreNoElementsModel>& empty) {
              // Unlike loading and errors, this is not held back after the first covers, so the
              // message can replace a grid that is already showing. didReceiveCovers() switches
              // back when a new list arrives.
              if (!empty)
                  return;
              m_stateView->failView()->setCustomImage(empty->noElementsImage);
              m_stateView->failView()->setTitle(empty->title);
              m_stateView->failView()->setText(empty->message);
              m_stateView->showFailViewAnimated(true);
          });
}

void QELIssueGroupViewController::didReceiveCovers()
{
    if (m_stateView->contentState() != ContentState::Content)
        m_stateView->showContentViewAnimated(true);
    // The exchange returns the old value, so this runs for the first list only. Setting the flag
    // also stops the loading and error handlers from covering the grid.
    if (!std::exchange(m_hasReceivedCovers, true)) {
        checkForAndShowPopover();
        checkForAndShowTutorial();
    }
    reloadCollectionViewWhenPossible();
}

// A cover that is zooming has been lifted out of its cell, so the cells must stay as they are until it is back.
void QELIssueGroupViewController::reloadCollectionViewWhenPossible()
{
    // The flag stays set from the request until finishReload(), so at most one reload is pending.
    // If lists A and B arrive during one zoom, A schedules the reload, B finds the flag set, and
    // reload() then reads B from the store.
    if (!std::exchange(m_reloadInProgress, true))
        m_transitionHelper->performWhenNotTransitioning(guarded(this, [this] { reload(); }));
}

void QELIssueGroupViewController::reload()
{
    const CoverListPtr latest = m_store->viewModelObjects.get();
    const auto changes = changesBetweenCoverLists(
        *m_currentViewModel, *latest, [this](IndexPath path) { return m_dataSource->hasHeaderCellAtIndexPath(path); });
    // Without a set of changes the grid is reloaded whole. The list is swapped first, since the
    // grid then asks for its items anew.
    if (!changes) {
        m_currentViewModel = latest;
        m_collectionView->reloadData();
        return finishReload();
    }
    // The list is swapped inside the batch, so that the grid's item counts before and after differ
    // by exactly these changes: 10 covers with 1 deleted and 2 inserted must come to 11. The
    // lambda captures locals by reference, so it must not be run after reload() has returned.
    const auto update = [&] {
        m_currentViewModel = latest;
        m_collectionView->deleteItems(changes->deleted);
        m_collectionView->insertItems(changes->inserted);
    };
    // The reload counts as finished only when the batch reports back, so a list that arrives in
    // the meantime waits for finishReload().
    m_collectionView->performBatchUpdates(update, guarded(this, [this](bool) { finishReload(); }));
}

void QELIssueGroupViewController::finishReload()
{
    // Cleared before the comparison, because with the flag still set the call below would do
    // nothing and the newer list would not be shown.
    m_reloadInProgress = false;
    if (m_currentViewModel != m_store->viewModelObjects.get())
        reloadCollectionViewWhenPossible();
}

int QELIssueGroupViewController::numberOfItems(CollectionView&, int) { return int(m_currentViewModel->size()); }

std::optional<Size> QELIssueGroupViewController::sizeForItem(CollectionView&, IndexPath path)
{
    return m_dataSource->sizeForCellAtIndexPath(path);
}

CollectionViewCellPtr QELIssueGroupViewController::cellForItem(CollectionView& grid, IndexPath path)
{
    const auto cell = m_dataSource->cellWithModel(grid, m_currentViewModel->at(path.row), path,
        guarded(
            this, [this](const IssuePtr& issue, const ArticleSummaryPtr& article) { openIssue(*issue, *article); }));
    m_transitionHelper->manageView(*cell->coverImageView());
    // The cell may have served another cover before, so the helper's state for its image view
    // starts afresh.
    m_transitionHelper->resetStateForView(*cell->coverImageView());
    return cell;
}

// Goes from the cover view up to its cell, from the cell to its place in the grid, and from there
// to the model in that row. If any step fails, the cover opens nothing.
std::optional<QELControllerPushInfo> QELIssueGroupViewController::pushInfoForCover(View& cover)
{
    // A cell that is fading out has no place any more.
    const View* cell = recursivelyFindSuperviewMatching(cover, isKindOfClass<QELIssueGroupViewSuperCell>);
    const auto path = cell ? m_collectionView->indexPathForCell(cell) : std::nullopt;
    return path ? m_dataSource->pushInfoForModel(*m_currentViewModel->at(path->row)) : std::nullopt;
}

void QELIssueGroupViewController::openIssue(const QELIssue& issue, const QELArticleSummary& showArticle)
{
    const auto reader = make<QELArticlePageScroller>(issue.issueId, issue.publicationId);
    // The article is chosen before the reader is added to the main controller.
    reader->displayArticleWithId(showArticle.articleId, false);
    QELMainController::getInstance().addViewController(reader, true);
}

// Searches the list that the grid shows and takes the first match, so a cover that the store has
// just delivered is not found until the reload has taken it over.
std::optional<IndexPath> QELIssueGroupViewController::indexPathForIssueId(const QString& issueId) const
{
    for (int index = 0; index < std::ssize(*m_currentViewModel); ++index) {
        if (m_currentViewModel->at(index)->issueId == issueId)
            return IndexPath{0, index};
    }
    return std::nullopt;
}

CoverCellPtr QELIssueGroupViewController::scrollToAndGettCellForIssueId(const QString& issueId)
{
    const auto path = indexPathForIssueId(issueId);
    if (!path)
        return nullptr;
    // Not animated, so that the grid is already at its new position when the next line asks for
    // the cell.
    m_collectionView->scrollToItem(*path, ScrollPosition::Middle, false);
    return std::static_pointer_cast<QELIssueGroupViewSuperCell>(m_collectionView->cellForItem(*path));
}

void QELIssueGroupViewController::addTapGestureToCell(QELIssueGroupViewSuperCell& cell, int index)
{
    View& cover = *cell.coverImageView();
    // Loops over a copy, because each removal changes the view's own list.
    for (const GestureRecognizerPtr& recognizer : std::vector(cover.gestureRecognizers()))
        cover.removeGestureRecognizer(recognizer);
    const auto tap = make<TapGestureRecognizer>();
    // The tap remembers the index and not the issue, so it opens whatever stands there at that
    // time. The check covers a list that has become shorter: with 5 covers left, index 5 does
    // nothing.
    tap->addAction(lifetime(), [this, index] {
        if (index < std::ssize(*m_currentViewModel))
            openFeedGroupWithIssueID(m_currentViewModel->at(index)->issueId);
    });
    cover.addGestureRecognizer(tap);
}

void QELIssueGroupViewController::openFeedGroupWithIssueID(const QString& issueId)
{
    if (const IssueTOCPtr contents = QELTOCHelper::issueTOCControllerForPublicationId(m_publicationId, issueId))
        QELMainController::getInstance().addViewController(contents, true);
}

ViewPtr QELIssueGroupViewController::fullscreenView()
{
    return QELMainController::getInstance().containerForAllViews();
}

void QELIssueGroupViewController::showPopover()
{
    // The popover points at the settings button, so nothing happens while the bar has no such
    // item.
    const auto item = std::dynamic_pointer_cast<QELTopBarItemViewSettingsButton>(topBar()->rightItem());
    if (!item)
        return;
    // Made at first use and then kept, which is why the switch is read from the store again at
    // each showing.
    if (!m_popover) {
        m_offlineSettings = make<QELOfflinePopoverSettingsView>(m_store);
        m_popover = make<QELPopoverView>(m_offlineSettings);
    }
    m_offlineSettings->readSwitchFromStore();
    const View& button = *item->settingsButton();
    // The button's bounds are converted to this view's coordinates, since the popover is presented
    // in this view.
    m_popover->presentPopoverFromRect(button.convertRectTo(button.bounds(), view().get()), *view(), true);
}

void QELIssueGroupViewController::checkForAndShowPopover()
{
    if (!m_store->offlineOptionAvailable())
        return;
    // The delayed call captures this without owning it, so it is tied to the controller's
    // lifetime.
    const auto showAfter
        = [this](double delay) { lifetime().add(mainQueue().after(delay, [this] { showPopover(); })); };
    // Asked only after the check for the offline option: the favourites' data source notes its
    // first yes for good, and a screen without the option would use it up unseen.
    if (m_dataSource->showPopoverAtStartup())
        showAfter(kStartupPopoverDelay);

    // A reader's first favourite is the moment to mention that issues can also download by themselves.
    if (!QELTutorialHelper::showAutoDownloadPopover())
        return;
    // Only the first notification counts, and it is handled on the main queue because it can lead
    // to a popover. Whether issues already download by themselves is asked at that point, not when
    // the screen opens.
    kFavoriteAddedNotification.signal() | take(1) | deliverOn(mainQueue()) | subscribe(lifetime(), [this, showAfter] {
        if (!QELOfflineService::instance()->autoDownloadForPublicationId(m_publicationId))
            showAfter(kPopoverDelayAfterFavorite);
        // Marked as completed even if automatic downloads were already on and no popover was
        // scheduled.
        QELTutorialHelper::completedAutoDownloaderPopover();
    });
}

void QELIssueGroupViewController::checkForAndShowTutorial()
{
    // The startup popover comes only from the favourites' data source and this tutorial only from
    // the archive, so one screen never schedules both.
    if (m_type == QELIssueGroupViewType::Issues && QELTutorialHelper::showTutorialForFavoriting())
        lifetime().add(mainQueue().after(kTutorialDelay, [this] { showFavoritingTutorial(); }));
}

} // namespace lumora
