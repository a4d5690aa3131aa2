// The grid of issue covers: the archive of one publication, or the reader's favourites.
//
//     make<QELIssueGroupViewController>(QELIssueGroupViewType::Issues, publicationId)
//     make<QELIssueGroupViewController>(QELIssueGroupViewType::Favorites)
#pragma once

#include "platform/ui/scrolling/collection_view.h"
#include "screens/archive/models/view_model.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class QELControllerTransitionHelper;
class QELIssueGroupViewDataSource;
class QELIssueGroupViewModelStore;
class QELIssueGroupViewSuperCell;
class QELLoadFailAndContentView;
class QELOfflinePopoverSettingsView;
class QELPopoverView;
struct QELControllerPushInfo;

enum class QELIssueGroupViewType { Issues = 0, Favorites = 1 };

// Picks the store and the data source of a kind of grid.
struct QELIssueGroupViewHelper {
    static std::shared_ptr<QELIssueGroupViewDataSource> issueGroupViewDataSourceForType(QELIssueGroupViewType);
    static std::shared_ptr<QELIssueGroupViewModelStore> issueGroupViewModelStoreForType(
        QELIssueGroupViewType, const QString& publicationId);
};

class QELIssueGroupViewController final : public QELViewController,
                                          public CollectionViewDataSource,
                                          public CollectionViewDelegate {
public:
    // An archive takes its publication's title once that has arrived. Without a publication id it shows a failure.
    explicit QELIssueGroupViewController(QELIssueGroupViewType, const QString& publicationId = {});

    QELIssueGroupViewType type() const { return m_type; }
    const QString& publicationId() const { return m_publicationId; }

    // These are null until the view has loaded.
    const std::shared_ptr<CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<QELLoadFailAndContentView>& loadFailAndContentView() const { return m_stateView; }
    const std::shared_ptr<QELIssueGroupViewModelStore>& store() const { return m_store; }
    const std::shared_ptr<QELControllerTransitionHelper>& transitionHelper() const { return m_transitionHelper; }

    // Opens the offline settings at the settings button, if there is one.
    void showPopover();
    void openIssue(const QELIssue&, const QELArticleSummary& showArticle);

    std::optional<IndexPath> indexPathForIssueId(const QString& issueId) const;
    // Scrolls that cover to the middle. Null when the grid has none such.
    std::shared_ptr<QELIssueGroupViewSuperCell> scrollToAndGettCellForIssueId(const QString& issueId);
    // The plain way to open an issue: its table of contents slides in, with no zoom.
    void addTapGestureToCell(QELIssueGroupViewSuperCell&, int index);
    void openFeedGroupWithIssueID(const QString& issueId);
    static ViewPtr fullscreenView();

    void viewDidAppear(bool animated) override;

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCellPtr cellForItem(CollectionView&, IndexPath) override;
    std::optional<Size> sizeForItem(CollectionView&, IndexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void gainedMainFocus() override;
    View* viewForTouchIndicator() override;

private:
    void makeCollectionView();
    std::optional<QELControllerPushInfo> pushInfoForCover(View&);

    void observeStore();
    void didReceiveCovers();
    void reloadCollectionViewWhenPossible();
    void reload();
    void finishReload();

    void checkForAndShowPopover();
    void checkForAndShowTutorial();

    const QELIssueGroupViewType m_type;
    const QString m_publicationId;
    std::shared_ptr<QELIssueGroupViewModelStore> m_store;
    std::shared_ptr<QELIssueGroupViewDataSource> m_dataSource;
    std::shared_ptr<QELControllerTransitionHelper> m_transitionHelper;

    std::shared_ptr<QELLoadFailAndContentView> m_stateView;
    std::shared_ptr<CollectionView> m_collectionView;
    std::shared_ptr<QELOfflinePopoverSettingsView> m_offlineSettings;
    std::shared_ptr<QELPopoverView> m_popover;

    // The only list that the grid reads. The store's may be newer while a reload waits or animates.
    CoverListPtr m_currentViewModel = std::make_shared<CoverList>();
    bool m_reloadInProgress = false;
    bool m_hasReceivedCovers = false;
};

} // namespace lumora
