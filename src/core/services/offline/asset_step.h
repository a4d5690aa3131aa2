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
    [[nodiscard]] bool addArticleAssets(const QStringList& urls) const;

    // False when nothing is left to request.
    bool startNextBatch() const;
    // Whether the batch under way has a row that is still requested.
    bool isWaitingForRequestedAssets() const;
    // What is known of the batch under way goes: for when its rows are changed or deleted by others.
    static void forgetRequestedBatch();
    void saveContent(const OfflineDownload&, const QString& file) const;
    // A failed attempt goes back to the queue, and into a later batch.
    void validateAssetTransfer(const OfflineDownload&, const std::optional<Error>&) const;

private:
    std::optional<QELAssetTransfer> awaitedRow(const OfflineDownload&) const;
    std::vector<QELAssetTransfer> findNextBatchOfAssets(std::optional<QELTransferStorage::AssetKey>& cursor) const;
    Result<void> saveAsset(const OfflineDownload&, const QString& file) const;
    // False when the row could not be written.
    bool setStatus(const QELAssetTransfer&, TransferStatus, const QString& message = {}) const;

    IssueKey m_issue;
};

} // namespace lumora
