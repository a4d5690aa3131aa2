// The statements on the three transfer tables of the offline database. A failure gives false, 0 or nothing.
// An operation that takes a Database is for work already on dbQueue(); the others must not be called from there.
#pragma once

#include "core/storage/database.h"
#include "core/storage/transfers.h"

#include <memory>
#include <optional>

namespace lumora {

struct QELTransferStorage {
    // The queue of the current storage factory's offline database.
    static std::shared_ptr<DatabaseQueue> dbQueue();

    // The issue's row.

    // Makes the row if there is none, and counts an attempt.
    // These three say whether the attempt is on record; an attempt that is not must not be made.
    static bool markIssueTransferRequested(const QString& issueId, const QString& pubId);
    static bool registerIssueTransfer(
        const QString& issueId, const QString& pubId, TransferStatus, const QString& message, Database&);
    static bool increaseIssueTransferAttempts(const QString& issueId, const QString& pubId, Database&);
    static std::optional<QELIssueTransfer> issueTransfer(const QString& pubId, const QString& issueId);
    // One issue is downloaded at a time; this is its row.
    static std::optional<QELIssueTransfer> listCurrentIssueTransfer();
    static void updateIssueTransferCompletedCount(
        int completed, unsigned total, const QString& issueId, const QString& pubId);
    static bool increaseIssueTransferTotalCountBy(int amount, const QString& issueId, const QString& pubId);
    static bool increaseIssueTransferCompletedCount(const QString& issueId, const QString& pubId);
    static void updateIssueTransfer(const QString& issueId, const QString& pubId, TransferStatus);
    static bool isWaitingForUncompletedIssueTransfers(const QString& issueId, const QString& pubId);
    static void registerErrorForIssue(int code, const QString& message, const QString& issueId, const QString& pubId);
    static void setStep(TransferStep, const QString& issueId, const QString& pubId);
    static TransferStep step(const QString& issueId, const QString& pubId);

    // The articles' rows.

    // A row that exists is left unchanged.
    static bool insertArticleTransfer(const QString& articleId, const QString& issueId, const QString& pubId,
        TransferStatus, int attempts, const QString& message, Database&);
    static bool markArticleTransferStarted(const QString& articleId, const QString& issueId, const QString& pubId);
    static bool increaseArticleTransferAttempts(
        const QString& articleId, const QString& issueId, const QString& pubId, Database&);
    static std::optional<QELArticleTransfer> articleTransfer(
        const QString& articleId, const QString& issueId, const QString& pubId);
    static std::vector<QELArticleTransfer> listArticles(const QString& issueId, const QString& pubId);
    static void updateArticleTransfer(
        const QString& articleId, const QString& issueId, const QString& pubId, TransferStatus, Database&);
    static void updateArticleTransfer(
        const QString& articleId, const QString& issueId, const QString& pubId, TransferStatus);
    static void updateArticleTransfer(
        const QString& articleId, const QString& issueId, const QString& pubId, TransferStatus, const QString& message);
    // False when the row could not be written.
    static bool updateArticleTransfer(const QString& articleId, const QString& issueId, const QString& pubId,
        TransferStatus, const QString& message, Database&);
    static bool isWaitingForUncompletedArticleTransfers(const QString& issueId, const QString& pubId);
    static void registerErrorForArticle(
        int code, const QString& message, const QString& articleId, const QString& issueId, const QString& pubId);

    // The assets' rows.

    // True when the asset is newly queued: it had no row, or one in another status. An empty type means "Asset".
    static bool registerAssetTransfer(
        const QString& url, const QString& issueId, const QString& pubId, const QString& type, Database&);
    static bool registerAssetTransfer(const QString& url, const QString& issueId, const QString& pubId,
        const QString& type, const QString& fileName, const QString& fileFolder, Database&);
    // Mind the order: the type stands between the two ids.
    static void updateAssetTransfer(
        const QString& url, const QString& issueId, const QString& type, const QString& pubId, TransferStatus);
    // False when the row could not be written.
    static bool updateAssetTransfer(const QString& url, const QString& issueId, const QString& type,
        const QString& pubId, TransferStatus, const QString& message);
    static std::optional<QELAssetTransfer> assetTransfer(
        const QString& url, const QString& issueId, const QString& pubId, const QString& type);
    static bool isWaitingForUncompletedAssetTransfers(const QString& issueId, const QString& pubId);
    static bool isWaitingForRequestedAssetTransfers(const QString& issueId, const QString& pubId);
    // Rows that are neither requested nor finished, in the order of their addresses and types. Given a row that was
    // read before, only those after it: the rows before it need not be read again.
    struct AssetKey {
        QString url;
        QString type;
    };
    static std::vector<QELAssetTransfer> queuedAssets(
        const QString& issueId, const QString& pubId, int limit, const std::optional<AssetKey>& after = std::nullopt);
    // Counts an attempt for each, unless it has finished meanwhile.
    static bool markAssetTransfersStarted(const std::vector<QELAssetTransfer>&);
    static void registerErrorForAssetTransfer(int code, const QString& message, const QString& url, const QString& type,
        const QString& issueId, const QString& pubId);
    // Gives each row its new status and message in one transaction, and a failed attempt's error code too. False, with
    // none of it written, when any row could not be.
    static bool settleAssetTransfers(const std::vector<QELAssetOutcome>&);

    // All three tables.

    static QELTransferSummary transferSummaryOfEntireProcess(const QString& issueId, const QString& pubId);
    // For a run whose tasks are lost: puts every row that is under way back in the queue, and returns its attempt.
    static void requeueUnfinishedTransfers(const QString& issueId, const QString& pubId);
    static void removeAllTransferData(const QString& issueId, const QString& pubId);
};

} // namespace lumora
