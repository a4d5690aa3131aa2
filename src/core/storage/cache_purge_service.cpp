/*
 * Frees space in the temporary issue store in passes that the caller numbers, where a higher
 * number reaches less far into the past. A pass gives each publication a date limit from its own
 * threshold, then either drops whole issues or thins them article by article, as the publication's
 * strategy says. CachedIssue does the deleting for one issue folder and removes the matching asset
 * routes from the offline database, unless the offline store holds the issue too. Nothing is
 * remembered between calls, so the caller raises the number and asks hasReachedThePresent() when
 * to stop.
 */
#include "core/storage/cache_purge_service.h"

#include "core/foundation/collections.h"
#include "core/foundation/offline_helper.h"
#include "core/model/article.h"
#include "core/model/issue.h"
#include "core/model/publication.h"
#include "core/storage/file_operations.h"
#include "core/storage/storage_factory.h"
#include "platform/base/clock.h"

#include <charconv>

namespace lumora {

namespace {

// One week, 10,080 minutes. It applies when the publication or its strategy is missing, and when
// the threshold is no positive number.
constexpr double kDefaultThresholdMinutes = 7 * 24 * 60;
// A century. A server's wilder number would overflow the date, and take hundreds of passes to halve away.
constexpr double kLongestThresholdMinutes = 100 * 365 * 24 * 60;

// A failed load and JSON that does not parse both come out as null, so callers have one case to
// handle.
template<class T>
std::shared_ptr<const T> parsedOrNull(const Result<QELStorageObject>& stored)
{
    return stored ? dataObjectFromJsonData<T>(stored->data).value_or(nullptr) : nullptr;
}

PublicationPtr storedPublication(const QString& pubId)
{
    return parsedOrNull<QELPublication>(QELStorageFactory::instance()->publicationStorage()->loadPublication(pubId));
}

// The number that the text begins with, or 0.
double leadingNumber(const QString& text)
{
    // std::from_chars accepts neither leading blanks nor a plus sign, so both go first: " +90 min"
    // gives 90. It does accept "inf" and "nan", which the last line turns into 0, and a number too
    // large for a double leaves the initial 0 in place.
    QByteArray digits = text.trimmed().toLatin1();
    if (digits.startsWith('+'))
        digits.remove(0, 1);
    double number = 0;
    std::from_chars(digits.constBegin(), digits.constEnd(), number);
    return std::isfinite(number) ? number : 0;
}

// Each iteration halves the reach. The default week is 604,800 seconds in pass 0 and 302,400 in
// pass 1, and falls below one second in pass 20; the longest threshold needs 32.
double reachInSeconds(const QELPublication* publication, int iteration)
{
    const auto strategy = publication ? publication->cachePurgeStrategy : nullptr;
    const double wanted = strategy ? leadingNumber(strategy->startThresholdMinutes) : 0;
    // A zero taken literally would put the limit at the present in the very first pass, so it
    // counts as no threshold, as a negative number does.
    const double minutes = wanted > 0 ? std::min(wanted, kLongestThresholdMinutes) : kDefaultThresholdMinutes;
    return 60 * minutes / std::pow(2.0, iteration);
}

// The pictures that the tables of contents show, which stay for as long as the issue does.
QSet<QString> imageFoldersToKeep(const QELIssue& issue)
{
    QSet<QString> identifiers;
    const auto keep = [&](const ImageProtocolPtr& image) {
        if (image)
            identifiers += image->imageIdentifier();
    };
    keep(issue.cover);
    for (const SectionPtr& section : issue.sections())
        keep(issue.coverImageForSection(*section));
    for (const ArticleSummaryPtr& article : issue.articles()) {
        // An article without the format for this device adds no pictures, so folders used only by
        // its other formats may go.
        if (const CafSummaryPtr format = article->formatForKey(deviceArticleFormat())) {
            keep(format->cardImages());
            keep(format->coverImage);
        }
    }
    return identifiers;
}

// One issue's folder in the temporary store. The ids are the folder's, whatever the JSON inside says.
class CachedIssue final {
public:
    CachedIssue(QString pubId, QString issueId)
        : m_pubId(std::move(pubId))
        , m_issueId(std::move(issueId))
    {
    }

    void deleteWhole() const
    {
        // The routes go only after the folder has been deleted. If that fails, they stay along
        // with whatever is left of it.
        if (m_store.deletePublicationId(m_pubId, m_issueId) && !isAlsoStoredOffline())
            QELStorageFactory::offlineStorage()->removeAssets(m_pubId, m_issueId);
    }

    // Suppose A to D are stored, A was not read after the limit, and the issue no longer lists C.
    // Then B, C and D are recent, B and D remain, and A and C are deleted.
    void deleteArticlesNotReadAfter(const QDateTime& limit) const
    {
        // When the issue's JSON cannot be read, no article passes the test below. All of them go,
        // while the image folders are left alone unless the whole issue goes.
        const auto issue = parsedOrNull<QELIssue>(m_store.loadIssue(m_pubId, m_issueId));
        const QStringList stored = m_store.listAllArticles(m_pubId, m_issueId);
        const QStringList recent
            = arrayByRemovingObjects(stored, m_store.listArticlesNotReadAfter(limit, m_pubId, m_issueId));
        const QStringList remaining = objectsPassingTest(
            recent, [&](const QString& articleId) { return issue && issue->summaryForID(articleId); });

        // An issue that was itself read after the limit keeps its folder even when none of its
        // articles remain.
        if (remaining.isEmpty() && !m_store.isReadAfter(limit, m_pubId, m_issueId))
            return deleteWhole();

        // The set to keep is built from the remaining articles, so an asset that they share with a
        // departing one stays.
        deleteAssetsExcept(assetHashesOf(remaining));
        for (const QString& articleId : arrayByRemovingObjects(stored, remaining))
            m_store.deleteArticleId(articleId, m_pubId, m_issueId);
        if (issue)
            deleteImageFoldersExcept(imageFoldersToKeep(*issue));
    }

private:
    // A fetch that ends after an issue has moved offline leaves a temporary folder too. The routes then serve the
    // offline copy, and must outlive this one.
    bool isAlsoStoredOffline() const
    {
        return m_factory->issueOfflineStorage()->isIssueFolderInStorage(m_pubId, m_issueId);
    }

    // The MD5 of an asset's URL is the file name that deleteAssetsExcept() compares with. An
    // article that cannot be parsed adds no names.
    QSet<QString> assetHashesOf(const QStringList& articleIds) const
    {
        QSet<QString> hashes;
        for (const QString& articleId : articleIds) {
            const auto article = parsedOrNull<QELArticle>(m_store.loadArticle(m_pubId, m_issueId, articleId));
            for (const QString& url : article ? article->completeAssetList() : QStringList())
                hashes += QELOfflineHelper::md5(url);
        }
        return hashes;
    }

    void deleteAssetsExcept(const QSet<QString>& neededHashes) const
    {
        for (const StoragePath& asset : m_store.listAllAssets(m_pubId, m_issueId)) {
            if (neededHashes.contains(asset.fileName()))
                continue;
            // The chain fixes the order: meta file, asset, route. A failure stops it, so a route
            // is removed only after its file has gone.
            if (files::remove(QELBaseStorage::metaPath(asset)) && files::remove(asset) && !isAlsoStoredOffline())
                QELStorageFactory::offlineStorage()->removeAssetEntryForHash(asset.fileName(), m_pubId, m_issueId);
        }
    }

    void deleteImageFoldersExcept(const QSet<QString>& keptIdentifiers) const
    {
        for (const QString& identifier : m_store.listImageFolders(m_pubId, m_issueId)) {
            if (!keptIdentifiers.contains(identifier))
                m_store.deleteImageFolder(identifier, m_pubId, m_issueId);
        }
    }

    const QString m_pubId;
    const QString m_issueId;
    // Must stay above m_store, whose initializer uses it, because members are initialized in the
    // order of their declaration.
    const std::shared_ptr<QELStorageFactory> m_factory = QELStorageFactory::instance();
    const QELIssueStorage& m_store = *m_factory->issueTempStorage();
};

} // namespace

void QELCachePurgeService::purgeOldDataFromCache(int iteration)
{
    const auto store = QELStorageFactory::instance()->issueTempStorage();
    for (const QString& pubId : store->listAllPublicationIds()) {
        const PublicationPtr publication = storedPublication(pubId);
        // A publication that cannot be loaded is still purged, article by article and with the
        // default threshold.
        const QDateTime limit = nextDateLimit(publication.get(), iteration);
        if (publication && publication->cachePurgeStrategy && publication->cachePurgeStrategy->isPurgeByIssue()) {
            for (const QString& issueId : store->listIssuesLastAccessedBeforeDate(limit, pubId))
                CachedIssue(pubId, issueId).deleteWhole();
        } else {
            // Here every issue is visited, not just the old ones, since an issue opened lately may
            // still hold articles that nobody has read for long.
            for (const QString& issueId : store->listIssues(pubId))
                CachedIssue(pubId, issueId).deleteArticlesNotReadAfter(limit);
        }
    }
}

void QELCachePurgeService::cleanUpAssets()
{
    const auto factory = QELStorageFactory::instance();
    const auto database = QELStorageFactory::offlineStorage();
    const QMap<QString, QStringList> routed = database->issuesRepresentedInAssetList();
    // The loop walks a map fetched beforehand, so removing routes from the database does not
    // disturb it.
    for (const auto& [pubId, issueIds] : routed.asKeyValueRange()) {
        for (const QString& issueId : issueIds) {
            if (!factory->issueTempStorage()->isIssueFolderInStorage(pubId, issueId)
                && !factory->issueOfflineStorage()->isIssueFolderInStorage(pubId, issueId))
                database->removeAssets(pubId, issueId);
        }
    }
}

QDateTime QELCachePurgeService::nextDateLimit(const QELPublication* publication, int iteration)
{
    // Counting in milliseconds keeps the late passes distinct: pass 20 of the default week reaches
    // back 577 ms, which whole seconds would round to 1 s.
    return Clock::currentDate().addMSecs(-std::llround(1000 * reachInSeconds(publication, iteration)));
}

bool QELCachePurgeService::hasReachedThePresent(int iteration)
{
    // True for an empty store as well, so a loop that waits for this ends when nothing is cached.
    // The publications are loaded afresh on each call.
    return std::ranges::all_of(QELStorageFactory::instance()->issueTempStorage()->listAllPublicationIds(),
        [&](const QString& pubId) { return reachInSeconds(storedPublication(pubId).get(), iteration) < 1; });
}

} // namespace lumora
