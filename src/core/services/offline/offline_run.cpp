/*
 * Carries the download of an issue from step to step, with the transfer rows in the database as
 * its lasting state. A file is reported in two calls: saveContent moves a good answer into storage
 * and marks the row Saved, then didComplete judges the attempt and completes, requeues or fails
 * the row. After that, triggerNextStepIfCurrentStepIsCompleted reads the rows to decide whether to
 * wait, enter the next step or end the run. The last stored article is handed from the first call
 * to the second in memory, so both have to run on the same queue.
 */
#include "core/services/offline/offline_run.h"

#include "core/services/article_service.h"
#include "core/services/issue_service.h"
#include "core/services/offline/asset_step.h"
#include "core/services/offline/run_progress.h"
#include "core/services/offline/status_service.h"
#include "core/storage/issue_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "core/webservices/url_session_manager.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

using Transfers = QELTransferStorage;

// Requested means that the task is out, Saved that its file has also been stored. With any other
// status, or no row, a report is late or repeated and is ignored, so a row that is already
// Completed is not judged twice.
template<typename Row>
bool isAwaited(const std::optional<Row>& row)
{
    return row && (row->status == TransferStatus::Requested || row->status == TransferStatus::Saved);
}

// A document that arrived but was not stored is a failed attempt, though an older copy may be there.
std::optional<Error> errorOfAttempt(
    const OfflineDownload& download, const TransferRow& row, const std::optional<Error>& taskError)
{
    // The row must be the one read before its status became Validating, or Saved could not be seen
    // here. An answer other than 200, such as 304, stores nothing and leaves the task's own error
    // as the verdict.
    if (!taskError && download.isAnsweredOk() && row.status != TransferStatus::Saved)
        return serviceParseError();
    return taskError;
}

// The stored copy also serves after an answer that brought nothing new, and when the attempts are used up.
bool canContinue(bool isStored, const std::optional<Error>& error, const TransferRow& row)
{
    // With a stored copy and an error, attempts 1 and 2 give false and lead to a retry, while
    // attempt 3 gives true and the old copy is used. Without a stored copy the result is false at
    // any count.
    return isStored && (!error || row.attempts >= kMaximumDownloadAttempts);
}

// Either part is left empty when its side did not fail. The remote format has to take the code
// first and then the description.
template<typename T>
QString describeFailure(const char* remoteFormat, const std::optional<Error>& remote, const Result<T>& local)
{
    return (remote ? formatText(remoteFormat, remote->code, remote->description) : QString())
        + (local ? QString() : formatText("Local error: %i - %@", local.error().code, local.error().description));
}

// The article JSON that was stored last, as it was parsed to be checked. Judging its download comes next on the same
// queue, and needs it again: kept here, it need not be read back and parsed a second time.
struct StoredArticle {
    IssueKey issue;
    QString articleId;
    QJsonObject json;
};

// A single slot without a lock, so it may be touched only on the download sessions' queue.
std::optional<StoredArticle>& lastStoredArticle()
{
    static std::optional<StoredArticle> article;
    return article;
}

Result<ArticlePtr> storedArticle(const IssueKey& issue, const QString& articleId)
{
    // Both the issue and the article must match, otherwise the article is read from disk, as after
    // a 304. The exchange empties the slot, so the JSON serves one reading, and its temporary
    // keeps the JSON alive until the conversion has returned.
    auto& last = lastStoredArticle();
    if (last && last->issue == issue && last->articleId == articleId)
        return dataObjectFromJsonObject<QELArticle>(std::exchange(last, std::nullopt)->json);
    return QELArticleService::readFromDisk(articleId, issue.issueId, issue.pubId);
}

} // namespace

OfflineRun::OfflineRun(IssueKey issue)
    : m_issue(std::move(issue))
{
}

bool OfflineRun::exists() const { return Transfers::issueTransfer(m_issue.pubId, m_issue.issueId).has_value(); }

// Sets the step to its own value, so the database has to accept a write while the data stays the
// same. In SQL an UPDATE that matches no row is no error, so this does not replace exists().
bool OfflineRun::canRecord() const
{
    return Transfers::dbQueue()
        ->executeUpdate(
            "UPDATE IssueTransfer SET step = step WHERE pubId = ? AND issueId = ?", {m_issue.pubId, m_issue.issueId})
        .has_value();
}

bool OfflineRun::isWanted() const { return QELStatusService::shouldBeOfflineIssueId(m_issue.issueId, m_issue.pubId); }

RunState OfflineRun::start() const
{
    // A request that cannot be made leaves the issue row Failed or absent, and the next call then
    // ends the run at once. The caller therefore gets Ended without waiting for a task.
    requestIssue();
    return triggerNextStepIfCurrentStepIsCompleted();
}

RunState OfflineRun::restartCurrentStep() const
{
    const auto& [issueId, pubId] = m_issue;
    // This comes before any request, because the steps below ask only for rows that are Queued:
    // requestIssue returns at any other status and requestQueuedArticles passes such rows over.
    AssetStep::forgetRequestedBatch();
    Transfers::requeueUnfinishedTransfers(issueId, pubId);
    const TransferStep step = Transfers::step(issueId, pubId);
    LOG_INFO("[STEP]: Will try to retrigger step: %i for issueId: %@", step, issueId);

    if (step == TransferStep::Assets) {
        LOG_INFO("[STEP]: Restarted at assets step.");
        return startAssetStep();
    }
    if (step == TransferStep::Articles) {
        LOG_INFO("[STEP]: Restarted at article step.");
        requestQueuedArticles();
        // If no article is left to wait for, this goes straight on to the assets.
        return triggerNextStepIfCurrentStepIsCompleted();
    }
    LOG_INFO("[STEP]: Restarted at issue step.");
    return start();
}

void OfflineRun::abandon() const
{
    // The cancelling call names no issue, so for one without a row it would stop the tasks of
    // another run. The check has to come before the rows are deleted.
    if (exists())
        QELURLSessionManager::cancelCurrentTasksInSessions();
    AssetStep::forgetRequestedBatch();
    Transfers::removeAllTransferData(m_issue.issueId, m_issue.pubId);
}

void OfflineRun::saveContent(const OfflineDownload& download, const QString& file, const DownloadTask& task) const
{
    if (download.command != kIssueJsonCommand && download.command != kArticleJsonCommand)
        return AssetStep(m_issue).saveContent(download, file, task);

    // Whatever else answers in the server's place, such as a hotel's login page, must not replace a good copy.
    lastStoredArticle().reset();
    auto json = readFile(file).and_then(jsonObjectFromData);
    // The row stays Requested, and didComplete then counts the 200 answer as a failed attempt.
    if (!json)
        return;
    const auto& [issueId, pubId] = m_issue;
    const auto storage = QELStorageFactory::instance()->issueStorage(issueId, pubId);
    // The response headers are stored with the file, and the next request for the same document is
    // made conditional with them.
    const HttpHeaders& meta = download.response.headers;
    if (download.command == kIssueJsonCommand) {
        LOG_INFO("[STEP]: Save issue content");
        // The row is checked before the move, so a file that arrives after its run was abandoned
        // does not replace the stored copy. Saved is written only once the move has succeeded.
        if (isAwaited(Transfers::issueTransfer(pubId, issueId))
            && storage->moveToStoreIssue(file, meta, pubId, issueId))
            Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Saved);
    } else if (isAwaited(Transfers::articleTransfer(download.articleId, issueId, pubId))
        && storage->moveToStoreArticle(file, meta, pubId, issueId, download.articleId)) {
        Transfers::updateArticleTransfer(download.articleId, issueId, pubId, TransferStatus::Saved);
        // Kept only when the file was stored, so the slot does not hold an article that storage
        // refused.
        lastStoredArticle() = StoredArticle{m_issue, download.articleId, std::move(*json)};
    }
}

void OfflineRun::didComplete(const OfflineDownload& download, const std::optional<Error>& error) const
{
    // For an issue or an article this settles the row and may request the file again. Going on to
    // the next step is left to the caller.
    if (download.command == kIssueJsonCommand)
        validateIssueTransfer(download, error);
    else if (download.command == kArticleJsonCommand)
        validateArticleTransfer(download, error);
    else
        AssetStep(m_issue).validateAssetTransfer(download, error);
}

// Step 1: the issue.

void OfflineRun::requestIssue() const
{
    const auto& [issueId, pubId] = m_issue;
    LOG_INFO("[STEP]: Start download issue");
    // Having no row is normal for a new run. Any status but Queued means that this request was
    // already made or judged, so a second start does not fetch the issue twice.
    if (const auto row = Transfers::issueTransfer(pubId, issueId); row && row->status != TransferStatus::Queued)
        return;

    RunProgress(m_issue).reset();
    QELStatusService::updateOfflineItemToStatus(OfflineStatus::Downloading, issueId, pubId);
    // The row is marked before the task starts, since the report of a task whose row is still
    // Queued would be ignored. An attempt that could not be recorded is not made, and the row is
    // set to Failed instead.
    const bool isOnRecord = Transfers::markIssueTransferRequested(issueId, pubId);
    Transfers::setStep(TransferStep::IssueJson, issueId, pubId);
    if (auto request = OfflineDownload::requestForIssue(m_issue); request && isOnRecord)
        OfflineDownload::resumeTaskForRequest(std::move(*request));
    else
        Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Failed);
}

void OfflineRun::validateIssueTransfer(const OfflineDownload& download, const std::optional<Error>& taskError) const
{
    const auto& [issueId, pubId] = m_issue;
    const auto row = Transfers::issueTransfer(pubId, issueId);
    if (!isAwaited(row))
        return;

    LOG_INFO("[STEP]: Validate issue transfer");
    // From here on isAwaited refuses further reports for this attempt. The copy in row keeps the
    // earlier status and the attempt count, which the judgement below needs.
    Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Validating);
    const auto error = errorOfAttempt(download, *row, taskError);
    const auto issue = QELIssueService::readFromDisk(issueId, pubId);
    if (canContinue(issue.has_value(), error, *row)) {
        // Completed is written last: a process killed during this call leaves the issue row
        // unfinished, and the step is done again. The outer dereference is the Result, which
        // canContinue has shown to hold a value, and the inner one the pointer.
        processIssueTransfer(**issue);
        Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Completed);
    } else if (row->attempts < kMaximumDownloadAttempts) {
        LOG_INFO("[OffService] An error occured: %@. - calling download issue.",
            describeFailure("Remote error: %i - %@  - ", error, issue));
        Transfers::registerErrorForIssue(kDownloadErrorCode, error ? error->description : QString(), issueId, pubId);
        // Without this the retry would do nothing, as requestIssue returns for a row that is not
        // Queued.
        Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Queued);
        requestIssue();
    } else {
        Transfers::updateIssueTransfer(issueId, pubId, TransferStatus::Failed);
    }
}

void OfflineRun::processIssueTransfer(const QELIssue& issue) const
{
    AssetStep(m_issue).addImagesRelatedToIssue(issue);

    // Counts one JSON file for each article plus its assets in the device's format; an article
    // without that format adds no assets. With numArticles 20 and two articles that list 7 and 5
    // assets, the total grows by 32.
    qint64 fileCount = issue.numArticles;
    std::ignore = Transfers::dbQueue()->inTransaction([&](Database& db) {
        for (const ArticleSummaryPtr& article : issue.articles()) {
            if (const auto format = article->formatForKey(deviceArticleFormat()))
                fileCount += format->numberOfAssets;
            Transfers::insertArticleTransfer(
                article->articleId, m_issue.issueId, m_issue.pubId, TransferStatus::Queued, 0, "Queued article", db);
        }
        return TransactionEnd::Commit;
    });
    // The sum is kept in 64 bits and capped here, because narrowing a larger one to int would give
    // a wrong, possibly negative, total.
    RunProgress(m_issue).increaseTotalCountBy(int(std::min<qint64>(fileCount, std::numeric_limits<int>::max())));
}

// Step 2: the articles.

void OfflineRun::requestQueuedArticles() const
{
    LOG_INFO("[STEP]: Starting article step");
    // The step is recorded before the requests, so a process killed among them restarts with the
    // articles, and triggerNextStepIfCurrentStepIsCompleted does not request them a second time.
    Transfers::setStep(TransferStep::Articles, m_issue.issueId, m_issue.pubId);
    for (const QELArticleTransfer& row : Transfers::listArticles(m_issue.issueId, m_issue.pubId)) {
        if (row.status == TransferStatus::Queued)
            requestArticle(row.articleId);
    }
}

void OfflineRun::requestArticle(const QString& articleId) const
{
    const auto& [issueId, pubId] = m_issue;
    // Built before the row is marked as started, so a request that cannot be made fails the
    // article without a retry.
    auto request = OfflineDownload::requestForArticle(articleId, m_issue);
    if (!request)
        return Transfers::updateArticleTransfer(
            articleId, issueId, pubId, TransferStatus::Failed, request.error().description);
    // An attempt that is not on record would be made for ever.
    if (Transfers::markArticleTransferStarted(articleId, issueId, pubId))
        OfflineDownload::resumeTaskForRequest(std::move(*request));
}

void OfflineRun::validateArticleTransfer(const OfflineDownload& download, const std::optional<Error>& taskError) const
{
    const auto& [issueId, pubId] = m_issue;
    const QString& articleId = download.articleId;
    const auto row = Transfers::articleTransfer(articleId, issueId, pubId);
    if (!isAwaited(row))
        return;

    Transfers::updateArticleTransfer(articleId, issueId, pubId, TransferStatus::Validating);
    const auto error = errorOfAttempt(download, *row, taskError);
    // Comes from memory if saveContent has just stored it, otherwise from disk. JSON that parsed
    // can still fail to become an article, and then the attempt is retried like any other failure.
    const auto article = storedArticle(m_issue, articleId);
    if (canContinue(article.has_value(), error, *row)) {
        processArticleTransfer(articleId, **article);
    } else if (row->attempts < kMaximumDownloadAttempts) {
        const QString message = describeFailure("Remote error: %i - %@ - ", error, article);
        LOG_INFO("[OffService] Failed to downloaded article: %@", articleId);
        LOG_INFO("[OffService] Article failed - retry! Error: %@", message);
        Transfers::registerErrorForArticle(kDownloadErrorCode, message, articleId, issueId, pubId);
        Transfers::updateArticleTransfer(articleId, issueId, pubId, TransferStatus::Queued);
        // Only an attempt that is on record is made again: one that is not would be made for ever.
        if (const auto again = Transfers::articleTransfer(articleId, issueId, pubId);
            again && again->status == TransferStatus::Queued)
            requestArticle(articleId);
    } else {
        Transfers::updateArticleTransfer(articleId, issueId, pubId, TransferStatus::Failed);
    }
}

// An article whose assets are not on record would count as complete without them, so it is completed in the same
// transaction, which also saves a commit for each article.
void OfflineRun::processArticleTransfer(const QString& articleId, const QELArticle& article) const
{
    // This runs inside the transaction of addArticleAssets and must write through the database it
    // is given, or the status would not be part of that commit.
    const auto& [issueId, pubId] = m_issue;
    const auto complete = [&](Database& database) {
        return Transfers::updateArticleTransfer(
            articleId, issueId, pubId, TransferStatus::Completed, "Article json downoaded", database);
    };
    if (!AssetStep(m_issue).addArticleAssets(article.completeAssetList(), complete))
        return Transfers::updateArticleTransfer(articleId, issueId, pubId, TransferStatus::Failed);
    // One step of progress for the article's JSON, counted only when its assets are on record.
    RunProgress(m_issue).increaseCompletedCount();
}

// From step to step.

RunState OfflineRun::triggerNextStepIfCurrentStepIsCompleted() const
{
    const auto& [issueId, pubId] = m_issue;
    const auto row = Transfers::issueTransfer(pubId, issueId);
    // A missing row ends the run just as a failed issue does, since there is nothing left to wait
    // for.
    if (!row || row->status == TransferStatus::Failed)
        return end();
    if (!row->isCompleted())
        return RunState::Running;
    if (row->step == TransferStep::Assets)
        return continueAssetStep();
    // The step in row was read before this call, so the articles are requested once, when the
    // issue has just been completed. An issue with no articles then goes on to its assets in the
    // same call.
    if (row->step != TransferStep::Articles)
        requestQueuedArticles();
    return Transfers::isWaitingForUncompletedArticleTransfers(issueId, pubId) ? RunState::Running : startAssetStep();
}

RunState OfflineRun::startAssetStep() const
{
    LOG_INFO("[STEP]: Starting asset step");
    // Recorded first, so that later reports and a restart continue with the assets rather than the
    // articles.
    Transfers::setStep(TransferStep::Assets, m_issue.issueId, m_issue.pubId);
    return continueAssetStep();
}

// A batch is followed by the next only when all of it has ended.
RunState OfflineRun::continueAssetStep() const
{
    const AssetStep step(m_issue);
    // The order matters: a new batch is started only when no asset of the last one is awaited. If
    // there is none to start either, the run is over.
    const bool isBusy = step.isWaitingForRequestedAssets() || step.startNextBatch();
    return isBusy ? RunState::Running : end();
}

RunState OfflineRun::end() const
{
    const auto& [issueId, pubId] = m_issue;
    // The summary is taken from the rows, so it has to be read before they are deleted below.
    const QELTransferSummary summary = Transfers::transferSummaryOfEntireProcess(issueId, pubId);
    const QString rule(108, '=');
    LOG_INFO(rule);
    LOG_INFO("|               Issue: %@, Pub: %@", issueId, pubId);
    LOG_INFO("|              Transfer summary: %@", summary.debugDescription());
    LOG_INFO(rule);

    const bool isAvailable = summary.acceptableCompletionRate();
    if (isAvailable)
        RunProgress(m_issue).complete();
    // The status is written before the rows go. A process killed between the two still finds the
    // run on record, rather than an issue left as Downloading with no run behind it.
    QELStatusService::updateOfflineItemToStatus(
        isAvailable ? OfflineStatus::Downloaded : OfflineStatus::Failed, issueId, pubId);
    AssetStep::forgetRequestedBatch();
    Transfers::removeAllTransferData(issueId, pubId);
    return RunState::Ended;
}

} // namespace lumora
