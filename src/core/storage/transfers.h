// The rows that record how far an offline download has come: one for the issue, and one for each article and asset.
#pragma once

#include <QString>

#include <optional>

namespace lumora {

class SqlRow;

enum class TransferStatus {
    Queued = 0, // Registered, or put back after a failed attempt.
    Requested = 1,
    Saved = 2,
    Validating = 3,
    Completed = 4,
    Failed = 5,
};

enum class TransferStep { NotStarted = 0, IssueJson = 1, Articles = 2, Assets = 3 };

// The two types of asset row.
inline constexpr const char* kAssetTransferType = "Asset";
inline constexpr const char* kIssueImageTransferType = "IssueImage";

// A class whose objects are made from the rows of a query. A column that the row lacks leaves its member empty or 0.
template<class T>
concept QELTransferMapping = requires(const SqlRow& row) {
    {
        T::mapFromResultSet(row)
    } -> std::same_as<T>;
};

// What the three kinds of row have in common.
struct TransferRow {
    QString pubId;
    QString issueId;
    TransferStatus status = TransferStatus::Queued;
    int attempts = 0;
    QString message;
    int errorCode = 0;

protected:
    void readCommonColumns(const SqlRow&);
};

struct QELIssueTransfer : TransferRow {
    unsigned totalCount = 0;
    unsigned completedCount = 0;
    TransferStep step = TransferStep::NotStarted;

    static QELIssueTransfer mapFromResultSet(const SqlRow&);

    bool isCompleted() const { return status == TransferStatus::Completed; }
    QString description() const;
};

struct QELArticleTransfer : TransferRow {
    QString articleId;

    static QELArticleTransfer mapFromResultSet(const SqlRow&);
};

struct QELAssetTransfer : TransferRow {
    QString url;
    QString type;
    // Where an issue image goes. The folder is the text of a file URL; see StoragePath::fromUrlText().
    QString fileName;
    QString fileFolder;

    static QELAssetTransfer mapFromResultSet(const SqlRow&);
};

// What became of a row's attempt, before it is on record.
struct QELAssetOutcome {
    QELAssetTransfer row;
    TransferStatus status = TransferStatus::Queued;
    QString message;
    // Failed attempts also leave an error code.
    std::optional<int> errorCode;
};

struct QELTransferSummary {
    int articlesCompleted = 0;
    int articlesTotal = 0;
    int assetsCompleted = 0;
    int assetsTotal = 0;
    // The most common error of each table, or 0.
    int issueErrorCode = 0;
    int articleErrorCode = 0;
    int assetErrorCode = 0;

    bool acceptableCompletionRateArticles() const;
    bool acceptableCompletionRateAssets() const;
    bool emptyResult() const { return articlesTotal == 0; }
    // An issue counts as downloaded when it has articles, and 90 % of them and of its assets have arrived.
    bool acceptableCompletionRate() const;
    QString debugDescription() const;
};

} // namespace lumora
