// "issueview": the newest issue of a publication as a large cover, with its download state and its favourite star.
// A tap zooms the table of contents open, and a long press offers the issue's menu.
#pragma once

#include "core/services/models/publication_model.h"
#include "core/storage/offline_item.h"
#include "screens/archive/context_menu.h"
#include "screens/home/views/home_screen_view.h"

namespace lumora {

class QELControllerTransitionHelper;
class QELFavoriteIndicatorView;
class QELImageView;
class QELProgressOverlayView;
class QELProgressView;
struct QELControllerPushInfo;

class QELHomeScreenViewIssue final : public QELHomeScreenView, public QELContextMenuDelegate {
public:
    using QELHomeScreenView::QELHomeScreenView;

    const PublicationModelPtr& model() const { return m_model; }
    const PublicationPtr& publication() const { return m_publication; }
    // Shows the first issue of its list, and follows that issue's download instead of the last one's.
    void setPublication(PublicationPtr);

    const std::shared_ptr<QELImageView>& coverImageView() const { return m_coverImageView; }
    const std::shared_ptr<QELProgressView>& progressView() const { return m_progressView; }
    const std::shared_ptr<QELProgressOverlayView>& progressOverlayView() const { return m_progressOverlayView; }
    const std::shared_ptr<QELFavoriteIndicatorView>& favoriteIndicatorView() const { return m_favoriteIndicatorView; }
    const std::shared_ptr<QELControllerTransitionHelper>& transitionHelper() const { return m_transitionHelper; }
    // The newest issue's; null while there is none.
    ProgressPtr progress() const { return m_offlineItem ? m_offlineItem->progressObject : nullptr; }

    Rect frameForImageView() const;
    void updateCellAccordingToStatus(OfflineStatus);
    void updateProgressTo(float fraction);

    // Both report the newest issue, if there is one.
    void titlePressed();
    void tappedCard();
    // Has a tap on the cover call tappedCard(). The app leaves those taps to the zoom.
    void addGestureRecognizers();

    void gainedMainFocus() override;
    void setFrame(const Rect&) override;

    QELContext context() const override;
    const std::shared_ptr<QELContextMenu>& contextMenu() const { return m_contextMenu; }
    void setContextMenu(std::shared_ptr<QELContextMenu> menu) override { m_contextMenu = std::move(menu); }
    void contextMenuHasFavoritedItem(QELContextMenu&, bool isFavorite) override;
    void contextMenuHasRequestedRefresh(QELContextMenu&) override;

private:
    void setup() override;
    void setupProgressViews();
    void fetchPublication();
    void addLongPressForContextMenu();
    void loadCover();
    void updateSizeAndPositionOfImage();

    IssueSummaryPtr newestIssue() const;
    QString newestIssueId() const;
    std::optional<QELControllerPushInfo> pushInfoForCover() const;

    void bindOfflineState();
    void networkConditionsChanged(bool isStopped);
    void updateStar();
    void updateBarColor();
    void showOverlay();
    bool isDownloadRunning() const;

    PublicationPtr m_publication;
    PublicationModelPtr m_model;
    std::shared_ptr<QELImageView> m_coverImageView;
    std::shared_ptr<QELProgressView> m_progressView;
    std::shared_ptr<QELProgressOverlayView> m_progressOverlayView;
    std::shared_ptr<QELFavoriteIndicatorView> m_favoriteIndicatorView;
    std::shared_ptr<QELControllerTransitionHelper> m_transitionHelper;
    std::shared_ptr<QELContextMenu> m_contextMenu;

    OfflineItemPtr m_offlineItem;
    OfflineStatus m_shownStatus = OfflineStatus::NotOffline;
    // The observations of that item and of the network.
    Lifetime m_offlineBinding;
};

} // namespace lumora
