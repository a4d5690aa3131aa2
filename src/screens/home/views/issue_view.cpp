/*
 * Shows the cover of the first issue in a publication's list and keeps the download display in
 * step with that issue's offline item. setup() builds the views and then subscribes to the
 * publication model; a publication that arrives goes to setPublication(), which loads the cover
 * and renews the download observations. Those deliver on the main queue, and m_shownStatus
 * together with the network's stop flag decides how the overlay and the bar look. Taps, the menu
 * and the star look the issue up again, so they follow the current publication.
 */
#include "screens/home/views/issue_view.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/webservices/url_session_manager.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "screens/archive/download_state.h"
#include "screens/contents/toc_helper.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/remote_image_view.h"
#include "ui/navigation/controller_transition_helper.h"

namespace lumora {

namespace {

constexpr float kBarHeight = 4;
constexpr float kStarSize = 40;

// Returned by reference, so that bindOfflineState() can observe the same property that
// isDownloadRunning() and updateBarColor() read on the spot.
const Property<bool>& downloadsAreStopped() { return QELURLSessionManager::instance().isStoppedDueToNetworkConditions; }

} // namespace

void QELHomeScreenViewIssue::setup()
{
    QELHomeScreenView::setup();
    titleButton()->setTitle(parameter("headerText"));
    titleButton()->onTap(lifetime(), [this] { titlePressed(); });

    m_coverImageView = add<QELImageView>();
    m_transitionHelper = make<QELControllerTransitionHelper>();
    m_transitionHelper->manageView(*m_coverImageView);
    // The helper gets a function instead of finished push info, because no publication has been
    // fetched yet; the issue is looked up when the function is called.
    m_transitionHelper->pushInfo = guarded(this, [this](View&) { return pushInfoForCover(); });
    // The empty cover is solid, and would hide the spinner.
    bringSubviewToFront(activityIndicator().get());

    // The progress views must exist before the fetch, since a publication leads through
    // bindOfflineState() to all three of them.
    setupProgressViews();
    fetchPublication();
}

void QELHomeScreenViewIssue::setupProgressViews()
{
    // The overlay and the star lie inside the cover and use its coordinates, while the bar is a
    // sibling of the cover. The bar has no width until updateSizeAndPositionOfImage() runs.
    m_progressOverlayView = m_coverImageView->add<QELProgressOverlayView>(m_coverImageView->bounds());
    m_progressView = add<QELProgressView>(Rect{0, 0, 0, kBarHeight});
    m_favoriteIndicatorView = m_coverImageView->add<QELFavoriteIndicatorView>(Rect{0, 0, kStarSize, kStarSize});
}

void QELHomeScreenViewIssue::fetchPublication()
{
    m_model = make<QELAutoUpdatedPublicationModel>(parameter("pubId"));
    const auto publications = m_model->publication.signal() | skipNull();
    // The menu waits for the first publication and is added once. Without take(1), each update of
    // the model would add it again.
    publications | take(1) | subscribe(lifetime(), [this] { addLongPressForContextMenu(); });
    publications | subscribe(lifetime(), [this](const PublicationPtr& publication) {
        setPublication(publication);
        activityIndicator()->stopAnimating();
    });
}

void QELHomeScreenViewIssue::setPublication(PublicationPtr publication)
{
    // Stored first, because loadCover() and bindOfflineState() both find their issue through
    // m_publication.
    m_publication = std::move(publication);
    loadCover();
    bindOfflineState();
}

IssueSummaryPtr QELHomeScreenViewIssue::newestIssue() const
{
    // Relies on the list being ordered newest first; nothing here sorts it. The result is null
    // before a publication has arrived and when its list is empty.
    return m_publication && !m_publication->issues.empty() ? m_publication->issues.front() : nullptr;
}

QString QELHomeScreenViewIssue::newestIssueId() const
{
    const IssueSummaryPtr issue = newestIssue();
    // An empty id means that there is no issue, which pushInfoForCover() and bindOfflineState()
    // test for.
    return issue ? issue->issueId : QString();
}

QELContext QELHomeScreenViewIssue::context() const
{
    return {m_publication ? m_publication->publicationId : QString(), newestIssueId()};
}

// The cover

void QELHomeScreenViewIssue::loadCover()
{
    const IssueSummaryPtr issue = newestIssue();
    // The size is asked for in pixels: a tablet's cover of 450 by 337.5 points at a screen scale
    // of 2 makes 900 by 675.
    m_coverImageView->setImageSource(issue ? issue->cover : nullptr, context(), ContentMode::ScaleAspectFill,
        frameForImageView().size() * Device::screenScale());
}

Rect QELHomeScreenViewIssue::frameForImageView() const
{
    // A phone view 375 wide gets a cover 345 wide and 258.75 high, with 15 on either side. The
    // lower bound keeps the width from going negative in a view narrower than 30.
    const float width = isTablet() ? 450 : std::max(0.f, frameWidth(this) - 30);
    return {(frameWidth(this) - width) / 2, isTablet() ? 58.f : 45.f, width, width / 4 * 3};
}

void QELHomeScreenViewIssue::setFrame(const Rect& frame)
{
    QELHomeScreenView::setFrame(frame);
    updateSizeAndPositionOfImage();
}

void QELHomeScreenViewIssue::updateSizeAndPositionOfImage()
{
    const Rect cover = frameForImageView();
    // The cover comes first, because the overlay below copies its bounds. The bar is placed in
    // this view's coordinates, directly under the cover, but the star in the cover's: at x = 410
    // on a cover 450 wide.
    m_coverImageView->setFrame(cover);
    addPaperShadow(*m_coverImageView);
    m_progressView->setFrame({cover.x, cover.maxY(), cover.width, kBarHeight});
    m_progressOverlayView->setFrame(m_coverImageView->bounds());
    m_favoriteIndicatorView->setFrame({cover.width - kStarSize, 0, kStarSize, kStarSize});
}

// Taps

std::optional<QELControllerPushInfo> QELHomeScreenViewIssue::pushInfoForCover() const
{
    if (parameter("pubId").isEmpty() || newestIssueId().isEmpty())
        return std::nullopt;
    const IssueTOCPtr contents = QELTOCHelper::issueTOCControllerForPublicationId(parameter("pubId"), newestIssueId());
    return QELControllerPushInfo{.controller = contents, .readySignal = contents->loadProgressSignal()};
}

void QELHomeScreenViewIssue::titlePressed()
{
    if (onTitlePress && newestIssue())
        onTitlePress({{parameter("pubId"), newestIssueId()}});
}

void QELHomeScreenViewIssue::tappedCard()
{
    if (onSelectIndex && newestIssue())
        onSelectIndex({{parameter("pubId"), newestIssueId()}});
}

void QELHomeScreenViewIssue::addGestureRecognizers()
{
    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this] { tappedCard(); });
    m_coverImageView->addGestureRecognizer(tap);
}

// The menu and the star

void QELHomeScreenViewIssue::addLongPressForContextMenu() { QELContextMenu::addContextMenuToView(*this, weak(this)); }

void QELHomeScreenViewIssue::contextMenuHasFavoritedItem(QELContextMenu&, bool isFavorite)
{
    // The menu hands over the new value, so the favourite service need not be asked as in
    // updateStar().
    m_favoriteIndicatorView->setStarVisible(isFavorite, true);
}

void QELHomeScreenViewIssue::contextMenuHasRequestedRefresh(QELContextMenu&)
{
    if (m_offlineItem)
        QELOfflineService::instance()->forceRetryDownloadIssueId(newestIssueId(), parameter("pubId"));
}

void QELHomeScreenViewIssue::gainedMainFocus()
{
    QELHomeScreenView::gainedMainFocus();
    // Nothing here observes the favourite service, so the star is read afresh on gaining focus to
    // pick up a change made elsewhere.
    updateStar();
}

void QELHomeScreenViewIssue::updateStar()
{
    // Without an offline item the service is not asked, and the star is hidden.
    const bool isFavorite
        = m_offlineItem && QELFavoriteService::instance().isFavorite(parameter("pubId"), newestIssueId());
    m_favoriteIndicatorView->setStarVisible(isFavorite, false);
}

// The download

void QELHomeScreenViewIssue::bindOfflineState()
{
    // Dropped before the item changes, or the previous issue's progress and status would go on
    // driving these views.
    m_offlineBinding.reset();
    const QString issueId = newestIssueId();
    // Set before the subscriptions below, since progress() and networkConditionsChanged() both
    // read it.
    m_offlineItem = issueId.isEmpty() ? nullptr : QELStatusService::offlineItemForIssueId(issueId, parameter("pubId"));
    updateStar();
    if (!m_offlineItem) {
        // With nothing to observe, the views are put back by hand; otherwise they would keep the
        // last issue's state.
        updateProgressTo(0);
        return updateCellAccordingToStatus(OfflineStatus::NotOffline);
    }

    progress()->fractionCompleted().signal() | deliverOn(mainQueue())
        | subscribe(m_offlineBinding, [this](double fraction) { updateProgressTo(float(fraction)); });
    m_offlineItem->status.signal() | deliverOn(mainQueue())
        | subscribe(m_offlineBinding, [this](OfflineStatus status) { updateCellAccordingToStatus(status); });
    downloadsAreStopped().signal() | deliverOn(mainQueue())
        | subscribe(m_offlineBinding, [this](bool isStopped) { networkConditionsChanged(isStopped); });
}

void QELHomeScreenViewIssue::updateProgressTo(float fraction)
{
    m_progressOverlayView->setProgress(fraction);
    m_progressView->setProgress(fraction);
}

void QELHomeScreenViewIssue::updateCellAccordingToStatus(OfflineStatus status)
{
    // Stored before anything else, because isDownloadRunning() and updateBarColor() read it rather
    // than the argument.
    m_shownStatus = status;
    // The overlay ignores a request to close while it opens, so a download that began meanwhile is shown afterwards.
    const Task hideOverlay = guarded(this, [this] {
        if (isDownloadRunning())
            showOverlay();
        else
            m_progressOverlayView->setHidden(true);
    });

    using enum OfflineStatus;
    // The order of the cases matters. Downloading with the network running shows the overlay here;
    // with downloads stopped it falls to the next case, which hides it. An issue that is not
    // offline skips the animation if its overlay is already hidden.
    if (isDownloadRunning())
        showOverlay();
    else if (status == Queued || status == Downloading)
        m_progressOverlayView->setHidden(true);
    else if (status == NotOffline && m_progressOverlayView->isHidden())
        m_progressOverlayView->unanimatedCircleOpenWithCompletionBlock(hideOverlay);
    else if (status == Downloaded || status == Failed || status == NotOffline)
        m_progressOverlayView->animatedCircleOpenWithCompletionBlock(hideOverlay);

    using Star = QELFavoriteIndicatorView::State;
    m_favoriteIndicatorView->setState(status == Failed ? Star::Failed : Star::Normal);
    updateBarColor();
}

void QELHomeScreenViewIssue::networkConditionsChanged(bool isStopped)
{
    updateBarColor();
    if (isStopped) {
        // If downloads resume while the circle is still opening, the request to close it is
        // ignored, so the completion asks again.
        m_progressOverlayView->animatedCircleOpenWithCompletionBlock(guarded(this, [this] {
            if (isDownloadRunning())
                showOverlay();
        }));
    } else if (m_offlineItem->isInProgress()) {
        showOverlay();
    }
}

bool QELHomeScreenViewIssue::isDownloadRunning() const
{
    // The flag is read at the time of the call, so a completion that runs late judges by the
    // present network and the last status shown.
    return (m_shownStatus == OfflineStatus::Queued || m_shownStatus == OfflineStatus::Downloading)
        && !downloadsAreStopped().get();
}

void QELHomeScreenViewIssue::showOverlay()
{
    m_progressOverlayView->setHidden(false);
    m_progressOverlayView->animatedCircleCloseWithCompletionBlock();
}

void QELHomeScreenViewIssue::updateBarColor()
{
    using State = QELIssueGroupViewDownloadState;
    // Failure outranks the network: a failed issue keeps the failure colour even while downloads
    // are stopped.
    const State unlessFailed = downloadsAreStopped().get() ? State::Paused : State::Downloading;
    m_progressView->setProgressColor(
        progressColorForDownloadState(m_shownStatus == OfflineStatus::Failed ? State::Failed : unlessFailed));
}

} // namespace lumora
