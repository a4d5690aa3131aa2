// The base of every cover in the issue grid. It keeps the cover in step with its issue's offline download, and
// carries the context menu.
#pragma once

#include "platform/ui/scrolling/collection_view.h"
#include "screens/archive/context_menu.h"
#include "screens/archive/download_state.h"
#include "screens/archive/models/view_model.h"

namespace lumora {

class Label;
class QELFavoriteIndicatorView;
class QELImageView;
class QELProgressOverlayView;
class QELProgressView;

// What the grid and its cells are painted with.
inline constexpr Color kIssueGridColor = Color::gray(0.93f);

class QELIssueGroupViewSuperCell : public CollectionViewCell, public QELContextMenuDelegate {
public:
    using CollectionViewCell::CollectionViewCell;

    const std::shared_ptr<QELImageView>& coverImageView() const { return m_coverImageView; }
    const std::shared_ptr<Label>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<QELProgressView>& progressView() const { return m_progressView; }
    // These two are null in a cell that shows no download state.
    const std::shared_ptr<QELFavoriteIndicatorView>& favoriteIndicatorView() const { return m_favoriteIndicatorView; }
    const std::shared_ptr<QELProgressOverlayView>& progressOverlayView() const { return m_progressOverlayView; }

    const CoverModelPtr& model() const { return m_model; }
    QELIssueGroupViewDownloadState downloadState() const { return m_downloadState; }

    // Binds the cell to a cover, in place of the one before.
    virtual void setupUsingIssueModel(const CoverModelPtr&);
    // What is subscribed here ends when the cell is reused or bound anew.
    Lifetime& binding() { return m_binding; }

    // Both load at the size that the cover image view has now.
    void loadImage(const ImageProtocolPtr&, const QELContext&);
    void loadImageForIssueSummary(const QELIssueSummary&);

    // Does nothing unless the download has failed.
    void retryDownload();

    void prepareForReuse() override;

    QELContext context() const override { return m_context; }
    void setContextMenu(std::shared_ptr<QELContextMenu> menu) override { m_contextMenu = std::move(menu); }
    void contextMenuHasFavoritedItem(QELContextMenu&, bool isFavorite) override;
    void contextMenuHasRequestedRefresh(QELContextMenu&) override { retryDownload(); }

protected:
    // A subclass calls this from its setup(). It makes the cover at that frame, the bar under it and the info label,
    // in the content view. Placing the label is up to the subclass.
    void makeCoverViews(const Rect& coverFrame);
    // For a cell that is set up with a model, after makeCoverViews(): makes the overlay and the star, which the
    // subclass places, and lets a tap on the info label retry the download.
    void setupSuperCell();

private:
    void observeOfflineItem();
    void attachContextMenu();
    void setUpInitialState();
    void setDownloadState(QELIssueGroupViewDownloadState);
    void animateOverlayFrom(QELIssueGroupViewDownloadState previous);
    void uncover();
    void showDownloadState();
    void updateProgress();

    std::shared_ptr<QELImageView> m_coverImageView;
    std::shared_ptr<Label> m_infoLabel;
    std::shared_ptr<QELProgressView> m_progressView;
    std::shared_ptr<QELFavoriteIndicatorView> m_favoriteIndicatorView;
    std::shared_ptr<QELProgressOverlayView> m_progressOverlayView;

    CoverModelPtr m_model;
    QELContext m_context;
    std::shared_ptr<QELContextMenu> m_contextMenu;
    QELIssueGroupViewDownloadState m_downloadState = QELIssueGroupViewDownloadState::None;
    OfflineItemPtr m_currentOfflineStatus;
    Lifetime m_offlineObservations;
    Lifetime m_binding;
};

} // namespace lumora
