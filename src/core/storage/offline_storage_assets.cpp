// The offline database's asset routes.
#include "core/storage/offline_storage.h"

#include "core/foundation/offline_helper.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

constexpr const char* kRoutingErrorDomain = "QELAssetRoutingStorage";

// The values must follow the field order of QELAsset. All four are strings, so the compiler would
// not notice a swap.
QELAsset mapResultToAsset(const SqlRow& row)
{
    return {row.text("hash"), row.text("pubId"), row.text("issueId"), row.text("url")};
}

} // namespace

Result<> QELOfflineStorage::addAssetEntryForUrl(const QString& url, const QString& pubId, const QString& issueId)
{
    Result<> added;
    // The result leaves the lambda through a reference to a local variable, so this relies on the
    // work being finished when inDatabase() returns.
    m_queue->inDatabase([&](Database& database) {
        added = addAssetEntryForHash(QELOfflineHelper::md5(url), pubId, issueId, url, database);
    });
    return added;
}

Result<> QELOfflineStorage::addAssetEntriesForUrlStrings(
    const QStringList& urls, const QString& pubId, const QString& issueId)
{
    Result<> added;
    const auto transaction = m_queue->inTransaction([&](Database& database) {
        for (const QString& url : urls) {
            // Take three URLs of which the second fails: the first route is committed, the third
            // is not tried, and the second's error is returned.
            added = addAssetEntryForHash(QELOfflineHelper::md5(url), pubId, issueId, url, database);
            if (!added) {
                LOG_WARNING("Could not make an cache entry for: %@ - skip adding more entries from the list", url);
                break;
            }
        }
        return TransactionEnd::Commit;
    });
    // The error of an entry already has its domain and code from addAssetEntryForHash(), so only
    // an error of the transaction itself is wrapped here.
    return added ? reportedAs(transaction, kRoutingErrorDomain, Failure::NotInserted) : added;
}

Result<> QELOfflineStorage::addAssetEntryForHash(
    const QString& hash, const QString& pubId, const QString& issueId, const QString& url, Database& database)
{
    // The key is hash, publication and issue together. Adding the same route again leaves one row
    // with the latest URL, while the same asset in two issues has two rows.
    constexpr auto sql = "REPLACE INTO Assets (hash, pubId, issueId, url) VALUES (?, ?, ?, ?)";
    return reportedAs(
        database.executeUpdate(sql, {hash, pubId, issueId, url}), kRoutingErrorDomain, Failure::NotInserted);
}

std::vector<QELAsset> QELOfflineStorage::assetEntriesForPublicationId(
    const QString& pubId, const QString& issueId) const
{
    return m_queue->queryAll(
        "SELECT * FROM Assets WHERE pubId = ? AND issueId = ?", {pubId, issueId}, mapResultToAsset);
}

std::vector<QELAsset> QELOfflineStorage::assetEntriesForHash(const QString& hash) const
{
    // The hash is the first column of the primary key, so SQLite can search the key's index here.
    return m_queue->queryAll("SELECT * FROM Assets WHERE hash = ?", {hash}, mapResultToAsset);
}

std::vector<QELAsset> QELOfflineStorage::assetEntriesWithUrlLike(const QString& pattern) const
{
    // In the pattern, % stands for any run of characters and _ for any single one, so an
    // underscore in a URL also matches other characters. By default LIKE ignores the case of ASCII
    // letters.
    return m_queue->queryAll("SELECT * FROM Assets WHERE url LIKE ?", {pattern}, mapResultToAsset);
}

QMap<QString, QStringList> QELOfflineStorage::issuesRepresentedInAssetList() const
{
    QMap<QString, QStringList> issues;
    // DISTINCT gives each pair once, however many assets the issue has, so no issue id is repeated
    // in a list. The pairs (a, 1), (a, 2) and (b, 1) become a with 1 and 2, and b with 1.
    m_queue->executeQuery("SELECT DISTINCT pubId, issueId FROM Assets", {},
        [&](const SqlRow& row) { issues[row.textAt(0)] += row.textAt(1); });
    return issues;
}

Result<> QELOfflineStorage::removeAssetEntryForHash(const QString& hash, const QString& pubId, const QString& issueId)
{
    // Other issues keep their routes to the same hash. A route that does not exist is no error, as
    // the statement then deletes nothing.
    constexpr auto sql = "DELETE FROM Assets WHERE hash = ? AND pubId = ? AND issueId = ?";
    return reportedAs(m_queue->executeUpdate(sql, {hash, pubId, issueId}), kRoutingErrorDomain, Failure::NotRemoved);
}

bool QELOfflineStorage::removeAssets(const QString& pubId, const QString& issueId)
{
    return m_queue->executeUpdate("DELETE FROM Assets WHERE pubId = ? AND issueId = ?", {pubId, issueId}).has_value();
}

bool QELOfflineStorage::deleteAssetsLocatedInTemp()
{
    // Only the existence of a row in Issues counts, not its status, so an issue with status None
    // keeps its routes. Both ids must match, since issues of two publications may have the same
    // issue id.
    constexpr auto sql
        = "DELETE FROM Assets WHERE NOT EXISTS "
          "(SELECT issueId FROM Issues WHERE Assets.pubId = Issues.pubId AND Assets.issueId = Issues.issueId)";
    return m_queue->executeUpdate(sql).has_value();
}

bool QELOfflineStorage::deleteAllAssets() { return m_queue->executeUpdate("DELETE FROM Assets").has_value(); }

} // namespace lumora
