#include "core/storage/transfers.h"

#include "core/storage/database.h"
#include "platform/base/format.h"

namespace lumora {

constexpr double kAcceptableCompletionRate = 0.9;

void TransferRow::readCommonColumns(const SqlRow& row)
{
    pubId = row.text("pubId");
    issueId = row.text("issueId");
    status = TransferStatus(row.integer("status"));
    attempts = row.integer("attempts");
    message = row.text("message");
    errorCode = row.integer("errorCode");
}

QELIssueTransfer QELIssueTransfer::mapFromResultSet(const SqlRow& row)
{
    QELIssueTransfer transfer;
    transfer.readCommonColumns(row);
    transfer.totalCount = row.integer("totalCount");
    transfer.completedCount = row.integer("completedCount");
    transfer.step = TransferStep(row.integer("step"));
    return transfer;
}

QString QELIssueTransfer::description() const
{
    return formatText("<QELIssueTransfer: self.attempts=%i, self.pubId=%@, self.issueId=%@, self.status=%i, "
                      "self.message=%@, self.totalCount=%u, self.completedCount=%u, self.errorCode=%i, self.step=%i>",
        attempts, pubId, issueId, status, message, totalCount, completedCount, errorCode, step);
}

QELArticleTransfer QELArticleTransfer::mapFromResultSet(const SqlRow& row)
{
    QELArticleTransfer transfer;
    transfer.readCommonColumns(row);
    transfer.articleId = row.text("articleId");
    return transfer;
}

QELAssetTransfer QELAssetTransfer::mapFromResultSet(const SqlRow& row)
{
    QELAssetTransfer transfer;
    transfer.readCommonColumns(row);
    transfer.url = row.text("url");
    transfer.type = row.text("type");
    transfer.fileName = row.text("fileName");
    transfer.fileFolder = row.text("fileFolder");
    return transfer;
}

bool QELTransferSummary::acceptableCompletionRateArticles() const
{
    return articlesCompleted >= kAcceptableCompletionRate * articlesTotal;
}

bool QELTransferSummary::acceptableCompletionRateAssets() const
{
    return assetsCompleted >= kAcceptableCompletionRate * assetsTotal;
}

bool QELTransferSummary::acceptableCompletionRate() const
{
    return acceptableCompletionRateArticles() && acceptableCompletionRateAssets() && !emptyResult();
}

QString QELTransferSummary::debugDescription() const
{
    return formatText(
        "Articles: %i/%i - Assets: %i/%i", articlesCompleted, articlesTotal, assetsCompleted, assetsTotal);
}

} // namespace lumora
