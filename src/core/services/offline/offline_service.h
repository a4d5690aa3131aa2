// The queue of issues that are downloaded for offline reading, one at a time. OfflineRun has the steps of one
// download, and QELStatusService the state that views show.
//
// The queue and the run live in the offline database, so they survive the process and the service itself has no state.
#pragma once

#include "platform/net/download_session.h"

#include <memory>

namespace lumora {

class OfflineRun;
struct OfflineDownload;

// Safe on any thread. All of its work is done on the download sessions' queue; see setUpServices().
class QELOfflineService final : public DownloadDelegate, public std::enable_shared_from_this<QELOfflineService> {
public:
    // The current storage factory's, so a reset of the factory gives a new one. An old one that is still held keeps
    // working, on the same database.
    static std::shared_ptr<QELOfflineService> instance();

    bool autoDownloadForPublicationId(const QString& publicationId) const;
    // Also processes the stored publication again, which adds or removes issues.
    void setAutoDownload(bool isOn, const QString& publicationId);

    // The issue's status has changed when these three return; its download starts a little later.
    void addToOfflineIssueId(const QString& issueId, const QString& pubId);
    // The issue's files go back to the temporary store.
    void removeFromOfflineIssueId(const QString& issueId, const QString& pubId);
    void forceRetryDownloadIssueId(const QString& issueId, const QString& pubId);

    // Once a configuration exists, takes up an interrupted download or starts the queue.
    void continueDownloadAtStartUp();
    // Finishes the removals that the end of the process interrupted.
    void continueMoveToTemp();
    // Stops the download, and has the status service tell the views that nothing is offline any more.
    void didDeleteAllContent();

    void didFinishDownloading(DownloadSession&, const DownloadTask&, const QString& temporaryFile) override;
    void didComplete(DownloadSession&, const DownloadTask&, const std::optional<Error>&) override;
    void didFinishEvents(DownloadSession&) override;
    // On the delegate queue, once an asset that was downloaded has been stored or has failed to be.
    void didStoreAsset(const OfflineDownload&, bool isStored);

private:
    // After a file's outcome: the next step, batch or issue, once nothing of the run is left under way.
    void continueRun(const OfflineRun&, const OfflineDownload&);
    void continueQueue(std::optional<OfflineRun> firstChoice);
    void startTransferOfNextItemInQueue();
};

} // namespace lumora
