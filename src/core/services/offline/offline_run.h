// The download of one issue, in three steps: its JSON, its articles' JSON, and then its assets and pictures.
//
// The run exists while the issue has a transfer row, and this class is only a handle on those rows. They are written
// in an order that lets the process be killed at any moment: a row is completed only after all that follows from it
// is on record. For the download sessions' queue.
#pragma once

#include "core/services/offline/offline_download.h"

namespace lumora {

class QELIssue;
struct QELArticle;

enum class RunState { Running, Ended };

class OfflineRun final {
public:
    explicit OfflineRun(IssueKey issue);

    bool exists() const;
    // Whether its rows take writes. A full disk, for one, refuses them.
    bool canRecord() const;
    // Whether the issue is to be kept offline.
    bool isWanted() const;

    [[nodiscard]] RunState start() const;
    // For a run whose tasks were lost with the last process.
    [[nodiscard]] RunState restartCurrentStep() const;
    // Cancels the tasks and deletes the rows, but leaves the issue's status and files.
    void abandon() const;

    // The two things that a task reports: a file that was answered with 200, if any, and then its end.
    void saveContent(const OfflineDownload&, const QString& file, const DownloadTask&) const;
    void didComplete(const OfflineDownload&, const std::optional<Error>&) const;
    [[nodiscard]] RunState triggerNextStepIfCurrentStepIsCompleted() const;
    // Settles the issue's status by what the rows hold, deletes them and ends the run.
    RunState end() const;

    bool operator==(const OfflineRun&) const = default;

private:
    void requestIssue() const;
    void validateIssueTransfer(const OfflineDownload&, const std::optional<Error>&) const;
    void processIssueTransfer(const QELIssue&) const;

    void requestQueuedArticles() const;
    void requestArticle(const QString& articleId) const;
    void validateArticleTransfer(const OfflineDownload&, const std::optional<Error>&) const;
    void processArticleTransfer(const QString& articleId, const QELArticle&) const;

    RunState startAssetStep() const;
    RunState continueAssetStep() const;

    IssueKey m_issue;
};

} // namespace lumora
