// The offline database: which issues are kept offline, which issues hold a copy of which asset, and which
// publications download by themselves. Its transfer tables are used through QELTransferStorage.
// Any thread may call it, but not from inside work on its queue. If the file cannot be opened, every change fails and
// every list is empty.
#pragma once

#include "core/storage/database.h"
#include "core/storage/offline_item.h"

#include <QMap>
#include <QStringList>

namespace lumora {

// A route: one issue that holds, or is to receive, a copy of an asset.
struct QELAsset {
    QString hashKey;
    QString pubId;
    QString issueId;
    QString url;
};

class QELOfflineStorage final {
public:
    static constexpr int latestDBVersion = 3;
    static QString databasePath();

    // Opens the file and brings its schema up to date.
    explicit QELOfflineStorage(const QString& path = databasePath());

    const QString& dbPath() const { return m_path; }
    const std::shared_ptr<DatabaseQueue>& dbQueue() const { return m_queue; }
    int databaseSchemaVersion() const;

    // An issue that already has a row keeps it unchanged.
    Result<> insertOfflineItem(const QELOfflineItem&);
    Result<> removeOfflineItem(const QString& pubId, const QString& issueId);
    // The updates succeed also when the issue has no row.
    bool updateOfflineItemStatus(OfflineStatus, const QString& issueId, const QString& pubId);
    bool updateProgress(double progress, const QString& issueId, const QString& pubId);
    bool updateOfflineItemToStatus(OfflineStatus, double progress, const QString& issueId, const QString& pubId);
    bool deleteAllOfflineItems();

    // Items are new objects, without a progress object. Null when the issue has no row.
    OfflineItemPtr offlineItem(const QString& pubId, const QString& issueId) const;
    std::vector<OfflineItemPtr> listAllOfflineItems(const QString& pubId) const;
    std::vector<OfflineItemPtr> listOfflineItemsWithStatus(OfflineStatus) const;
    // The download queue, in the order in which the rows were inserted.
    std::vector<OfflineItemPtr> listOfflineItemsThatShouldBeDownloaded() const;

    bool autoDownload(const QString& pubId) const;
    void setAutoDownload(bool isOn, const QString& pubId);

    Result<> addAssetEntryForUrl(const QString& url, const QString& pubId, const QString& issueId);
    // One transaction. It stops at the first failure and keeps the routes added before it.
    Result<> addAssetEntriesForUrlStrings(const QStringList& urls, const QString& pubId, const QString& issueId);
    // For work that is already on the queue.
    static Result<> addAssetEntryForHash(
        const QString& hash, const QString& pubId, const QString& issueId, const QString& url, Database&);

    std::vector<QELAsset> assetEntriesForPublicationId(const QString& pubId, const QString& issueId) const;
    std::vector<QELAsset> assetEntriesForHash(const QString& hash) const;
    // Takes a pattern of SQL's LIKE, and reads the whole table.
    std::vector<QELAsset> assetEntriesWithUrlLike(const QString& pattern) const;
    // From publication id to the ids of its issues that have routes.
    QMap<QString, QStringList> issuesRepresentedInAssetList() const;

    Result<> removeAssetEntryForHash(const QString& hash, const QString& pubId, const QString& issueId);
    bool removeAssets(const QString& pubId, const QString& issueId);
    // Removes the routes of every issue that has no offline item.
    bool deleteAssetsLocatedInTemp();
    bool deleteAllAssets();

private:
    enum class Failure { NotInserted = 1, NotRemoved = 2 };
    static Result<> reportedAs(const Result<>&, const char* domain, Failure);

    QString m_path;
    std::shared_ptr<DatabaseQueue> m_queue;
};

} // namespace lumora
