// The last step of an offline run: the assets of the articles and the pictures of the issue, in batches.
// An asset is stored under the hash of its address in every issue that uses it; a picture in the issue's image store.
#pragma once

#include "core/services/offline/offline_download.h"
#include "core/storage/transfer_storage.h"

#include <QStringList>

#include <vector>

namespace lumora {

class QELIssue;

class AssetStep final {
public:
    static constexpr int kBatchSize = 50;

    explicit AssetStep(IssueKey issue);

    // The earlier steps register the rows.
    void addImagesRelatedToIssue(const QELIssue&) const;
    // With `alsoOnRecord`, which goes in the same transaction and fails it by returning false.
    [[nodiscard]] bool addArticleAssets(
        const QStringList& urls, const std::function<bool(Database&)>& alsoOnRecord = {}) const;

    // False when nothing is left to request.
    bool startNextBatch() const;
    // Whether the batch under way has a row that is still requested.
    bool isWaitingForRequestedAssets() const;
    // What is known of the batch under way goes: for when its rows are changed or deleted by others. Waits for the
    // files that are being stored.
    static void forgetRequestedBatch();
    // An asset of the batch is stored on another queue, and its task's end waits for that: see didStore().
    void saveContent(const OfflineDownload&, const QString& file, const DownloadTask&) const;
    // For the delegate queue, once an asset's file has been stored or has failed to be. Says whether its task had
    // ended meanwhile, and so has now been validated.
    bool didStore(const OfflineDownload&, bool isStored) const;
    // Whether the store of a file has yet to be reported.
    static bool isStoring();
    // A failed attempt goes back to the queue, and into a later batch.
    void validateAssetTransfer(const OfflineDownload&, const std::optional<Error>&) const;

private:
    std::optional<QELAssetTransfer> awaitedRow(const OfflineDownload&) const;
    // Goes on from the cursor, and leaves it at the last row read. Each row is given to `chosen` as it joins the batch.
    std::vector<QELAssetTransfer> findNextBatchOfAssets(std::optional<QELTransferStorage::AssetKey>& cursor,
        const std::function<void(const QELAssetTransfer&)>& chosen) const;
    // False when the row could not be written.
    bool setStatus(const QELAssetTransfer&, TransferStatus, const QString& message = {}) const;

    IssueKey m_issue;
};

} // namespace lumora
