/*
 * Builds three ways of getting a publication from one set of hooks: a stored copy, a request and a
 * mapping from JSON. They differ in the copies they accept and in when they process. Processing
 * takes issues outside the automatic window, favourites excepted, out of offline reading and
 * queues the newest. What the one-shot operations fetch also reaches subscribers through
 * m_crossMethodUpdate, and a fetched publication has its unlisted issues purged from the temporary
 * store.
 */
#include "core/services/publication_service.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/refresh_interval.h"
#include "core/storage/issue_storage.h"
#include "core/storage/offline_storage.h"
#include "core/storage/publication_storage.h"
#include "core/storage/storage_factory.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

std::optional<QByteArray> storedPublication(const QString& publicationId)
{
    const auto stored = QELStorageFactory::instance()->publicationStorage()->loadPublication(publicationId);
    return stored ? std::optional(stored->data) : std::nullopt;
}

QStringList issueIdsOf(const QELPublication& publication)
{
    QStringList ids;
    for (const auto& issue : publication.issues)
        ids.append(issue->issueId);
    return ids;
}

bool isAutoDownloadOn(const QString& pubId)
{
    return QELOfflineService::instance()->autoDownloadForPublicationId(pubId)
        && QELPublicationOfflineConfiguration::isAutoDownloadAllowedForPubId(pubId);
}

// Counts on the newest issue being listed first, as addLatestIssueToOffline does. With a maximum
// of 3, issues 14 to 10 give 14, 13 and 12; without settings or a maximum the window is empty.
QStringList createAutoOfflineWindow(const QELPublication& publication)
{
    const auto settings = QELPublicationOfflineConfiguration::offlineConfigurationForPubId(publication.publicationId);
    return issueIdsOf(publication).mid(0, settings ? settings->maxAutoDownloaded.value_or(0) : 0);
}

// Goes through the publication's offline rows, however the issues got there. With 14, 13 and 12 in
// the window and rows for 13, 11 and 10, of which 10 is a favourite, only 11 is removed.
void removeExpiredIssues(const QString& pubId, const QStringList& autoOfflineWindow)
{
    for (const auto& item : QELStorageFactory::offlineStorage()->listAllOfflineItems(pubId)) {
        if (!autoOfflineWindow.contains(item->issueId)
            && !QELFavoriteService::instance().isFavorite(pubId, item->issueId))
            QELOfflineService::instance()->removeFromOfflineIssueId(item->issueId, pubId);
    }
}

// An issue that has an offline row in any state, a failed one included, is not added again.
void addLatestIssueToOffline(const QELPublication& publication)
{
    if (publication.issues.empty())
        return;
    // Only the newest issue is queued, so the window fills over time: with a maximum of 3, a
    // device that starts at issue 10 and sees each new one holds 10 to 12 two issues later, and 13
    // pushes out 10.
    const QString& issueId = publication.issues.front()->issueId;
    if (!QELStorageFactory::offlineStorage()->offlineItem(publication.publicationId, issueId))
        QELOfflineService::instance()->addToOfflineIssueId(issueId, publication.publicationId);
}

// A publication that lists no issues empties its part of the temporary store; the offline store is
// not touched here.
void purgeIssuesFromTempThatNoLongerExistsInPublication(const QELPublication& publication)
{
    const auto storage = QELStorageFactory::instance()->issueTempStorage();
    const QStringList listed = issueIdsOf(publication);
    for (const QString& issueId : storage->listIssues(publication.publicationId)) {
        if (!listed.contains(issueId))
            storage->deletePublicationId(publication.publicationId, issueId);
    }
}

} // namespace

Signal<PublicationPtr> QELPublicationService::subscribeToPublicationWithId(const QString& publicationId) const
{
    auto hooks = source(publicationId);
    // Not sent to m_crossMethodUpdate: that subject is merged into the returned signal, and the
    // subscriber would get the value twice.
    hooks.onMappedRemote = [](const PublicationPtr& publication) {
        processPublication(*publication);
        purgeIssuesFromTempThatNoLongerExistsInPublication(*publication);
    };
    const auto isThisOne
        = [=](const PublicationPtr& publication) { return publication->publicationId == publicationId; };
    return merge(dataObjectWithSubscriptionKey(
                     publicationId, refreshInterval(&QELConfiguration::publicationRefreshInterval), std::move(hooks)),
        m_crossMethodUpdate.signal() | filter(isThisOne));
}

Signal<PublicationPtr> QELPublicationService::localOrRemotePublicationWithId(const QString& publicationId) const
{
    auto hooks = source(publicationId);
    hooks.onMappedRemote = [this](const PublicationPtr& publication) {
        processPublication(*publication);
        m_crossMethodUpdate.next(publication);
        purgeIssuesFromTempThatNoLongerExistsInPublication(*publication);
    };
    const auto anyCopy = [](const PublicationPtr&) { return true; };
    return dataObjectWithKey("local_or_remote_" + publicationId, std::move(hooks), anyCopy, RemoteErrors::Report);
}

Signal<PublicationPtr> QELPublicationService::remotePublicationWithId(const QString& publicationId) const
{
    auto hooks = source(publicationId);
    hooks.localLookUp = nullptr;
    // Processing follows completion, not the value, so that it also follows "not modified".
    hooks.remoteSignal = [fetch = hooks.remoteSignal, publicationId] {
        // The stored copy is processed, as completion carries no value; the provider must
        // therefore have stored its answer before it completes. fetch was copied before the
        // assignment, so the new signal does not call itself.
        return fetch() | doCompleted([publicationId] { processPublicationWithId(publicationId); });
    };
    hooks.onMappedRemote = [this](const PublicationPtr& publication) {
        // Nothing is processed here, since completion does it already.
        m_crossMethodUpdate.next(publication);
        purgeIssuesFromTempThatNoLongerExistsInPublication(*publication);
    };
    return dataObjectWithKey("remote_" + publicationId, std::move(hooks), nullptr, RemoteErrors::Report);
}

void QELPublicationService::processPublicationWithId(const QString& publicationId)
{
    if (const auto publication = dataObjectFromJsonData<QELPublication>(storedPublication(publicationId).value_or("")))
        processPublication(**publication);
}

void QELPublicationService::processPublication(const QELPublication& publication)
{
    const QString& pubId = publication.publicationId;
    LOG_VERBOSE("Process publication: %@", pubId);
    // Without a configuration the window would look empty, and issues that belong in it would be removed.
    if (!QELConfigurationManager::configuration())
        return;

    // Read once, so that a switch flipped in between cannot make the removal and the addition
    // disagree.
    const bool downloadsByItself = isAutoDownloadOn(pubId);
    // With automatic download off the window is empty and only favourites stay offline.
    removeExpiredIssues(pubId, downloadsByItself ? createAutoOfflineWindow(publication) : QStringList());
    if (downloadsByItself) {
        LOG_VERBOSE("Add latest issue to offline!");
        addLatestIssueToOffline(publication);
    }
}

QELDataSource<PublicationPtr> QELPublicationService::source(const QString& publicationId) const
{
    QELDataSource<PublicationPtr> source;
    source.localLookUp = [=] { return storedPublication(publicationId); };
    source.map = dataObjectFromJsonData<QELPublication>;
    // The storage is looked up for each request, so a long subscription follows a reset of the
    // factory.
    source.remoteSignal = [=, this] {
        return m_publicationProvider.publicationWithId(
            publicationId, QELStorageFactory::instance()->publicationStorage());
    };
    return source;
}

} // namespace lumora
