#include "core/services/offline/asset_step.h"

#include "core/foundation/offline_helper.h"
#include "core/model/issue.h"
#include "core/services/images/image_storage.h"
#include "core/services/offline/offline_service.h"
#include "core/services/offline/run_progress.h"
#include "core/storage/issue_image_lists.h"
#include "core/storage/issue_storage.h"
#include "core/storage/offline_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/log.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace lumora {

namespace {

using Transfers = QELTransferStorage;

bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

bool isFileAlreadyDownloaded(const QELAssetTransfer& row, const QELIssueStorage& storage)
{
    if (row.type == kIssueImageTransferType)
        return (StoragePath::fromUrlText(row.fileFolder) / row.fileName).exists();
    return storage.existsFileForAsset(QELOfflineHelper::md5HashForUrlString(row.url), row.pubId, row.issueId);
}

QString reasonNotStored(const OfflineDownload& download, const std::optional<Error>& taskError)
{
    if (taskError)
        return taskError->description;
    return urlError(download.isAnsweredOk() ? UrlError::CannotWriteToFile : UrlError::BadServerResponse).description;
}

// The rows of the batch under way, as they were marked requested, whether each file has been stored, and what became
// of each attempt. The delegate queue settles every row of a batch itself, so for each finished task this saves reading
// the row back twice and looking for the file; and the rows are put on record together, in one transaction, once the
// last of them has its outcome. Whatever else changes these rows first has the batch forgotten, and a batch is known
// only in the database that it was chosen from. Lost with the process, as the batch's tasks are: the next launch finds
// the rows in the database, still requested, and those whose file is stored are completed without a request.
class RequestedBatch final {
public:
    struct Entry {
        QELAssetTransfer row;
        bool isStored = false;
        // While the file is being stored elsewhere, the end of its task waits here.
        bool isBeingStored = false;
        std::optional<std::optional<Error>> completionWhileStored;
        std::optional<QELAssetOutcome> outcome;
    };

    static RequestedBatch& shared()
    {
        static RequestedBatch batch;
        return batch;
    }

    // A new batch, which its rows join one by one as they are chosen. The cursor stays where the last one left it.
    void begin(const IssueKey& issue, std::shared_ptr<QELIssueStorage> storage)
    {
        const std::lock_guard lock(m_mutex);
        if (!holds(issue))
            m_cursor.reset();
        m_database = Transfers::dbQueue();
        m_issue = issue;
        m_storage = std::move(storage);
        m_entries.clear();
    }

    void add(const IssueKey& issue, QELAssetTransfer row)
    {
        const std::lock_guard lock(m_mutex);
        if (!holds(issue))
            return;
        ++row.attempts;
        row.status = TransferStatus::Requested;
        const std::pair key(row.url, row.type);
        m_entries.insert_or_assign(key, Entry{std::move(row)});
    }

    void moveCursor(const IssueKey& issue, std::optional<Transfers::AssetKey> cursor)
    {
        const std::lock_guard lock(m_mutex);
        if (holds(issue))
            m_cursor = std::move(cursor);
    }

    std::optional<Entry> find(const IssueKey& issue, const OfflineDownload& download) const
    {
        const std::lock_guard lock(m_mutex);
        const Entry* entry = entryOf(issue, download);
        return entry ? std::optional(*entry) : std::nullopt;
    }

    void markStored(const IssueKey& issue, const OfflineDownload& download)
    {
        const std::lock_guard lock(m_mutex);
        if (Entry* entry = entryOf(issue, download))
            entry->isStored = true;
    }

    // False when the row is not in the batch, or already has its outcome.
    bool startStoring(const IssueKey& issue, const OfflineDownload& download)
    {
        const std::lock_guard lock(m_mutex);
        Entry* entry = entryOf(issue, download);
        if (!entry || entry->outcome)
            return false;
        entry->isBeingStored = true;
        return true;
    }

    // Keeps the end of the task for when its file has been stored; false when it is not being stored.
    bool deferCompletion(const IssueKey& issue, const OfflineDownload& download, const std::optional<Error>& error)
    {
        const std::lock_guard lock(m_mutex);
        Entry* entry = entryOf(issue, download);
        if (!entry || !entry->isBeingStored)
            return false;
        entry->completionWhileStored = error;
        return true;
    }

    // The end of the task, if it came while the file was being stored.
    std::optional<std::optional<Error>> finishStoring(
        const IssueKey& issue, const OfflineDownload& download, bool isStored)
    {
        const std::lock_guard lock(m_mutex);
        Entry* entry = entryOf(issue, download);
        if (!entry || !entry->isBeingStored)
            return std::nullopt;
        entry->isBeingStored = false;
        entry->isStored = entry->isStored || isStored;
        return std::exchange(entry->completionWhileStored, std::nullopt);
    }

    // Says whether this was the batch's last row to get one.
    bool recordOutcome(const IssueKey& issue, const OfflineDownload& download, QELAssetOutcome outcome)
    {
        const std::lock_guard lock(m_mutex);
        Entry* entry = entryOf(issue, download);
        if (!entry || entry->outcome)
            return false;
        entry->outcome = std::move(outcome);
        return std::ranges::all_of(
            m_entries, [](const auto& keyAndEntry) { return keyAndEntry.second.outcome.has_value(); });
    }

    // Once every row has its outcome: they are put on record together, and leave the batch only if that succeeds.
    void settle(const IssueKey& issue)
    {
        const std::lock_guard lock(m_mutex);
        if (!holds(issue))
            return;
        std::vector<QELAssetOutcome> outcomes;
        for (const auto& [key, entry] : m_entries) {
            if (!entry.outcome)
                return;
            outcomes.push_back(*entry.outcome);
        }
        if (Transfers::settleAssetTransfers(outcomes))
            m_entries.clear();
    }

    // The issue's store, as it was chosen for the batch. Nothing moves the issue to the other store while its batch
    // lasts without forgetting the batch.
    std::shared_ptr<QELIssueStorage> storage(const IssueKey& issue) const
    {
        const std::lock_guard lock(m_mutex);
        return holds(issue) ? m_storage : nullptr;
    }

    // Whether a row of the issue's batch is still requested; none when the batch is not known.
    std::optional<bool> isWaiting(const IssueKey& issue) const
    {
        const std::lock_guard lock(m_mutex);
        return holds(issue) ? std::optional(!m_entries.empty()) : std::nullopt;
    }

    // The last row that the choice of the batch read, for the next choice to go on from.
    std::optional<Transfers::AssetKey> cursor(const IssueKey& issue) const
    {
        const std::lock_guard lock(m_mutex);
        return holds(issue) ? m_cursor : std::nullopt;
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_database.reset();
        m_cursor.reset();
        m_entries.clear();
        m_storage = nullptr;
    }

private:
    bool holds(const IssueKey& issue) const
    {
        const auto database = m_database.lock();
        return database && database == Transfers::dbQueue() && issue == m_issue;
    }

    Entry* entryOf(const IssueKey& issue, const OfflineDownload& download) const
    {
        const auto entry = m_entries.find({download.url, download.command});
        return holds(issue) && entry != m_entries.end() ? &entry->second : nullptr;
    }

    mutable std::mutex m_mutex;
    std::weak_ptr<DatabaseQueue> m_database;
    IssueKey m_issue;
    std::shared_ptr<QELIssueStorage> m_storage;
    std::optional<Transfers::AssetKey> m_cursor;
    mutable std::map<std::pair<QString, QString>, Entry> m_entries;
};

// Assets are stored on queues of their own, since creating files is what costs most, and the delegate queue has all the
// rest of the download to do. What a store has done is reported back on the delegate queue.
class AssetStores final {
public:
    static AssetStores& shared()
    {
        static auto* stores = new AssetStores;
        return *stores;
    }

    void store(std::function<bool()> work, std::function<void(bool isStored)> report)
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_unreportedCount;
            ++m_writingCount;
        }
        const Queue& queue = m_queues[m_nextQueue++ % m_queues.size()];
        queue.async([this, work = std::move(work), report = std::move(report)] {
            const bool isStored = work();
            {
                const std::lock_guard lock(m_mutex);
                --m_writingCount;
            }
            m_written.notify_all();
            // The store that is being reported no longer counts, so that the report of the last one can go on.
            QELURLSessionManager::delegateQueue().async([this, report, isStored] {
                {
                    const std::lock_guard lock(m_mutex);
                    --m_unreportedCount;
                }
                report(isStored);
            });
        });
    }

    // Whether a store has yet to be reported.
    bool isStoring() const
    {
        const std::lock_guard lock(m_mutex);
        return m_unreportedCount > 0;
    }

    // Until no store writes any more, which a forgotten batch waits for: nothing may still be written into its issue's
    // folders once others move or delete them.
    void waitForWrites()
    {
        std::unique_lock lock(m_mutex);
        m_written.wait(lock, [this] { return m_writingCount == 0; });
    }

private:
    AssetStores()
    {
        for (int index = 0; index < kQueueCount; ++index)
            m_queues.push_back(Queue::serial(QString("offline-asset-store-%1").arg(index)));
    }

    static constexpr int kQueueCount = 4;
    std::vector<Queue> m_queues;
    std::atomic<unsigned> m_nextQueue = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_written;
    int m_unreportedCount = 0;
    int m_writingCount = 0;
};

// The other issues that use the asset get copies, each in its own store; the given store gets the file itself.
Result<void> storeAsset(const IssueKey& issue, const OfflineDownload& download, const QString& file,
    const std::shared_ptr<QELIssueStorage>& storage)
{
    const auto factory = QELStorageFactory::instance();
    const QString hash = QELOfflineHelper::md5HashForUrlString(download.url);
    const HttpHeaders& meta = download.response.headers;
    for (const QELAsset& route : QELStorageFactory::offlineStorage()->assetEntriesForHash(hash)) {
        if (IssueKey{route.issueId, route.pubId} != issue) {
            std::ignore = factory->issueStorage(route.issueId, route.pubId)
                              ->moveToStoreAsset(file, meta, hash, route.pubId, route.issueId);
        }
    }

    // The headers go first: the file alone counts as downloaded, and is served with their content type.
    const StoragePath target
        = QELStorageFileHelper::pathForIssueAssetsDirectory(issue.pubId, issue.issueId, storage->location()) / hash;
    return storage->saveMeta(meta, target).and_then([&] { return storage->saveContentAtURL(file, target); });
}

} // namespace

AssetStep::AssetStep(IssueKey issue)
    : m_issue(std::move(issue))
{
}

void AssetStep::addImagesRelatedToIssue(const QELIssue& served) const
{
    // The pictures belong in the folder of the issue that was asked for, whatever its JSON calls it.
    QELIssue issue = served;
    issue.issueId = m_issue.issueId;
    issue.publicationId = m_issue.pubId;

    const auto storage = QELImageStorage::forIssue({m_issue.pubId, m_issue.issueId});
    const auto lists = {listOfCoverImages(issue, *storage), listOfSectionCoverImages(issue, *storage),
        listOfArticleCardPresentationImages(issue, *storage)};
    std::ignore = Transfers::dbQueue()->inTransaction([&](Database& db) {
        for (const auto& list : lists) {
            for (const QELAssetTransfer& row : list) {
                Transfers::registerAssetTransfer(
                    row.url, row.issueId, row.pubId, kIssueImageTransferType, row.fileName, row.fileFolder, db);
            }
        }
        return TransactionEnd::Commit;
    });
}

bool AssetStep::addArticleAssets(const QStringList& urls, const std::function<bool(Database&)>& alsoOnRecord) const
{
    // The routes and the rows go in one transaction, both being in the offline database: a download is never routed
    // nowhere, and the commit is one of the costs of each article.
    int correction = 0;
    const auto registered = Transfers::dbQueue()->inTransaction([&](Database& db) {
        for (const QString& url : urls) {
            const auto routed = QELOfflineStorage::addAssetEntryForHash(
                QELOfflineHelper::md5HashForUrlString(url), m_issue.pubId, m_issue.issueId, url, db);
            if (!routed) {
                LOG_WARNING("Could not make an cache entry for: %@ - skip adding more entries from the list", url);
                return TransactionEnd::RollBack;
            }
            // The total counted an asset once for each article that uses it.
            if (!Transfers::registerAssetTransfer(url, m_issue.issueId, m_issue.pubId, kAssetTransferType, db))
                --correction;
        }
        return !alsoOnRecord || alsoOnRecord(db) ? TransactionEnd::Commit : TransactionEnd::RollBack;
    });
    if (!registered)
        return false;
    if (correction != 0)
        RunProgress(m_issue).increaseTotalCountBy(correction);
    return true;
}

void AssetStep::forgetRequestedBatch()
{
    AssetStores::shared().waitForWrites();
    RequestedBatch::shared().clear();
}

bool AssetStep::isStoring() { return AssetStores::shared().isStoring(); }

bool AssetStep::isWaitingForRequestedAssets() const
{
    if (const auto isWaiting = RequestedBatch::shared().isWaiting(m_issue))
        return *isWaiting;
    return Transfers::isWaitingForRequestedAssetTransfers(m_issue.issueId, m_issue.pubId);
}

bool AssetStep::startNextBatch() const
{
    // Each row's request goes out as soon as the row is chosen, while the rest are looked for. What the tasks report
    // waits on this queue until the rows are marked; a process that ends in between leaves them queued, to be
    // requested again.
    std::optional<Transfers::AssetKey> cursor = RequestedBatch::shared().cursor(m_issue);
    RequestedBatch::shared().begin(
        m_issue, QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId));
    const auto batch = findNextBatchOfAssets(cursor, [&](const QELAssetTransfer& row) {
        RequestedBatch::shared().add(m_issue, row);
        OfflineDownload::resumeTaskForRequest(OfflineDownload::requestForAsset(row));
    });
    RequestedBatch::shared().moveCursor(m_issue, cursor);
    if (batch.empty()) {
        LOG_INFO("[STEP]: No more assets to download.");
        return false;
    }
    LOG_INFO("[STEP]: Start download of %u assets..", batch.size());
    // Attempts that are not on record would be made for ever, so a batch that cannot be marked is called off.
    if (!Transfers::markAssetTransfersStarted(batch)) {
        LOG_ERROR("[OffService] Could not put the download of %u assets on record", batch.size());
        forgetRequestedBatch();
        QELURLSessionManager::cancelCurrentTasksInSessions();
        return false;
    }
    return true;
}

void AssetStep::saveContent(const OfflineDownload& download, const QString& file, const DownloadTask& task) const
{
    const auto row = awaitedRow(download);
    if (!row)
        return;
    const auto storage = RequestedBatch::shared().storage(m_issue);
    if (row->type == kAssetTransferType && storage && RequestedBatch::shared().startStoring(m_issue, download)) {
        task.keepFinishedFile();
        const auto store = [issue = m_issue, download, file, storage] {
            const auto stored = storeAsset(issue, download, file, storage);
            if (!stored) {
                LOG_INFO("[OffService] Could not store %@: %@", download.url, stored.error());
                QFile::remove(file);
            }
            return stored.has_value();
        };
        const auto report
            = [download](bool isStored) { QELOfflineService::instance()->didStoreAsset(download, isStored); };
        return AssetStores::shared().store(store, report);
    }

    const auto saved = row->type == kIssueImageTransferType
        ? QELImageStorage::forIssue({m_issue.pubId, m_issue.issueId})
              ->saveDataAtLocation(file, row->fileFolder, row->fileName, download.response.headers)
        : storeAsset(m_issue, download, file,
            storage ? storage : QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId));
    if (saved)
        RequestedBatch::shared().markStored(m_issue, download);
    else
        LOG_INFO("[OffService] Could not store %@: %@", download.url, saved.error());
}

bool AssetStep::didStore(const OfflineDownload& download, bool isStored) const
{
    const auto completion = RequestedBatch::shared().finishStoring(m_issue, download, isStored);
    if (completion)
        validateAssetTransfer(download, *completion);
    return completion.has_value();
}

void AssetStep::validateAssetTransfer(const OfflineDownload& download, const std::optional<Error>& error) const
{
    if (RequestedBatch::shared().deferCompletion(m_issue, download, error))
        return;
    const auto entry = RequestedBatch::shared().find(m_issue, download);
    const auto row = entry ? std::optional(entry->row) : awaitedRow(download);
    if (!row || (entry && entry->outcome))
        return;

    // Only a file that this task did not store needs looking for: another issue's download may have brought it.
    const bool isStored = (entry && entry->isStored)
        || isFileAlreadyDownloaded(*row, *QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId));
    QELAssetOutcome outcome{*row, TransferStatus::Completed, "Completed"};
    if (isStored) {
        RunProgress(m_issue).increaseCompletedCount();
    } else {
        outcome.message = reasonNotStored(download, error);
        outcome.errorCode = kDownloadErrorCode;
        outcome.status = row->attempts < kMaximumDownloadAttempts ? TransferStatus::Queued : TransferStatus::Failed;
    }

    // A row that the database still holds as requested stays so in the batch too, as a run that cannot record its
    // files must be seen to wait.
    if (!entry)
        Transfers::settleAssetTransfers({outcome});
    else if (RequestedBatch::shared().recordOutcome(m_issue, download, std::move(outcome)))
        RequestedBatch::shared().settle(m_issue);
}

std::optional<QELAssetTransfer> AssetStep::awaitedRow(const OfflineDownload& download) const
{
    if (auto entry = RequestedBatch::shared().find(m_issue, download))
        return std::move(entry->row);
    auto row = Transfers::assetTransfer(download.url, m_issue.issueId, m_issue.pubId, download.command);
    return row && row->status == TransferStatus::Requested ? std::move(row) : std::nullopt;
}

// Rows that need no request are settled on the way, which makes room for others in the next read. The reading goes on
// from where the last batch's ended, and begins again from the start once, for rows that were put back meanwhile.
std::vector<QELAssetTransfer> AssetStep::findNextBatchOfAssets(
    std::optional<Transfers::AssetKey>& cursor, const std::function<void(const QELAssetTransfer&)>& chosen) const
{
    const auto storage = QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId);
    std::vector<QELAssetTransfer> batch;
    std::set<std::pair<QString, QString>> seen;
    bool isFromStart = !cursor;
    while (batch.size() < kBatchSize) {
        const auto rows = Transfers::queuedAssets(m_issue.issueId, m_issue.pubId, kBatchSize, cursor);
        if (rows.empty() && !isFromStart) {
            isFromStart = true;
            cursor.reset();
            continue;
        }
        if (rows.empty())
            break;
        for (QELAssetTransfer row : rows) {
            if (batch.size() == kBatchSize)
                break;
            cursor = Transfers::AssetKey{row.url, row.type};
            if (!seen.emplace(row.url, row.type).second)
                continue;
            if (!isWebAddress(row.url)) {
                setStatus(row, TransferStatus::Failed, "Missing url or url malformed!");
                RunProgress(m_issue).increaseCompletedCount();
            } else if (isFileAlreadyDownloaded(row, *storage)) {
                setStatus(row, TransferStatus::Completed);
                RunProgress(m_issue).increaseCompletedCount();
            } else {
                chosen(row);
                batch.push_back(std::move(row));
            }
        }
    }
    return batch;
}

bool AssetStep::setStatus(const QELAssetTransfer& row, TransferStatus status, const QString& message) const
{
    return Transfers::updateAssetTransfer(row.url, m_issue.issueId, row.type, m_issue.pubId, status, message);
}

} // namespace lumora
