#include "core/services/offline/asset_step.h"

#include "core/foundation/offline_helper.h"
#include "core/model/issue.h"
#include "core/services/images/image_storage.h"
#include "core/services/offline/run_progress.h"
#include "core/storage/issue_image_lists.h"
#include "core/storage/issue_storage.h"
#include "core/storage/offline_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "platform/base/log.h"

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

bool AssetStep::addArticleAssets(const QStringList& urls) const
{
    if (!QELStorageFactory::offlineStorage()->addAssetEntriesForUrlStrings(urls, m_issue.pubId, m_issue.issueId))
        return false;

    // The total counted an asset once for each article that uses it.
    int correction = 0;
    const auto registered = Transfers::dbQueue()->inTransaction([&](Database& db) {
        for (const QString& url : urls) {
            if (!Transfers::registerAssetTransfer(url, m_issue.issueId, m_issue.pubId, kAssetTransferType, db))
                --correction;
        }
        return TransactionEnd::Commit;
    });
    if (correction != 0)
        RunProgress(m_issue).increaseTotalCountBy(correction);
    return registered.has_value();
}

bool AssetStep::startNextBatch() const
{
    const auto batch = findNextBatchOfAssets();
    if (batch.empty()) {
        LOG_INFO("[STEP]: No more assets to download.");
        return false;
    }
    LOG_INFO("[STEP]: Start download of %u assets..", batch.size());
    Transfers::markAssetTransfersStarted(batch);
    for (const QELAssetTransfer& row : batch)
        OfflineDownload::resumeTaskForRequest(OfflineDownload::requestForAsset(row));
    return true;
}

void AssetStep::saveContent(const OfflineDownload& download, const QString& file) const
{
    const auto row = awaitedRow(download);
    if (!row)
        return;
    const auto saved = row->type == kIssueImageTransferType
        ? QELImageStorage::forIssue({m_issue.pubId, m_issue.issueId})
              ->saveDataAtLocation(file, row->fileFolder, row->fileName, download.response.headers)
        : saveAsset(download, file);
    if (!saved)
        LOG_INFO("[OffService] Could not store %@: %@", download.url, saved.error());
}

void AssetStep::validateAssetTransfer(const OfflineDownload& download, const std::optional<Error>& error) const
{
    const auto row = awaitedRow(download);
    if (!row)
        return;

    if (isFileAlreadyDownloaded(*row, *QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId))) {
        setStatus(*row, TransferStatus::Completed, "Completed");
        RunProgress(m_issue).increaseCompletedCount();
        return;
    }
    const QString reason = reasonNotStored(download, error);
    Transfers::registerErrorForAssetTransfer(kDownloadErrorCode, reason, row->url, row->type, row->issueId, row->pubId);
    setStatus(*row, row->attempts < kMaximumDownloadAttempts ? TransferStatus::Queued : TransferStatus::Failed, reason);
}

std::optional<QELAssetTransfer> AssetStep::awaitedRow(const OfflineDownload& download) const
{
    auto row = Transfers::assetTransfer(download.url, m_issue.issueId, m_issue.pubId, download.command);
    return row && row->status == TransferStatus::Requested ? std::move(row) : std::nullopt;
}

// Rows that need no request are settled on the way, which makes room for others in the next read.
std::vector<QELAssetTransfer> AssetStep::findNextBatchOfAssets() const
{
    const auto storage = QELStorageFactory::instance()->issueStorage(m_issue.issueId, m_issue.pubId);
    std::vector<QELAssetTransfer> batch;
    std::set<std::pair<QString, QString>> seen;
    for (bool foundNewRows = true; foundNewRows && batch.size() < kBatchSize;) {
        foundNewRows = false;
        for (QELAssetTransfer& row : Transfers::queuedAssets(m_issue.issueId, m_issue.pubId, kBatchSize)) {
            if (batch.size() == kBatchSize || !seen.emplace(row.url, row.type).second)
                continue;
            foundNewRows = true;
            if (!isWebAddress(row.url)) {
                setStatus(row, TransferStatus::Failed, "Missing url or url malformed!");
                RunProgress(m_issue).increaseCompletedCount();
            } else if (isFileAlreadyDownloaded(row, *storage)) {
                setStatus(row, TransferStatus::Completed);
                RunProgress(m_issue).increaseCompletedCount();
            } else {
                batch.push_back(std::move(row));
            }
        }
    }
    return batch;
}

// The other issues that use the asset get copies, each in its own store; this one gets the file itself.
Result<void> AssetStep::saveAsset(const OfflineDownload& download, const QString& file) const
{
    const auto factory = QELStorageFactory::instance();
    const QString hash = QELOfflineHelper::md5HashForUrlString(download.url);
    const HttpHeaders& meta = download.response.headers;
    for (const QELAsset& route : QELStorageFactory::offlineStorage()->assetEntriesForHash(hash)) {
        if (IssueKey{route.issueId, route.pubId} != m_issue) {
            std::ignore = factory->issueStorage(route.issueId, route.pubId)
                              ->moveToStoreAsset(file, meta, hash, route.pubId, route.issueId);
        }
    }

    // The headers go first: the file alone counts as downloaded, and is served with their content type.
    const auto storage = factory->issueStorage(m_issue.issueId, m_issue.pubId);
    const StoragePath target
        = QELStorageFileHelper::pathForIssueAssetsDirectory(m_issue.pubId, m_issue.issueId, storage->location()) / hash;
    return storage->saveMeta(meta, target).and_then([&] { return storage->saveContentAtURL(file, target); });
}

void AssetStep::setStatus(const QELAssetTransfer& row, TransferStatus status, const QString& message) const
{
    Transfers::updateAssetTransfer(row.url, m_issue.issueId, row.type, m_issue.pubId, status, message);
}

} // namespace lumora
