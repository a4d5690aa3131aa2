/*
 * Keeps the favourite issues in storage and publishes them joined with what is known of each
 * issue. Adding and removing write to storage first, and only on success post a notification,
 * queue a rebuild of the list and, if the setting is on, tell the offline service. The rebuild
 * works in two rounds on m_listQueue. It publishes the summaries found in the publications, then
 * fetches issues for favourites still without one and publishes again if any arrived.
 */
#include "core/services/favorites/favorite_service.h"

#include "core/services/issue_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/publication_service.h"
#include "platform/base/log.h"
#include "platform/base/user_defaults.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr const char* kAvailableOfflineKey = "QELFavoritesAvailableOffline";

// Both ids must match. Favourites without a match keep the summary they had, so the second round
// can add to the first.
void attachSummary(FavoriteList& favorites, const QString& publicationId, const IssueSummaryPtr& summary)
{
    for (QELFavorite& favorite : favorites) {
        if (favorite.publicationId == publicationId && favorite.issueId == summary->issueId)
            favorite.summary = summary;
    }
}

// Those that could be had.
Signal<std::vector<PublicationPtr>> publicationsOf(const FavoriteList& favorites)
{
    std::set<QString> ids;
    std::vector<Signal<PublicationPtr>> fetches;
    for (const QELFavorite& favorite : favorites) {
        // The insertion succeeds only for a new id, so three favourites of one publication cause
        // one fetch.
        if (ids.insert(favorite.publicationId).second) {
            // Errors are dropped in each fetch before the merge, so that one failure does not end
            // the others.
            fetches.push_back(QELPublicationService::instance().localOrRemotePublicationWithId(favorite.publicationId)
                | ignoreErrors());
        }
    }
    return merge(fetches) | collect();
}

} // namespace

QELFavoriteService& QELFavoriteService::instance()
{
    // Never deleted, so queued work that holds the pointer does not outlive the service.
    static auto* const service = new QELFavoriteService;
    return *service;
}

QELFavoriteService::QELFavoriteService() { reload(); }

void QELFavoriteService::addFavorite(const QString& publicationId, const QString& issueId)
{
    // Stored without a title; publish() fills it in once a summary is there.
    if (const auto added = m_storage.addFavorite(publicationId, issueId, ""); !added) {
        LOG_ERROR("Could not add favorite to storage. Error: %@", added.error());
        return;
    }
    kFavoriteAddedNotification.post();
    reload();
    // The offline service takes the issue id first, the other way round from this class. Both are
    // strings, so the compiler would not notice a swap.
    if (favoritesAvailableOffline())
        QELOfflineService::instance()->addToOfflineIssueId(issueId, publicationId);
}

void QELFavoriteService::removeFavorite(const QString& publicationId, const QString& issueId)
{
    if (const auto removed = m_storage.removeFavorite(publicationId, issueId); !removed) {
        LOG_ERROR("Could not delete favorite. Error: %@", removed.error());
        return;
    }
    kFavoriteRemovedNotification.post();
    reload();
    if (favoritesAvailableOffline())
        QELOfflineService::instance()->removeFromOfflineIssueId(issueId, publicationId);
}

bool QELFavoriteService::isFavorite(const QString& publicationId, const QString& issueId)
{
    return m_storage.isFavorite(publicationId, issueId);
}

bool QELFavoriteService::favoritesAvailableOffline()
{
    // The first query stores the default, on, and thereby also hands the stored favourites to the
    // offline service.
    if (!UserDefaults::standard().contains(kAvailableOfflineKey))
        setFavoritesAvailableOffline(true);
    return UserDefaults::standard().value(kAvailableOfflineKey).toBool();
}

void QELFavoriteService::setFavoritesAvailableOffline(bool isOn)
{
    UserDefaults::standard().set(kAvailableOfflineKey, isOn);
    UserDefaults::standard().synchronize();
    for (const QELFavorite& favorite : m_storage.listFavoritesOrderedByDate()) {
        if (isOn)
            QELOfflineService::instance()->addToOfflineIssueId(favorite.issueId, favorite.publicationId);
        else
            QELOfflineService::instance()->removeFromOfflineIssueId(favorite.issueId, favorite.publicationId);
    }
}

void QELFavoriteService::reload()
{
    m_listQueue.async([this] { updateFavoriteList(); });
}

void QELFavoriteService::updateFavoriteList()
{
    // Lets go of the previous refresh, so that its late result does not replace the list being
    // built now.
    m_update.reset();
    const FavoriteList stored = m_storage.listFavoritesOrderedByDate();
    publicationsOf(stored) | deliverOn(m_listQueue)
        | subscribe(m_update, [this, stored](const std::vector<PublicationPtr>& publications) {
              FavoriteList favorites = stored;
              for (const PublicationPtr& publication : publications) {
                  for (const IssueSummaryPtr& summary : publication->issues)
                      attachSummary(favorites, publication->publicationId, summary);
              }
              publish(favorites);
              fetchMissingSummaries(favorites);
          });
}

// An issue that its publication no longer lists can still be on the device, or on the server.
void QELFavoriteService::fetchMissingSummaries(const FavoriteList& listed)
{
    std::vector<Signal<IssuePtr>> fetches;
    for (const QELFavorite& favorite : listed) {
        if (!favorite.summary) {
            fetches.push_back(QELIssueService::instance().localOrRemoteIssueId(favorite.issueId, favorite.publicationId)
                | ignoreErrors());
        }
    }
    // Subscribes through the same m_update as the first round, so a new refresh replaces this one
    // as well.
    merge(fetches) | collect() | deliverOn(m_listQueue)
        | subscribe(m_update, [this, listed](const std::vector<IssuePtr>& issues) {
              FavoriteList favorites = listed;
              for (const IssuePtr& issue : issues)
                  attachSummary(favorites, issue->publicationId, issue);
              // With nothing fetched, the list published in the first round still holds.
              if (!issues.empty())
                  publish(favorites);
          });
}

void QELFavoriteService::publish(FavoriteList favorites)
{
    for (QELFavorite& favorite : favorites) {
        // Saving the title lets a favourite keep its name when no summary can be had later. Equal
        // titles cause no write.
        if (favorite.summary && favorite.summary->title != favorite.title) {
            favorite.title = favorite.summary->title;
            m_storage.updateTitle(favorite.publicationId, favorite.issueId, favorite.title);
        }
    }
    favoriteSummariesSortedByDate.set(std::move(favorites));
}

} // namespace lumora
