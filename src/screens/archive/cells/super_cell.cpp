/*
 * Gives the archive's cells their shared parts: the cover picture, the progress bar and overlay,
 * the star, the info line and the download state behind them. A subclass calls makeCoverViews()
 * and then setupSuperCell() from its setup(). Each model is first shown without animation, and
 * from then on signals of its offline item drive the changes, delivered on the main queue because
 * they touch views. prepareForReuse() cuts those signals off before it drops the model and the
 * item that their handlers read.
 */
#include "screens/archive/cells/super_cell.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/labels/styled_labels.h"
#include "ui/components/remote_image_view.h"

namespace lumora {

namespace {

using DownloadState = QELIssueGroupViewDownloadState;

constexpr float kProgressBarHeight = 4;
// A download that has begun shows a sliver of bar.
constexpr float kLeastProgress = 0.01f;
constexpr Size kStarSize{32, 32};
constexpr float kStarMargin = 5;

// The states in which the overlay covers the picture.
bool isDimmed(DownloadState state) { return state == DownloadState::Waiting || state == DownloadState::Downloading; }

} // namespace

void QELIssueGroupViewSuperCell::makeCoverViews(const Rect& coverFrame)
{
    m_coverImageView = contentView()->add<QELImageView>(coverFrame);
    m_coverImageView->setClipsToBounds(true);

    // The bar lies right under the picture: a cover of {0, 0, 625, 470} puts it at {0, 470, 625,
    // 4}.
    m_progressView = contentView()->add<QELProgressView>(
        Rect{coverFrame.x, coverFrame.maxY(), coverFrame.width, kProgressBarHeight});
    m_progressView->setBackgroundColor(Color::clear());

    // Made without a frame; the subclass places it.
    m_infoLabel = contentView()->add<QELLabelPrimaryNormal>();
    m_infoLabel->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(12.5f));
    m_infoLabel->setTextColor(Color::gray(0.42f));
}

// Needs the cover and the info label, so makeCoverViews() has to come first. The overlay is a
// subview of the cover and is clipped with it.
void QELIssueGroupViewSuperCell::setupSuperCell()
{
    m_progressOverlayView = m_coverImageView->add<QELProgressOverlayView>(m_coverImageView->bounds());
    m_progressOverlayView->setAutoresizing(Flexible::Size);
    m_progressOverlayView->setHidden(true);

    m_favoriteIndicatorView = contentView()->add<QELFavoriteIndicatorView>(Rect::ofSize(kStarSize));
    m_favoriteIndicatorView->setUserInteractionEnabled(false);
    // The margin comes off each side, which leaves 32 - 2 * 5 = 22 for the picture of the star.
    m_favoriteIndicatorView->starImageView()->setFrame(Rect::ofSize(kStarSize).insetBy(kStarMargin, kStarMargin));

    // The recognizer stays on the label in every state; retryDownload() itself ignores taps unless
    // the download has failed.
    const auto retry = make<TapGestureRecognizer>();
    retry->addAction(lifetime(), [this] { retryDownload(); });
    m_infoLabel->addGestureRecognizer(retry);
    m_infoLabel->setUserInteractionEnabled(true);
}

// The order matters: the model, the context and the offline item are read by the steps after them.
// The state is stored directly, not through setDownloadState(), so a cell that scrolls into view
// does not play a change that never happened on screen.
void QELIssueGroupViewSuperCell::setupUsingIssueModel(const CoverModelPtr& model)
{
    m_binding.reset();
    m_model = model;
    loadImage(model->coverImage, {model->publicationId, model->issueId});
    m_context = {model->publicationId, model->issueId};

    m_currentOfflineStatus = QELStatusService::offlineItemForIssueId(model->issueId, model->publicationId);
    m_downloadState = mapToDownloadState(m_currentOfflineStatus->status.get());
    setUpInitialState();
    observeOfflineItem();
    attachContextMenu();
}

void QELIssueGroupViewSuperCell::loadImage(const ImageProtocolPtr& image, const QELContext& context)
{
    // Each update of a publication describes the same pictures anew. One that is shown already need not blink.
    const ImageProtocolPtr shown = m_coverImageView->sourceImage();
    // The identifiers must match and the picture must have arrived. If it is still on its way, the
    // new source is used.
    const bool isShown = image && shown && m_coverImageView->downloadedImage.get()
        && image->imageIdentifier() == shown->imageIdentifier();
    // The size is asked for in pixels: a cover of 625 by 470 at a screen scale of 2 asks for 1250
    // by 940.
    m_coverImageView->setImageSource(isShown ? shown : image, context, ContentMode::ScaleAspectFill,
        m_coverImageView->bounds().size() * Device::screenScale());
}

// Changes the picture alone; the model, the context and the download state stay as they are.
void QELIssueGroupViewSuperCell::loadImageForIssueSummary(const QELIssueSummary& summary)
{
    loadImage(summary.cover, {summary.publicationId, summary.issueId});
}

void QELIssueGroupViewSuperCell::observeOfflineItem()
{
    // Dropping the former subscriptions first lets this run again for the same cell, as after a
    // retry, without handling a change twice.
    m_offlineObservations.reset();
    const auto follow = [this](OfflineStatus status) { setDownloadState(mapToDownloadState(status)); };
    // This signal brings no offline status, so the item's current one is mapped again.
    QELURLSessionManager::instance().isStoppedDueToNetworkConditions.signal() | deliverOn(mainQueue())
        | subscribe(m_offlineObservations, [this, follow] { follow(m_currentOfflineStatus->status.get()); });
    m_currentOfflineStatus->status.signal() | deliverOn(mainQueue()) | subscribe(m_offlineObservations, follow);
    m_currentOfflineStatus->progressObject->fractionCompleted().signal() | deliverOn(mainQueue())
        | subscribe(m_offlineObservations, [this] { updateProgress(); });
}

void QELIssueGroupViewSuperCell::attachContextMenu()
{
    QELContextMenu::addContextMenuToView(*this, weak(this));
    m_favoriteIndicatorView->setStarVisible(
        QELFavoriteService::instance().isFavorite(m_context.publicationId, m_context.issueId), false);
}

void QELIssueGroupViewSuperCell::setUpInitialState()
{
    // Sets the overlay for the state as it stands, with no regard to an earlier one.
    m_progressOverlayView->setHidden(!isDimmed(m_downloadState));
    if (isDimmed(m_downloadState))
        m_progressOverlayView->unanimatedCircleOpenWithCompletionBlock();
    showDownloadState();
}

void QELIssueGroupViewSuperCell::setDownloadState(DownloadState state)
{
    // Different statuses can map to one state, and a repeat must not restart an animation.
    if (state == m_downloadState)
        return;
    // The exchange stores the new state before the call, because animateOverlayFrom() reads it
    // from the member and gets the old one as its argument.
    animateOverlayFrom(std::exchange(m_downloadState, state));
    showDownloadState();
}

void QELIssueGroupViewSuperCell::animateOverlayFrom(DownloadState previous)
{
    switch (m_downloadState) {
    case DownloadState::Waiting:
        // A download that falls back from Downloading to Waiting is covered already and needs no
        // animation.
        if (previous == DownloadState::None || previous == DownloadState::Paused) {
            m_progressOverlayView->setHidden(false);
            m_progressOverlayView->animatedCircleCloseWithCompletionBlock();
        }
        return;
    case DownloadState::Downloading:
        m_progressOverlayView->setHidden(false);
        // On resuming from a pause the change is animated; from other states the overlay is set at
        // once.
        if (previous == DownloadState::Paused)
            return m_progressOverlayView->animatedCircleCloseWithCompletionBlock();
        return m_progressOverlayView->unanimatedCircleOpenWithCompletionBlock();
    case DownloadState::None:
        // Without a dimmed state before it there is no cover to take away.
        if (isDimmed(previous))
            uncover();
        return;
    case DownloadState::Paused:
    case DownloadState::Failed:
    case DownloadState::AvailableOffline:
        return uncover();
    }
}

void QELIssueGroupViewSuperCell::uncover()
{
    // The block goes by the state at the end of the animation, not at its start. If Downloading
    // turns to Paused and back before the end, the cover closes again. If it is still Paused, the
    // overlay stays unhidden, and in the remaining states it is hidden.
    m_progressOverlayView->animatedCircleOpenWithCompletionBlock(guarded(this, [this] {
        // The overlay ignores a request to close while it opens, so a download that resumed meanwhile asks again.
        if (isDimmed(m_downloadState))
            m_progressOverlayView->animatedCircleCloseWithCompletionBlock();
        else if (m_downloadState != DownloadState::Paused)
            m_progressOverlayView->setHidden(true);
    }));
}

// Reads the model for the number of articles, so it must not run on a cell emptied for reuse.
void QELIssueGroupViewSuperCell::showDownloadState()
{
    using Star = QELFavoriteIndicatorView::State;
    m_favoriteIndicatorView->setState(m_downloadState == DownloadState::Failed ? Star::Failed : Star::Normal);
    m_progressView->setProgressColor(progressColorForDownloadState(m_downloadState));
    m_infoLabel->setText(infoTextForDownloadState(m_model->numberOfArticles, m_downloadState));
    updateProgress();
}

void QELIssueGroupViewSuperCell::updateProgress()
{
    auto fraction = float(m_currentOfflineStatus->progressObject->fractionCompleted().get());
    // At a fraction of 0, Downloading and Paused show 0.01 while Waiting shows 0; a fraction of
    // 0.4 is shown as it is.
    if (m_downloadState == DownloadState::Downloading || m_downloadState == DownloadState::Paused)
        fraction = std::max(fraction, kLeastProgress);
    m_progressOverlayView->setProgress(fraction);
    m_progressView->setProgress(fraction);
}

void QELIssueGroupViewSuperCell::retryDownload()
{
    if (m_downloadState != DownloadState::Failed)
        return;
    QELOfflineService::instance()->forceRetryDownloadIssueId(m_context.issueId, m_context.publicationId);
    // The item is looked up again after the retry, and the observations move to the one found. The
    // download state is not set here but left to them.
    m_currentOfflineStatus = QELStatusService::offlineItemForIssueId(m_context.issueId, m_context.publicationId);
    observeOfflineItem();
    attachContextMenu();
}

void QELIssueGroupViewSuperCell::contextMenuHasFavoritedItem(QELContextMenu&, bool isFavorite)
{
    m_favoriteIndicatorView->setStarVisible(isFavorite, true);
}

void QELIssueGroupViewSuperCell::prepareForReuse()
{
    // Goes before the model and the status are cleared, as the observers go through both pointers.
    m_offlineObservations.reset();
    m_binding.reset();
    // The overlay is null in a cell whose setupSuperCell() has not run.
    if (m_progressOverlayView) {
        m_progressOverlayView->resetState();
        m_progressOverlayView->setHidden(true);
    }
    m_model = nullptr;
    // In this state a tap on the info line of an emptied cell retries nothing.
    m_downloadState = DownloadState::None;
    m_currentOfflineStatus = nullptr;
    CollectionViewCell::prepareForReuse();
}

} // namespace lumora
