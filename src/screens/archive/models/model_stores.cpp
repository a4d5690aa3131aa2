/*
 * Turns publications and favourites into lists of cover models, and publishes them through the
 * properties of a shared base. The archive store listens to a publication store, builds a new list
 * for each new publication and ties the first cover to the fetched main issue. The favourites
 * store listens to the favourite service and shows either covers or a message. Both replace the
 * whole list instead of editing it, so the grid can hold on to an older one. The base also answers
 * the offline popover, which the favourites store redirects to a setting of its own.
 */
#include "screens/archive/models/model_stores.h"

#include "core/foundation/localization.h"
#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/webservices/configuration/configuration.h"
#include "platform/reactive/operators.h"
#include "screens/archive/models/publication_store.h"
#include "ui/components/background_refresh_alert.h"

#include <algorithm>

namespace lumora {

namespace {

// Without a summary the cover is blank.
CoverModelPtr makeModel(const QELSummary* summary, const QString& publicationId, const QString& issueId)
{
    const auto model = std::make_shared<QELIssueGroupViewModel>();
    model->publicationId = publicationId;
    model->issueId = issueId;
    if (summary) {
        model->title = summary->title;
        model->coverImage = summary->cover;
        model->numberOfArticles = int(summary->numArticles);
    }
    return model;
}

bool isSamePicture(const ImageProtocolPtr& a, const ImageProtocolPtr& b)
{
    // Two missing pictures count as the same, but a missing one differs from any other. Separate
    // image objects with the same identifier are one picture.
    return a == b || (a && b && a->imageIdentifier() == b->imageIdentifier());
}

// Whether two lists give the same covers: a list whose summaries have come since is no repeat.
bool showTheSame(const FavoriteList& a, const FavoriteList& b)
{
    // Entries are compared by position, so a new order is a change. A favourite without a summary
    // differs from the same favourite with one, which lets the filled cover replace the blank one.
    return std::ranges::equal(a, b, [](const QELFavorite& x, const QELFavorite& y) {
        if (x.publicationId != y.publicationId || x.issueId != y.issueId || bool(x.summary) != bool(y.summary))
            return false;
        return !x.summary
            || (x.summary->title == y.summary->title && x.summary->numArticles == y.summary->numArticles
                && isSamePicture(x.summary->cover, y.summary->cover));
    });
}

} // namespace

// The base has no publication id and so offers nothing. A subclass must supply an id, as the
// archive does, or override this, as the favourites do.
bool QELIssueGroupViewModelStore::offlineOptionAvailable() const
{
    const QString publicationId = publicationIdForPopOver();
    return !publicationId.isEmpty() && QELPublicationOfflineConfiguration::isAutoDownloadAllowedForPubId(publicationId);
}

void QELIssueGroupViewModelStore::settingsViewChangedSetting(QELOfflinePopoverSettingsView&, int, bool value)
{
    // Only switching on can call for the alert; the setting itself is stored either way.
    if (value)
        BackgroundCellularAlertViewHelper::showBackgroundDownloadAlertViewIfNotAllowed();
    QELOfflineService::instance()->setAutoDownload(value, publicationIdForPopOver());
}

bool QELIssueGroupViewModelStore::settingsViewDefaultValueForSetting(QELOfflinePopoverSettingsView&, int) const
{
    return QELOfflineService::instance()->autoDownloadForPublicationId(publicationIdForPopOver());
}

QELIssueGroupViewIssueModelStore::QELIssueGroupViewIssueModelStore(const QString& publicationId)
    : m_store(make<QELIssueGroupViewStore>(publicationId))
{
}

void QELIssueGroupViewIssueModelStore::setup()
{
    QELIssueGroupViewModelStore::setup();

    // Once there are covers, they stay whatever happens to the subscription.
    m_store->isFetchingPublicationFromRemote.signal() | subscribe(lifetime(), [this](bool isFetching) {
        // A retry or recheck with covers on screen must not bring back the loading state, so only
        // the time before the first list counts.
        if (isFetching && !viewModelObjects.get())
            isLoading.set(true);
    });
    m_store->publicationError.signal() | subscribe(lifetime(), [this](const std::optional<Error>& error) {
        if (error && !viewModelObjects.get()) {
            // The error is set before loading ends, so whoever reacts to the end of loading
            // already finds the reason.
            loadError.set(error);
            isLoading.set(false);
        }
    });
    // A publication that arrives again as the same object builds no new list, which spares the
    // grid a needless reload.
    m_store->publication.signal() | skipNull() | distinctUntilChanged()
        | subscribe(lifetime(), [this](const PublicationPtr& publication) {
              isLoading.set(false);
              title.set(publication->title);
              generateViewModel(*publication);
          });
}

void QELIssueGroupViewIssueModelStore::startOrCheckForUpdatesNow() { m_store->startOrCheckForUpdatesNow(); }

QString QELIssueGroupViewIssueModelStore::publicationIdForPopOver() const { return m_store->publicationId(); }

void QELIssueGroupViewIssueModelStore::generateViewModel(const QELPublication& publication)
{
    CoverList covers;
    for (const IssueSummaryPtr& summary : publication.issues)
        covers.push_back(makeModel(summary.get(), m_store->publicationId(), summary->issueId));
    // A publication without issues still gets one blank cover with an empty issue id. This keeps
    // the list from ever being empty, and the call to front() below depends on it.
    if (covers.empty())
        covers.push_back(makeModel(nullptr, m_store->publicationId(), {}));
    // The first cover is wired up before the list is published, so the grid never meets it without
    // its refresh block.
    followMainIssue(covers.front());
    viewModelObjects.set(std::make_shared<const CoverList>(std::move(covers)));
}

void QELIssueGroupViewIssueModelStore::followMainIssue(const CoverModelPtr& first)
{
    // Ends the updates to the former first model. Without this, subscriptions would pile up with
    // each publication, and each would keep its old model alive through the captured pointer.
    m_mainIssueObservations.reset();
    first->mainIssueRefreshBlock = guarded(this, [this] { startOrCheckForUpdatesNow(); });

    // The store moves on to a new edition before this model is replaced, and keeps the last when none is listed.
    const auto isAboutFirst = [this, first] { return m_store->mainIssueId() == first->issueId; };
    // The store sets its main issue to null when an edition changes; that is skipped, so a model
    // keeps the issue it has. If the store has moved on to B while this model is still A, the ids
    // differ and B's content stays out of A.
    m_store->mainIssue.signal() | skipNull() | subscribe(m_mainIssueObservations, [=](const IssuePtr& issue) {
        if (isAboutFirst())
            first->mainIssueObject.set(issue);
    });
    // Empty values are let through here, unlike above, so that a new attempt also clears the error
    // shown on the cover.
    m_store->mainIssueError.signal() | subscribe(m_mainIssueObservations, [=](const std::optional<Error>& error) {
        if (isAboutFirst())
            first->mainIssueError.set(error);
    });
}

// The service's answers are moved to the main queue first, since the properties may change only
// there. Lists not yet known are dropped before the comparison.
void QELIssueGroupViewFavoritesModelStore::setup()
{
    QELIssueGroupViewModelStore::setup();

    // The same favourites come again when their summaries have been fetched, and that is no repeat.
    QELFavoriteService::instance().favoriteSummariesSortedByDate.signal() | deliverOn(mainQueue()) | skipNull()
        | distinctUntilChanged([](const std::optional<FavoriteList>& a, const std::optional<FavoriteList>& b) {
              // Both can be dereferenced because skipNull comes earlier in the chain; keep that
              // order.
              return showTheSame(*a, *b);
          })
        | subscribe(lifetime(), [this](const std::optional<FavoriteList>& favorites) { show(*favorites); });
}

void QELIssueGroupViewFavoritesModelStore::show(const FavoriteList& favorites)
{
    // The old covers are left in viewModelObjects, which must not become empty. What tells the
    // grid that there are no favourites is noElementsModel alone.
    if (favorites.empty())
        return setupNoElementsModel();
    CoverList covers;
    for (const QELFavorite& favorite : favorites)
        covers.push_back(makeModel(favorite.summary.get(), favorite.publicationId, favorite.issueId));
    // Cleared before the covers are set, so that whoever hears of the new list no longer finds the
    // message for an empty one.
    noElementsModel.set(std::nullopt);
    viewModelObjects.set(std::make_shared<const CoverList>(std::move(covers)));
}

void QELIssueGroupViewFavoritesModelStore::setupNoElementsModel()
{
    noElementsModel.set(QELIssueGroupViewModelStoreNoElementsModel{QELLocalizedString("No favorite content"),
        QELLocalizedString("Go to an issue you want to save for later. \nPress and hold and mark it as a favorite."),
        Image::named("gfx_nofavorited_issues.png")});
}

bool QELIssueGroupViewFavoritesModelStore::availableOffline()
{
    return QELFavoriteService::instance().favoritesAvailableOffline();
}

void QELIssueGroupViewFavoritesModelStore::setAvailableOffline(bool isOn)
{
    QELFavoriteService::instance().setFavoritesAvailableOffline(isOn);
}

void QELIssueGroupViewFavoritesModelStore::settingsViewChangedSetting(QELOfflinePopoverSettingsView&, int, bool value)
{
    setAvailableOffline(value);
}

bool QELIssueGroupViewFavoritesModelStore::settingsViewDefaultValueForSetting(QELOfflinePopoverSettingsView&, int) const
{
    return availableOffline();
}

} // namespace lumora
